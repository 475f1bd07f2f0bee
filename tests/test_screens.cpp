// The picture on screens of different scales: the offscreen platform has two
// (two_screens.json), which Qt scales at 1x and 2x (QT_SCREEN_SCALE_FACTORS).
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QWindow>

#include "app/form1.h"
#include "platform/qt/window/text_box.h"
#include "tests/clocked_form.h"

namespace tokei {
namespace {

using testing::ClockedForm;

QScreen* Screen(int i) { return QGuiApplication::screens().value(i); }

// What a day's use leaves on the picture, through the program's own handlers: faces drawn with
// different pens (so rims of different thickness), clock hands with a second that no tick saw
// (a stale hand), a countdown's hands and a face drawn over them.
void Draw(ClockedForm& window) {
  Form1 form(window);
  window.now = {3, 10, 23};
  form.Form_Activate();  // the face
  window.now = {3, 10, 24};
  form.Timer1_Timer();
  window.now = {3, 10, 26};
  form.Timer1_Timer();  // 3:10:25 went unseen: its second hand stays
  window.Box(Control::Text2)->setText(QStringLiteral("0.05"));
  form.Command2_Click();  // the face again, with the pen at 8: a thicker rim
  window.now = {3, 10, 27};
  form.Timer2_Timer();
  form.Command1_Click();  // the face over the countdown's hands
  window.now = {3, 11, 0};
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
  ClockedForm moved;
  Show(moved, Screen(0));
  Draw(moved);
  ASSERT_EQ(moved.CanvasImage().devicePixelRatio(), 1.0);
  const QImage at_1x = moved.CanvasImage().copy();

  Show(moved, Screen(1));
  EXPECT_EQ(moved.CanvasImage().devicePixelRatio(), 2.0);
  ClockedForm there;
  Show(there, Screen(1));
  Draw(there);
  EXPECT_EQ(moved.CanvasImage(), there.CanvasImage()) << "not the picture drawn at 2x";

  // And back: the same picture as before the move.
  Show(moved, Screen(0));
  EXPECT_EQ(moved.CanvasImage(), at_1x);
}

TEST(Screens, TheRememberedPictureDoesNotGrowWithTime) {
  ClockedForm window;
  Form1 form(window);
  window.now = {23, 59, 59};
  form.Form_Activate();
  std::size_t after_an_hour = 0;
  for (int t = 0; t < 2 * 3600; ++t) {
    window.now = {t / 3600, t / 60 % 60, t % 60};
    form.Timer1_Timer();
    if (t == 3600) after_an_hour = window.RememberedDrawings();
  }
  EXPECT_LE(window.RememberedDrawings(), after_an_hour + 2);
  EXPECT_LT(window.RememberedDrawings(), 250u);
}

}  // namespace
}  // namespace tokei
