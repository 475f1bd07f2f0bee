// The Qt window: the pixels of its drawing surface, its controls and its start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStyleHints>
#include <QWindow>
#include <cmath>
#include <numbers>

#include "app/form1.h"
#include "bench/painted_area.h"
#include "dial/dial.h"
#include "platform/qt/boxes/display_box.h"
#include "platform/qt/window/caret_rest.h"
#include "platform/qt/window/qt_form.h"
#include "tests/set_clock.h"

namespace tokei {
namespace {

bool IsWhite(QRgb c) { return qRed(c) == 255 && qGreen(c) == 255 && qBlue(c) == 255; }
bool IsBlack(QRgb c) { return qRed(c) == 0 && qGreen(c) == 0 && qBlue(c) == 0; }

// The picture's pixel at radius r and `degrees` clockwise from 3 o'clock.
QRgb At(const QImage& image, double r, double degrees) {
  const double rad = degrees * std::numbers::pi / 180;
  return image.pixel(static_cast<int>(std::lround(400 + r * std::cos(rad))),
                     static_cast<int>(std::lround(300 + r * std::sin(rad))));
}

TEST(Face, RimMarksAndBlackCentre) {
  QtForm window;
  DrawFace(window);
  const QImage& image = window.CanvasImage();
  ASSERT_EQ(image.size(), QSize(792, 573));

  for (int tenth = 0; tenth < 3600; ++tenth) {
    const double deg = tenth / 10.0;
    EXPECT_TRUE(IsWhite(At(image, 247.5, deg))) << "rim at " << deg;
    EXPECT_TRUE(IsBlack(At(image, 253, deg))) << "outside the rim at " << deg;
  }
  for (int m = 0; m < 60; ++m) {
    const double deg = m * 6;
    EXPECT_TRUE(IsWhite(At(image, 240, deg))) << "minute mark " << m;
    EXPECT_TRUE(IsBlack(At(image, 240, deg + 3))) << "between minute marks " << m;
    // Only the hour marks reach below radius 235.
    EXPECT_EQ(IsWhite(At(image, 229, deg)), m % 5 == 0) << "mark " << m << " at radius 229";
  }
  int centre_white = 0;
  for (int y = 300 - 222; y <= 300 + 222; ++y) {
    for (int x = 400 - 222; x <= 400 + 222; ++x) {
      if (std::hypot(x - 400, y - 300) <= 222 && !IsBlack(image.pixel(x, y))) ++centre_white;
    }
  }
  EXPECT_EQ(centre_white, 0);
}

// A hand drawn and then erased by its black twin leaves the picture exactly as it was.
struct HandCase {
  int width;
  double length;
  int n;
};

void PrintTo(const HandCase& c, std::ostream* os) {
  *os << "width " << c.width << ", length " << c.length << ", " << c.n << " positions";
}

class EraseTwin : public ::testing::TestWithParam<HandCase> {};

TEST_P(EraseTwin, BlackStrokeCoversTheWhiteOne) {
  const HandCase& c = GetParam();
  QtForm window;
  DrawFace(window);
  const QImage face = window.CanvasImage().copy();
  window.SetPenWidth(c.width);
  for (double p = -1; p <= c.n; p += 0.5) {
    DrawHand(window, p, c.n, c.length, kWhite);
    ASSERT_NE(window.CanvasImage(), face) << "nothing drawn at " << p;
    DrawHand(window, p, c.n, c.length, kBlack);
    ASSERT_EQ(window.CanvasImage(), face) << "width " << c.width << " position " << p;
  }
}

INSTANTIATE_TEST_SUITE_P(Hands, EraseTwin,
                         ::testing::Values(HandCase{1, 225, 60}, HandCase{3, 220, 60},
                                           HandCase{8, 160, 12}, HandCase{5, 200, 60}));

// The area each drawing call reports holds every device pixel it changed, so that repainting
// just that area shows the whole picture, at every scale a desktop offers.
QRect ToDevice(const QRect& r, qreal ratio) {
  // As Qt maps an area to repaint onto the device: its corner and its size, each rounded.
  return QRect(QPoint(qRound(r.x() * ratio), qRound(r.y() * ratio)),
               QSize(qRound(r.width() * ratio), qRound(r.height() * ratio)));
}

int PixelsOutside(const QImage& image, const QRegion& area) {
  const qreal ratio = image.devicePixelRatio();
  QRegion device;
  for (const QRect& r : area) device += ToDevice(r, ratio);
  int outside = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) {
      outside += row[x] != 0 && !device.contains(QPoint(x, y));
    }
  }
  return outside;
}

