// The picture on screens of different scales: the offscreen platform has two
// (two_screens.json), which Qt scales at 1x and 2x (QT_SCREEN_SCALE_FACTORS).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "app/form1.h"
#include "platform/qt/boxes/text_box.h"
#include "platform/qt/window/qt_form.h"
#include "tests/set_clock.h"

namespace tokei {
namespace {

using testing::SetClock;

QScreen* Screen(int i) { return QGuiApplication::screens().value(i); }

// A window reading a clock of its own, set by the test.
struct ClockedWindow {
  SetClock clock;
  QtForm window{nullptr, &clock};
};

// What a day's use leaves on the picture, through the program's own handlers: faces drawn with
// different pens (so rims of different thickness), clock hands with a second that no tick saw
// (the hands before it erased where they stood), a countdown's hands and a face drawn over them.
void Draw(ClockedWindow& w) {
  QtForm& window = w.window;
  Form1 form(window);
  w.clock.now = {3, 10, 23};
  form.Form_Activate();  // the face
  w.clock.now = {3, 10, 24};
  form.Timer1_Timer();
  w.clock.now = {3, 10, 26};
  form.Timer1_Timer();  // 3:10:25 went unseen
  window.Box(Control::Text2)->setText(QStringLiteral("0.05"));
  form.Command2_Click();  // the face again, with the pen at 8: a thicker rim
  w.clock.now = {3, 10, 27};
  ++w.clock.elapsed;
  form.Timer2_Timer();
  form.Command1_Click();  // the face over the countdown's hands
  w.clock.now = {3, 11, 0};
  form.Timer1_Timer();
}

void Show(QtForm& window, QScreen* screen) {
  window.winId();  // the native window, so that it can be put on a screen
  window.windowHandle()->setScreen(screen);
  window.move(screen->geometry().topLeft() + QPoint(100, 100));
  window.show();
  QApplication::processEvents();
  window.repaint();
}

TEST(Screens, PictureMovedToAnotherScaleIsDrawnAsThere) {
  ASSERT_EQ(QGuiApplication::screens().size(), 2);
  ASSERT_EQ(Screen(1)->devicePixelRatio(), 2.0);
  ClockedWindow moved;
  Show(moved.window, Screen(0));
  Draw(moved);
  ASSERT_EQ(moved.window.CanvasImage().devicePixelRatio(), 1.0);
  const QImage at_1x = moved.window.CanvasImage().copy();

  Show(moved.window, Screen(1));
  EXPECT_EQ(moved.window.CanvasImage().devicePixelRatio(), 2.0);
  ClockedWindow there;
  Show(there.window, Screen(1));
  Draw(there);
  EXPECT_EQ(moved.window.CanvasImage(), there.window.CanvasImage())
      << "not the picture drawn at 2x";

  // And back: the same picture as before the move.
  Show(moved.window, Screen(0));
  EXPECT_EQ(moved.window.CanvasImage(), at_1x);
}

TEST(Screens, TheRememberedPictureDoesNotGrowWithTime) {
  SetClock clock;
  QtForm window(nullptr, &clock);
  Form1 form(window);
  clock.now = {23, 59, 59};
  form.Form_Activate();
  std::size_t after_an_hour = 0;
  for (int t = 0; t < 2 * 3600; ++t) {
    clock.now = {t / 3600, t / 60 % 60, t % 60};
    form.Timer1_Timer();
    if (t == 3600) after_an_hour = window.RememberedDrawings();
  }
  EXPECT_LE(window.RememberedDrawings(), after_an_hour + 2);
  EXPECT_LT(window.RememberedDrawings(), 250u);
}

}  // namespace
}  // namespace tokei
