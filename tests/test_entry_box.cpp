// The minutes entry: what it shows of a text too wide for it, the input method's composition,
// and Return.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCharFormat>

#include "app/form1.h"
#include "platform/qt/entry_box.h"
#include "platform/qt/qt_form.h"

namespace tokei {
namespace {

class Entry : public ::testing::Test {
 protected:
  Entry() {
    window.SetEvents(&form);
    window.show();
  }
  QLineEdit* Box() { return static_cast<QLineEdit*>(window.Widget(Control::Text2)); }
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

TEST_F(Entry, TooltipAndAccessibleDescriptionGiveTheWholeEntry) {
  Box()->setText(QStringLiteral("１．５"));
  EXPECT_EQ(Box()->toolTip(), QStringLiteral("１．５"));
  EXPECT_EQ(Box()->accessibleDescription(), QStringLiteral("１．５"));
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
