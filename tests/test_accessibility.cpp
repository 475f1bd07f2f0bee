// What assistive technology is told of the window, its boxes and the program: roles, states, names,
// values, and text attributes that cover the whole text.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>

#include "app/form1.h"
#include "platform/qt/boxes/text_box.h"
#include "platform/qt/window/qt_form.h"

namespace tokei {
namespace {

class Accessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    window.SetEvents(&form);
    window.show();
    QAccessible::setActive(true);
  }
  void TearDown() override { QAccessible::setActive(false); }
  QAccessibleInterface* Of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  QAccessibleInterface* Of(Control c) { return Of(window.Widget(c)); }

  QtForm window;
  Form1 form{window};
};

TEST_F(Accessibility, TheWindowIsAFrameNamedByItsTitleAndTheProgramByItsName) {
  QAccessibleInterface* frame = Of(&window);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->role(), QAccessible::Window);
  EXPECT_EQ(frame->text(QAccessible::Name), QStringLiteral("時計とタイマー"));
  QAccessibleInterface* program = Of(qApp);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->role(), QAccessible::Application);
  EXPECT_EQ(program->text(QAccessible::Name), QStringLiteral("時計とタイマー"));
}

// Each box's text, whole, and one run of attributes over it from any offset: a run that stops
// short of the end makes a screen reader drop the last character.
TEST_F(Accessibility, EachBoxReadsWholeAsOneRun) {
  window.SetText(Control::Text1, "23:52:37");
  window.SetText(Control::Text3, "9");
  window.Box(Control::Text2)->setText(QStringLiteral("0.05"));
  const struct {
    Control box;
    QString text;
  } cases[] = {{Control::Text1, QStringLiteral("23:52:37")},
               {Control::Text3, QStringLiteral("9")},
               {Control::Text2, QStringLiteral("0.05")}};
  for (const auto& c : cases) {
    QAccessibleTextInterface* text = Of(c.box)->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), c.text);
    EXPECT_EQ(Of(c.box)->text(QAccessible::Value), c.text);
    for (int offset = 0; offset < c.text.size(); ++offset) {
      int start = -1, end = -1;
      text->attributes(offset, &start, &end);
      EXPECT_EQ(start, 0) << c.text.toStdString() << " at " << offset;
      EXPECT_EQ(end, c.text.size()) << c.text.toStdString() << " at " << offset;
    }
  }
}

// The time and count are displays that change by themselves; the entry is for typing.
TEST_F(Accessibility, TheTimeAndCountAreReadOnlyAndTheEntryEditable) {
  for (Control display : {Control::Text1, Control::Text3}) {
    QAccessibleInterface* box = Of(display);
    EXPECT_TRUE(box->state().readOnly);
    EXPECT_FALSE(box->state().editable);
    EXPECT_TRUE(box->state().focusable);
    EXPECT_EQ(box->editableTextInterface(), nullptr);
  }
  QAccessibleInterface* entry = Of(Control::Text2);
  EXPECT_TRUE(entry->state().editable);
  EXPECT_FALSE(entry->state().readOnly);
  ASSERT_NE(entry->editableTextInterface(), nullptr);
  // Typed through the interface, as a screen reader's user may: the entry, its caret and its
  // selection follow.
  entry->editableTextInterface()->insertText(0, QStringLiteral("12"));
  EXPECT_EQ(window.GetText(Control::Text2), "12");
  entry->textInterface()->setSelection(0, 0, 2);
  int start = -1, end = -1;
  entry->textInterface()->selection(0, &start, &end);
  EXPECT_EQ(std::pair(start, end), std::pair(0, 2));
  entry->editableTextInterface()->replaceText(0, 2, QStringLiteral("3"));
  EXPECT_EQ(window.GetText(Control::Text2), "3");
}

// The entry describes what to type, not what was typed (which a screen reader reads as its
// value): its text would otherwise be read twice.
TEST_F(Accessibility, TheEntrysDescriptionSaysWhatToType) {
  window.Box(Control::Text2)->setText(QStringLiteral("12"));
  const QString description = Of(Control::Text2)->text(QAccessible::Description);
  EXPECT_FALSE(description.isEmpty());
  EXPECT_FALSE(description.contains(QStringLiteral("12")));
}

}  // namespace
}  // namespace tokei