class ChangedArea : public ::testing::TestWithParam<qreal> {};

TEST_P(ChangedArea, HoldsEveryDevicePixelEachDrawingChanges) {
  const qreal ratio = GetParam();
  for (int width : {1, 3, 5, 8}) {
    for (double p = 0; p < 60; p += 0.5) {
      Canvas canvas(QSize(792, 573), ratio);
      canvas.SetPenWidth(width);
      const double rad = (p - 15) * 6 * 3.14159 / 180;
      const QRegion changed =
          canvas.DrawLine(400, 300, 400 + 225 * std::cos(rad), 300 + 225 * std::sin(rad), kWhite);
      ASSERT_EQ(PixelsOutside(canvas.Image(), changed), 0) << "width " << width << " at " << p;
    }
    Canvas canvas(QSize(792, 573), ratio);
    canvas.SetPenWidth(width);
    const QRect changed = canvas.DrawDisc(400, 300, 250, kWhite, kWhite);
    EXPECT_EQ(PixelsOutside(canvas.Image(), changed), 0) << "disc, width " << width;
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, ChangedArea, ::testing::Values(1.0, 1.25, 1.5, 1.75, 2.0),
                         [](const ::testing::TestParamInfo<qreal>& scale) {
                           return "x" + std::to_string(static_cast<int>(scale.param * 100));
                         });

// Pixels are set where their centres lie within half the pen width of the segment.
TEST(Canvas, StrokesCoverPixelCentresWithinHalfThePen) {
  struct Case {
    QLineF line;
    int width;
    int pixels;
    QRect bounds;
  };
  for (const Case& c : {Case{{10.5, 10.5, 10.5, 20.5}, 1, 11, {10, 10, 1, 11}},     // upright
                        Case{{10.5, 10.5, 30.5, 10.5}, 1, 21, {10, 10, 21, 1}},     // level
                        Case{{50.5, 50.5, 50.5, 50.5}, 8, 49, {46, 46, 9, 9}},      // a dot
                        Case{{20.5, 60.5, 20.5, 40.5}, 3, 69, {19, 39, 3, 23}}}) {  // upwards
    Canvas canvas(QSize(100, 100), 1.0);
    canvas.SetPenWidth(c.width);
    canvas.DrawLine(c.line.x1(), c.line.y1(), c.line.x2(), c.line.y2(), kWhite);
    int count = 0;
    QRect bounds;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 100; ++x) {
        if (canvas.Image().pixel(x, y) == qRgb(255, 255, 255)) {
          ++count;
          bounds |= QRect(x, y, 1, 1);
        }
      }
    }
    EXPECT_EQ(count, c.pixels) << c.line.x1() << "," << c.line.y1();
    EXPECT_EQ(bounds, c.bounds) << c.line.x1() << "," << c.line.y1();
  }
}

TEST(Canvas, ReportsABandAlongSlantedStrokes) {
  Canvas canvas(QSize(792, 573), 1.0);
  canvas.SetPenWidth(8);
  const QRegion changed = canvas.DrawLine(400, 300, 400 + 113, 300 - 113, kWhite);
  long long area = 0;
  for (const QRect& r : changed) area += static_cast<long long>(r.width()) * r.height();
  EXPECT_LT(area, 121 * 121 / 3);  // well under the stroke's bounding box
}

// The window as the program starts it.
class Window : public ::testing::Test {
 protected:
  Window() {
    window.SetEvents(&form);
    window.show();
  }
  QtForm window;
  Form1 form{window};
};

