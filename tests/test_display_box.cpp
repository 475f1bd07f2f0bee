// The time-of-day and remaining-seconds boxes: a new text shows exactly as a box drawn afresh
// with it would, while only the characters that changed are drawn again.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QScreen>
#include <QWindow>
#include <functional>
#include <memory>
#include <vector>

#include "bench/painted_area.h"
#include "platform/qt/boxes/display_box.h"
#include "platform/qt/window/qt_form.h"
#include "tests/case_names.h"

namespace tokei {
namespace {

// The two boxes lie in one place; the program shows one of them at a time.
void ShowOnly(QtForm& window, Control box) {
  window.SetVisible(Control::Text1, box == Control::Text1);
  window.SetVisible(Control::Text3, box == Control::Text3);
}

struct ChangeCase {
  Control box;
  std::string before, after;
  bool whole;  // the text moves or changes width: the whole box is drawn again
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << (c.box == Control::Text1 ? "Text1 " : "Text3 ") << testing::Quoted(c.before) << " to "
      << testing::Quoted(c.after);
}

// The box as the window shows it once every repaint asked for has been made: what its backing
// store holds, not a picture drawn afresh.
QImage Shown(QtForm& window, Control box) {
  QApplication::processEvents();
  const QRect r = window.Widget(box)->geometry();
  return window.screen()->grabWindow(window.winId(), r.x(), r.y(), r.width(), r.height()).toImage();
}

class TextChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(TextChange, ShowsTheNewTextAsDrawnAfreshRepaintingOnlyWhatChanged) {
  const ChangeCase& c = GetParam();
  QtForm fresh;
  ShowOnly(fresh, c.box);
  fresh.show();
  fresh.GiveFocus(Control::Text2);  // where the program keeps it
  fresh.SetText(c.box, c.after);
  const QImage expected = Shown(fresh, c.box);

