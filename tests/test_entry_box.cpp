// The minutes entry: what it shows of a text too wide for it, the input method's composition,
// and Return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTextDocument>

#include "app/form1.h"
#include "platform/qt/boxes/entry_box.h"
#include "platform/qt/window/qt_form.h"

namespace tokei {
namespace {

class Entry : public ::testing::Test {
 protected:
  Entry() {
    window.SetEvents(&form);
    window.show();
  }
  TextBox* Box() { return window.Box(Control::Text2); }
  // The box's picture, in its own pixels.
  QImage Picture() { return Box()->grab().toImage(); }
  void Send(QEvent::Type type, Qt::FocusReason reason) {
    QFocusEvent event(type, reason);
    QApplication::sendEvent(Box(), &event);
  }
  // Whether the first `columns` columns of two pictures of the box agree.
  static bool SameStart(const QImage& a, const QImage& b, int columns) {
    for (int y = 0; y < a.height(); ++y) {
      for (int x = 0; x < columns; ++x) {
        if (a.pixel(x, y) != b.pixel(x, y)) return false;
      }
    }
    return true;
  }
  // The columns the box's first character takes, border and margin included, and the picture of
  // the box holding that character alone.
  std::pair<int, QImage> FirstCharacter(const QString& text) {
    Box()->setText(text.left(1));
    const int columns = 2 + Box()->fontMetrics().horizontalAdvance(text.left(1));
    const QImage alone = Picture();
    return {columns, alone};
  }