TEST_F(Window, ActivationStartsTheClockOnce) {
  EXPECT_TRUE(window.TimerRunning(Control::Timer1));
  EXPECT_FALSE(window.TimerRunning(Control::Timer2));
  EXPECT_EQ(window.TimerInterval(Control::Timer1), 1000);
  EXPECT_EQ(window.TimerInterval(Control::Timer2), 1000);
  const QRegularExpression hms(QStringLiteral("^\\d{1,2}:\\d\\d:\\d\\d$"));
  EXPECT_TRUE(hms.match(QString::fromStdString(window.GetText(Control::Text1))).hasMatch());
  EXPECT_TRUE(window.Widget(Control::Text1)->isVisible());
  EXPECT_FALSE(window.Widget(Control::Text3)->isVisible());

  // Shown again after hiding: nothing runs again.
  window.SetText(Control::Text1, "kept");
  window.hide();
  window.show();
  EXPECT_EQ(window.GetText(Control::Text1), "kept");
}

TEST_F(Window, ControlsStandWhereTheLayoutPutsThem) {
  EXPECT_EQ(window.size(), QSize(792, 573));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("時計とタイマー"));
  struct Row {
    Control c;
    QRect rect;
  };
  for (const Row& r :
       {Row{Control::Label1, {8, 8, 305, 49}}, Row{Control::Command1, {624, 8, 161, 41}},
        Row{Control::Command2, {624, 56, 161, 41}}, Row{Control::Text2, {712, 96, 41, 33}},
        Row{Control::Label2, {752, 96, 33, 33}}, Row{Control::Text1, {296, 344, 225, 70}},
        Row{Control::Text3, {296, 344, 225, 73}}}) {
    EXPECT_EQ(window.Widget(r.c)->geometry(), r.rect) << static_cast<int>(r.c);
    EXPECT_EQ(window.Widget(r.c)->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
  }
  // Tab order: Text1, Command1, Command2, Text2, Text3.
  QWidget* w = window.Widget(Control::Text1);
  for (Control next : {Control::Command1, Control::Command2, Control::Text2, Control::Text3}) {
    w = w->nextInFocusChain();
    while (w->focusPolicy() == Qt::NoFocus) w = w->nextInFocusChain();
    EXPECT_EQ(w, window.Widget(next));
  }
}

TEST_F(Window, TextsFitTheirBoxes) {
  auto* label1 = static_cast<QLabel*>(window.Widget(Control::Label1));
  EXPECT_LE(QFontMetrics(label1->font()).horizontalAdvance(label1->text()),
            label1->contentsRect().width());
  // A text that does not fit scrolls to keep the cursor in view: the box then looks different
  // with the cursor at the start and at the end. The line edit's own drawing is what scrolls,
  // so the boxes that draw from glyphs of their own draw as the line edit does here.
  for (Control c : {Control::Text1, Control::Text3, Control::Text2}) {
    TextBox* box = window.Box(c);
    if (DisplayBox* display = window.Display(c)) display->SetGlyphDrawing(false);
    box->setVisible(true);
    box->setText(c == Control::Text2 ? QStringLiteral("99") : QStringLiteral("23:59:59"));
    box->setCursorPosition(0);
    const QImage start = box->grab().toImage();
    box->end(false);
    EXPECT_EQ(box->grab().toImage(), start) << "box " << static_cast<int>(c);
  }
}

// Where the face the window asks for is missing, another Japanese Gothic face stands in; each
// draws the title at its own width, and the title must fit inside the label's border whichever
// it is.
class StandIn : public ::testing::Test {
 protected:
  // The application's stand-ins and fonts as they were, whatever the test's outcome.
  void TearDown() override {
    QFont::removeSubstitutions(face);
    QFont::insertSubstitutions(face, kept);
    QFontDatabase::removeAllApplicationFonts();
  }
  const QString face = QStringLiteral("ＭＳ Ｐゴシック");
  const QStringList kept = QFont::substitutes(face);
};

