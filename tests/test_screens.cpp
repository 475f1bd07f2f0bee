// The picture on screens of different scales: the offscreen platform has two
// (two_screens.json), which Qt scales at 1x and 2x (QT_SCREEN_SCALE_FACTORS).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "dial/dial.h"
#include "platform/qt/window/qt_form.h"

namespace tokei {
namespace {

QScreen* Screen(int i) { return QGuiApplication::screens().value(i); }

// The strokes of a clock tick at h:m:s.
void ClockTick(Platform& p, int h, int m, int s) {
  p.SetPenWidth(1);
  MoveHand(p, s - 1, s, 60, 225);
  p.SetPenWidth(3);
  MoveHand(p, m - 1, m, 60, 220);
  p.SetPenWidth(8);
  MoveHand(p, h - 1, h, 12, 160);
}

// What a day's use leaves on the picture: faces drawn with different pens (so rims of different
// thickness), clock hands with a second that no tick saw (a stale hand), a countdown's hands and
// a face drawn over them.
void Draw(Platform& p) {
  DrawFace(p);
  ClockTick(p, 3, 10, 24);
  ClockTick(p, 3, 10, 26);  // 3:10:25 went unseen: its second hand stays
  DrawFace(p);              // with the pen at 8: a thicker rim
  p.SetPenWidth(3);
  MoveHand(p, 4, 3, 60, 220);
  p.SetPenWidth(1);
  MoveHand(p, -0.4, -1.4, 60, 225);
  ClockTick(p, 3, 11, 0);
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
  QtForm moved;
  Show(moved, Screen(0));
  Draw(moved);
  ASSERT_EQ(moved.CanvasImage().devicePixelRatio(), 1.0);
  const QImage at_1x = moved.CanvasImage().copy();

  Show(moved, Screen(1));
  EXPECT_EQ(moved.CanvasImage().devicePixelRatio(), 2.0);
  QtForm there;
  Show(there, Screen(1));
  Draw(there);
  EXPECT_EQ(moved.CanvasImage(), there.CanvasImage()) << "not the picture drawn at 2x";

  // And back: the same picture as before the move.
  Show(moved, Screen(0));
  EXPECT_EQ(moved.CanvasImage(), at_1x);
}

TEST(Screens, TheRememberedPictureDoesNotGrowWithTime) {
  QtForm window;
  DrawFace(window);
  std::size_t after_an_hour = 0;
  for (int t = 0; t < 2 * 3600; ++t) {
    ClockTick(window, t / 3600, t / 60 % 60, t % 60);
    if (t == 3600) after_an_hour = window.RememberedDrawings();
  }
  EXPECT_LE(window.RememberedDrawings(), after_an_hour + 2);
  EXPECT_LT(window.RememberedDrawings(), 250u);
}

}  // namespace
}  // namespace tokei