  QtForm window;
  QWidget* box = window.Widget(c.box);
  ShowOnly(window, c.box);
  window.show();
  window.SetText(c.box, c.before);
  Shown(window, c.box);
  window.GiveFocus(Control::Text2);  // where the program keeps it
  Shown(window, c.box);
  PaintedArea painted(box);
  window.SetText(c.box, c.after);
  QApplication::processEvents();
  box->removeEventFilter(&painted);
  EXPECT_TRUE(Shown(window, c.box) == expected) << "the box does not show what it should";
  const long long whole = static_cast<long long>(box->width()) * box->height();
  if (c.whole) {
    EXPECT_EQ(painted.area, whole);
  } else {
    EXPECT_GT(painted.area, 0);
    EXPECT_LT(painted.area, whole / 3);
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, TextChange,
                         ::testing::Values(ChangeCase{Control::Text1, "5:43:20", "5:43:21", false},
                                           ChangeCase{Control::Text1, "5:43:29", "5:43:30", false},
                                           ChangeCase{Control::Text1, "9:59:59", "10:00:00", true},
                                           ChangeCase{Control::Text3, "179", "178", false},
                                           ChangeCase{Control::Text3, "100", "99", true},
                                           ChangeCase{Control::Text3, "-0.4", "-1.4", false}));

// A box that is not being edited draws its text from glyphs of its own: pixel for pixel what the
// line edit draws, for every character a time or a count is written with, on both scales.
struct GlyphCase {
  Control box;
  std::string text;
  int screen;
  bool enabled = true;
};

void PrintTo(const GlyphCase& c, std::ostream* os) {
  *os << (c.box == Control::Text1 ? "Text1 " : "Text3 ") << testing::Quoted(c.text) << " at "
      << c.screen + 1 << "x" << (c.enabled ? "" : ", disabled");
}

QImage ShownOn(QScreen* screen, const GlyphCase& c, bool glyphs, bool* drew_glyphs) {
  QtForm window;
  window.winId();  // the native window, so that it can be put on a screen
  window.windowHandle()->setScreen(screen);
  window.move(screen->geometry().topLeft() + QPoint(50, 50));
  DisplayBox* box = window.Display(c.box);
  ShowOnly(window, c.box);
  box->SetGlyphDrawing(glyphs);
  box->setEnabled(c.enabled);
  window.show();
  window.GiveFocus(Control::Text2);
  window.SetText(c.box, c.text);
  const QImage image = box->grab().toImage();
  *drew_glyphs = box->DrewGlyphs();
  return image;
}

class GlyphDrawing : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(GlyphDrawing, DrawsWhatTheLineEditDraws) {
  const GlyphCase& c = GetParam();
  QScreen* screen = QGuiApplication::screens().value(c.screen);
  ASSERT_NE(screen, nullptr);
  bool glyphs = false, line_edit = true;
  const QImage ours = ShownOn(screen, c, true, &glyphs);
  const QImage theirs = ShownOn(screen, c, false, &line_edit);
  // Drawn at the scale the case names, or it tests nothing at that scale.
  ASSERT_EQ(ours.devicePixelRatio(), c.screen + 1);
  ASSERT_EQ(theirs.devicePixelRatio(), c.screen + 1);
  EXPECT_TRUE(glyphs) << "the box did not draw from its glyphs";
  EXPECT_FALSE(line_edit);
  ASSERT_EQ(ours.size(), theirs.size());
  EXPECT_TRUE(ours == theirs) << "the glyphs differ from the line edit's drawing";
}

std::vector<GlyphCase> GlyphCases() {
  std::vector<GlyphCase> cases;
  for (int screen : {0, 1}) {
    for (const char* text : {"0:00:00", "12:34:56", "23:59:59", "7:08:09", "10:00:00"}) {
      cases.push_back({Control::Text1, text, screen});
    }
    for (const char* text : {"0", "60", "5999", "-0.6", "-12.4", "1 2", "360000"}) {
      cases.push_back({Control::Text3, text, screen});
    }
    cases.push_back({Control::Text1, "8:30:00", screen, false});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Boxes, GlyphDrawing, ::testing::ValuesIn(GlyphCases()));

// A box drawing from glyphs keeps its newest text from the line edit until something could see
// the difference; whatever lets a user or assistive technology at the text hands it over first.
class HandedOver : public ::testing::Test {
 protected:
  void SetUp() override {
    ShowOnly(window_, Control::Text1);
    window_.show();
    window_.GiveFocus(Control::Text2);
    window_.SetText(Control::Text1, "12:00:00");
    QApplication::processEvents();
    window_.SetText(Control::Text1, "12:00:01");
    QApplication::processEvents();
  }
  void TearDown() override { QAccessible::setActive(false); }
  DisplayBox* Box() { return window_.Display(Control::Text1); }
  QtForm window_;
};

TEST_F(HandedOver, TheProgramReadsTheShownText) {
  EXPECT_TRUE(Box()->DrewGlyphs());
  EXPECT_EQ(window_.GetText(Control::Text1), "12:00:01");
}

TEST_F(HandedOver, WhenTheBoxTakesFocus) {
  window_.GiveFocus(Control::Text1);
  EXPECT_EQ(Box()->text(), QStringLiteral("12:00:01"));
}

TEST_F(HandedOver, WhenAssistiveTechnologyBecomesActiveAndAtOnceWhileItIs) {
  QAccessible::setActive(true);
  EXPECT_EQ(Box()->text(), QStringLiteral("12:00:01"));
  window_.SetText(Control::Text1, "12:00:02");
  EXPECT_EQ(Box()->text(), QStringLiteral("12:00:02"));
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(Box());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->text(QAccessible::Value), QStringLiteral("12:00:02"));
}

// Whatever lets the user at the box's text hands the text to the line edit first, so that what
// the user selects, copies, drags or edits is the text shown.
struct HandOverCase {
  const char* what;
  std::function<std::unique_ptr<QEvent>()> make;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.what; }

class HandedOverOn : public HandedOver, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandedOverOn, TheEvent) {
  ASSERT_EQ(Box()->text(), QStringLiteral("12:00:00")) << "already handed over";
  Box()->setContextMenuPolicy(Qt::NoContextMenu);  // no menu to wait on
  const std::unique_ptr<QEvent> event = GetParam().make();
  QApplication::sendEvent(Box(), event.get());
  EXPECT_EQ(Box()->text(), QStringLiteral("12:00:01"));
}

QMimeData* Text() {
  static QMimeData data;
  data.setText(QStringLiteral("5"));
  return &data;
}

INSTANTIATE_TEST_SUITE_P(
    Events, HandedOverOn,
    ::testing::Values(HandOverCase{"a click",
                                   [] {
                                     return std::make_unique<QMouseEvent>(
                                         QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                   }},
                      HandOverCase{"a double click",
                                   [] {
                                     return std::make_unique<QMouseEvent>(
                                         QEvent::MouseButtonDblClick, QPointF(5, 5), QPointF(5, 5),
                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                                   }},
                      HandOverCase{"a context menu",
                                   [] {
                                     return std::make_unique<QContextMenuEvent>(
                                         QContextMenuEvent::Mouse, QPoint(5, 5));
                                   }},
                      HandOverCase{"a drag coming in",
                                   [] {
                                     return std::make_unique<QDragEnterEvent>(
                                         QPoint(5, 5), Qt::CopyAction, Text(), Qt::LeftButton,
                                         Qt::NoModifier);
                                   }},
                      HandOverCase{"an input method's text",
                                   [] { return std::make_unique<QInputMethodEvent>(); }},
                      HandOverCase{"an input method's question",
                                   [] {
                                     return std::make_unique<QInputMethodQueryEvent>(
                                         Qt::ImSurroundingText);
                                   }},
                      HandOverCase{"a key",
                                   [] {
                                     return std::make_unique<QKeyEvent>(
                                         QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier);
                                   }},
                      HandOverCase{"a shortcut", [] {
                                     return std::make_unique<QKeyEvent>(
                                         QEvent::ShortcutOverride, Qt::Key_C, Qt::ControlModifier);
                                   }}));

// A count too long for its box shows its start, sign and leading digits, as a box aligned left
// would, not its last digits: with the focus (a count takes it as it starts) or without.
TEST(CountTooLong, ShowsItsSignAndLeadingDigits) {
  QtForm window;
  window.show();
  ShowOnly(window, Control::Text3);
  DisplayBox* box = window.Display(Control::Text3);
  for (const bool focused : {false, true}) {
    if (focused) window.GiveFocus(Control::Text3);
    for (const char* count : {"-5334.328", "-123456789012", "12345678901234567890"}) {
      window.SetText(Control::Text3, "0");
      window.SetText(Control::Text3, count);
      const QImage shown = Shown(window, Control::Text3);
      box->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      box->setCursorPosition(0);
      EXPECT_EQ(shown, Shown(window, Control::Text3)) << count << (focused ? ", focused" : "");
      box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
  }
}

// The time and count boxes show what the program writes: they take the focus, and their text
// can be selected and copied, but nothing typed, pasted, dropped or composed changes it.
TEST(Display, TakesNoTypingButCopies) {
  QtForm window;
  window.show();
  for (const Control c : {Control::Text1, Control::Text3}) {
    ShowOnly(window, c);
    window.SetText(c, "12:00:01");
    window.GiveFocus(c);
    DisplayBox* box = window.Display(c);
    ASSERT_EQ(window.focusWidget(), box);
    QApplication::clipboard()->setText(QStringLiteral("99"));
    const auto key = [box](int k, Qt::KeyboardModifiers mods, const QString& text = QString()) {
      QKeyEvent press(QEvent::KeyPress, k, mods, text);
      QApplication::sendEvent(box, &press);
    };
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
    key(Qt::Key_Backspace, Qt::NoModifier);
    key(Qt::Key_Delete, Qt::NoModifier);
    key(Qt::Key_V, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("五"));
    QApplication::sendEvent(box, &composed);
    EXPECT_EQ(window.GetText(c), "12:00:01") << static_cast<int>(c);
    // Selected and copied as any text.
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("12:00:01"));
  }
}

}  // namespace
}  // namespace tokei