TEST_F(StandIn, TitleFitsItsLabelInWhicheverFaceStandsIn) {
  // Loading a font file also drops every font Qt has already resolved, so that the face asked
  // for is looked up anew with the stand-in below.
  ASSERT_GE(QFontDatabase::addApplicationFont(
                QStringLiteral("/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf")),
            0);
  for (const QString& stand_in : {QStringLiteral("VL PGothic"), QStringLiteral("IPAPGothic")}) {
    QFont::removeSubstitutions(face);
    QFont::insertSubstitution(face, stand_in);
    QtForm window;
    auto* label1 = static_cast<QLabel*>(window.Widget(Control::Label1));
    ASSERT_EQ(QFontInfo(label1->font()).family(), stand_in);
    EXPECT_LE(QFontMetrics(label1->font()).horizontalAdvance(label1->text()),
              label1->contentsRect().width())
        << stand_in.toStdString();
  }
}

TEST_F(Window, OffersNoMaximiseAndTakesBackOneAskedFor) {
  EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(window.windowFlags() & Qt::WindowCloseButtonHint);
  // What Qt's own title bar on Wayland does when its maximise button is clicked.
  window.windowHandle()->setWindowStates(Qt::WindowMaximized);
  QElapsedTimer waited;
  waited.start();
  while ((window.windowState() != Qt::WindowNoState || window.maximumSize() != QSize(792, 573)) &&
         waited.elapsed() < 3000) {
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  EXPECT_EQ(window.windowState(), Qt::WindowNoState);
  EXPECT_EQ(window.size(), QSize(792, 573));
  EXPECT_EQ(window.maximumSize(), QSize(792, 573));
}

// A tick asks the window to repaint the pixels its strokes changed, not the rectangles around
// them: the first tick's six strokes at 1:08:53 change about 13,000 pixels of the window, within
// bounding rectangles of about 50,000.
TEST(Tick, RepaintsThePixelsItChangedOnly) {
  testing::SetClock clock;
  QtForm window(nullptr, &clock);
  Form1 form{window};
  clock.now = {1, 8, 52};
  window.SetEvents(&form);
  window.show();
  QApplication::processEvents();  // the first, whole picture
  PaintedArea painted(&window);
  // The clock tick at 1:08:53, its hands aslant.
  clock.now = {1, 8, 53};
  form.Timer1_Timer();
  QApplication::processEvents();
  EXPECT_GT(painted.area, 0);
  EXPECT_LT(painted.area, 25'000);
}

TEST_F(Window, GrabShowsThePictureAroundTheControls) {
  const QImage grab = window.grab().toImage();
  EXPECT_TRUE(IsWhite(grab.pixel(400, 300 - 248)));  // rim at 12 o'clock
  EXPECT_TRUE(IsWhite(grab.pixel(400 + 240, 300)));  // mark at 3 o'clock
  EXPECT_TRUE(IsBlack(grab.pixel(400, 300)));        // no hands before the first tick
  EXPECT_TRUE(IsBlack(grab.pixel(100, 500)));        // window background
  EXPECT_EQ(grab.pixel(150, 12), qRgb(0, 0, 192));   // title label
  EXPECT_FALSE(IsBlack(grab.pixel(300, 400)));       // the time-of-day box covers the dial
}

class RestingCaret : public ::testing::Test {
 protected:
  // The desktop's blink as it was, whatever the test's outcome.
  void TearDown() override { hints->setCursorFlashTime(flash); }
  QStyleHints* hints = QGuiApplication::styleHints();
  const int flash = hints->cursorFlashTime();
};

TEST_F(RestingCaret, StopsBlinkingAfterASpellWithoutInputAndBlinksAgainOnInput) {
  ASSERT_GT(flash, 0);
  {
    CaretRest rest(nullptr, 50);
    QWidget target;
    // Each kind of input wakes it: a key, a click, an input method's text, the focus.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QStringLiteral("1"));
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QInputMethodEvent composing(QStringLiteral("１"), {});
    QFocusEvent focus(QEvent::FocusIn, Qt::MouseFocusReason);
    for (QEvent* input : std::initializer_list<QEvent*>{&key, &click, &composing, &focus}) {
      QElapsedTimer waited;
      waited.start();
      while (hints->cursorFlashTime() != 0 && waited.elapsed() < 2000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
      }
      EXPECT_EQ(hints->cursorFlashTime(), 0) << "event " << input->type();
      QApplication::sendEvent(&target, input);
      EXPECT_EQ(hints->cursorFlashTime(), flash) << "event " << input->type();
    }
  }
}

}  // namespace
}  // namespace tokei