  QtForm window;
  Form1 form{window};
};

const QString kEntries[] = {QStringLiteral("１．５"), QStringLiteral("１０分"),
                            QStringLiteral("12345"), QStringLiteral("\u2212５")};

TEST_F(Entry, ShowsTheStartOfItsTextOnceFocusLeavesIt) {
  for (const QString& text : kEntries) {
    const auto [columns, alone] = FirstCharacter(text);
    Box()->setText(text);
    Box()->end(false);  // as after typing
    ASSERT_FALSE(SameStart(Picture(), alone, columns)) << "the text is no wider than the box";
    Send(QEvent::FocusOut, Qt::TabFocusReason);
    EXPECT_TRUE(SameStart(Picture(), alone, columns)) << text.toStdString();
  }
}

TEST_F(Entry, ShowsTheStartOfItsTextWhileDisabled) {
  for (const QString& text : kEntries) {
    Box()->setEnabled(false);
    const auto [columns, alone] = FirstCharacter(text);
    Box()->setEnabled(true);
    Box()->setText(text);
    Box()->end(false);
    Box()->setEnabled(false);
    EXPECT_TRUE(SameStart(Picture(), alone, columns)) << text.toStdString();
  }
}

TEST_F(Entry, EditingGoesOnWhereItStoppedAfterAVisitToAnotherWindow) {
  Box()->setText(QStringLiteral("１０分"));
  Box()->setCursorPosition(2);
  Send(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(Box()->cursorPosition(), 0);
  Send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
  EXPECT_EQ(Box()->cursorPosition(), 2);
  // A context menu is part of editing: nothing moves.
  Send(QEvent::FocusOut, Qt::PopupFocusReason);
  EXPECT_EQ(Box()->cursorPosition(), 2);
}

// Where the program hands the entry the focus (back at the clock, or an entry that armed
// nothing), its text is selected, so that the next number typed replaces it; a visit to another
// window keeps the selection.
TEST_F(Entry, TheEntryHandedBackIsSelectedForTheNextNumber) {
  auto* command1 = static_cast<QPushButton*>(window.Widget(Control::Command1));
  auto* command2 = static_cast<QPushButton*>(window.Widget(Control::Command2));
  const struct {
    const char* entry;
    bool arms;
  } cases[] = {{"3", true}, {"１０分", true}, {"0.05", true}, {"abc", false}, {"0", false}};
  for (const auto& c : cases) {
    Box()->setText(QString::fromUtf8(c.entry));
    Box()->end(false);
    command2->setFocus();
    command2->click();
    if (c.arms) command1->click();
    ASSERT_TRUE(Box()->isEnabled()) << c.entry;
    EXPECT_EQ(window.focusWidget(), Box()) << c.entry;
    EXPECT_EQ(Box()->selectedText(), QString::fromUtf8(c.entry)) << c.entry;
    // Its start in view, where the box is too narrow for the whole (「0.05」 must not read 「05」).
    EXPECT_EQ(Box()->cursorPosition(), 0) << c.entry;

    Send(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    Send(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(Box()->selectedText(), QString::fromUtf8(c.entry)) << c.entry;

    QKeyEvent five(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    QApplication::sendEvent(Box(), &five);
    EXPECT_EQ(Box()->text(), QStringLiteral("5")) << c.entry;
  }
}

// What a tooltip shows: it takes a text that looks like HTML as HTML.
QString ShownAsToolTip(const QString& tip) {
  if (!Qt::mightBeRichText(tip)) return tip;
  QTextDocument document;
  document.setHtml(tip);
  return document.toPlainText();
}

TEST_F(Entry, TooltipShowsTheEntryAsTypedAndShortened) {
  const QString emoji = QString::fromUcs4(U"\U0001F600");
  const struct {
    QString entry, tip;
  } cases[] = {
      {QStringLiteral("１．５"), QStringLiteral("１．５")},
      {QStringLiteral("<b>5</b>"), QStringLiteral("<b>5</b>")},
      {QStringLiteral("<img src=\"x.png\">5"), QStringLiteral("<img src=\"x.png\">5")},
      {QStringLiteral("5 &amp; <i>"), QStringLiteral("5 &amp; <i>")},
      {QStringLiteral("  5  分"), QStringLiteral("  5  分")},
      {QString(40, u'1'), QString(40, u'1')},
      {QString(41, u'1'), QString(40, u'1') + QChar(0x2026)},
      {QStringLiteral("1") + emoji.repeated(30),
       QStringLiteral("1") + emoji.repeated(19) + QChar(0x2026)},
  };
  for (const auto& c : cases) {
    Box()->setText(c.entry);
    EXPECT_EQ(ShownAsToolTip(Box()->toolTip()), c.tip) << c.entry.toStdString();
    // Its description says what to type, whatever is typed: a screen reader reads the text
    // itself as the value.
    EXPECT_FALSE(Box()->accessibleDescription().contains(c.entry)) << c.entry.toStdString();
  }
  Box()->clear();
  EXPECT_TRUE(Box()->toolTip().isEmpty());
}

// A paste of any length: the entry keeps what any number needs, and the outcome is the one the
// whole paste would have had (a run of digits too long for a count is refused).
TEST_F(Entry, KeepsAsMuchAsAnyNumberNeeds) {
  Box()->setFocus();
  Box()->insert(QString(1'000'000, u'1'));
  EXPECT_EQ(Box()->text(), QString(EntryBox::kMaxLength, u'1'));
  QApplication::clipboard()->setText(QStringLiteral("+0.5") + QString(10'000, u' '));
  Box()->clear();
  Box()->paste();
  EXPECT_EQ(window.GetText(Control::Text2), "+0.5" + std::string(EntryBox::kMaxLength - 4, ' '));
  window.Widget(Control::Command2)->setFocus();
  static_cast<QPushButton*>(window.Widget(Control::Command2))->click();
  EXPECT_EQ(window.GetText(Control::Text3), "30");
}

TEST_F(Entry, TheCompositionsUnderlineShowsInsideTheBox) {
  // Dark pixels in the rows just inside the bottom border.
  auto underline_pixels = [](const QImage& image) {
    int dark = 0;
    for (int y = image.height() - 6; y < image.height() - 2; ++y) {
      for (int x = 2; x < image.width() - 2; ++x) dark += qGray(image.pixel(x, y)) < 128;
    }
    return dark;
  };
  Box()->setText(QStringLiteral("１．５"));
  const int committed = underline_pixels(Picture());
  Box()->clear();
  QTextCharFormat underlined;
  underlined.setUnderlineStyle(QTextCharFormat::SingleUnderline);
  QInputMethodEvent composing(
      QStringLiteral("１．５"),
      {QInputMethodEvent::Attribute(QInputMethodEvent::TextFormat, 0, 3, underlined),
       QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 3, 1, QVariant())});
  QApplication::sendEvent(Box(), &composing);
  EXPECT_GT(underline_pixels(Picture()), committed + 20);
}

TEST_F(Entry, ReturnStartsTheCountdownInClockMode) {
  Box()->setText(QStringLiteral("3"));
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(Box(), &press);
  EXPECT_TRUE(window.Widget(Control::Text3)->isVisible());
  EXPECT_EQ(window.GetText(Control::Text3), "180");
  // In countdown mode the button is disabled and Return starts nothing.
  form.jikan = 42;
  emit Box()->returnPressed();
  EXPECT_EQ(form.jikan, 42);
}

}  // namespace
}  // namespace tokei
