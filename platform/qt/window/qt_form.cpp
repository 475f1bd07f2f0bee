#include "platform/qt/window/qt_form.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/qt/boxes/display_box.h"
#include "platform/qt/boxes/entry_box.h"
#include "platform/qt/desktop/count_presence.h"
#include "platform/qt/desktop/fixed_size.h"
#include "platform/qt/desktop/scale_change.h"
#include "platform/qt/desktop/screen_watch.h"
#include "platform/qt/desktop/window_placement.h"
#include "platform/qt/identity.h"
#include "platform/qt/tracing.h"
#include "platform/qt/window/controls_face.h"
#include "platform/qt/window/window_icon.h"

namespace tokei {

namespace {

constexpr QSize kClientSize(792, 573);

// Sizes are pixels at 96 dpi, so that the fixed layout holds on any screen.
QFont Face(int pixel_size, bool bold = false) {
  QFont f(ControlsFace());
  f.setPixelSize(pixel_size);
  f.setBold(bold);
  f.setStyleHint(QFont::SansSerif);
  return f;
}

// Where each control stands in the window, in pixels at 96 dpi: left, top, width, height.
struct ControlPlace {
  Control control;
  int left, top, width, height;
};
constexpr ControlPlace kPlaces[] = {
    {Control::Label1, 8, 8, 305, 49},      {Control::Command1, 624, 8, 161, 41},
    {Control::Command2, 624, 56, 161, 41}, {Control::Text2, 712, 96, 41, 33},
    {Control::Label2, 752, 96, 33, 33},    {Control::Text1, 296, 344, 225, 70},
    {Control::Text3, 296, 344, 225, 73},
};

QRect PlaceOf(Control c) {
  for (const ControlPlace& p : kPlaces) {
    if (p.control == c) return QRect(p.left, p.top, p.width, p.height);
  }
  return QRect();
}

template <typename W>
W* Place(QWidget* parent, Control c, const QFont& font, const QString& name) {
  auto* widget = new W(parent);
  widget->setGeometry(PlaceOf(c));
  widget->setFont(font);
  widget->setAccessibleName(name);
  return widget;
}

// The face, narrowed where needed so that `sample` fits in `room` pixels. The stand-in faces
// draw wider than the face the layout was made for.
QFont FittedFace(int pixel_size, const QString& sample, int room) {
  QFont f = Face(pixel_size);
  const int advance = QFontMetrics(f).horizontalAdvance(sample);
  if (advance <= room) return f;
  // Glyph advances round to whole pixels: narrow a step further until the sample fits.
  for (int stretch = 100 * room / advance; stretch > 50; --stretch) {
    f.setStretch(stretch);
    if (QFontMetrics(f).horizontalAdvance(sample) < room) break;
  }
  return f;
}

enum class Shaping { Full, None };

template <typename Box>
Box* MakeBox(QWidget* parent, Control c, int pixel_size, const QString& text, Qt::Alignment align,
             const QString& widest, const QString& name, Shaping shaping = Shaping::None) {
  // Inside its two-pixel border and the two pixels a line edit keeps each side.
  QFont face = FittedFace(pixel_size, widest, PlaceOf(c).width() - 8);
  // Times and counts need no text shaping (digits, a colon, a sign, a point lie side by side as
  // they are): the box lays its text out once a second, and shaping was most of that.
  if (shaping == Shaping::None) face.setStyleStrategy(QFont::PreferNoShaping);
  auto* box = Place<Box>(parent, c, face, name);
  box->setText(text);
  box->setAlignment(align);
  return box;
}

QPushButton* MakeButton(QWidget* parent, Control c, const QString& caption) {
  auto* button = Place<QPushButton>(parent, c, Face(27, true), caption);
  button->setText(caption);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

QtForm::QtForm(QWidget* parent, Clock* clock)
    : QWidget(parent),
      canvas_(kClientSize, devicePixelRatioF()),
      clock_(clock ? clock : &system_clock_),
      presence_(new CountPresence(this)) {
  setWindowTitle(ProgramTitle());
  new FixedSize(this, kClientSize, FixedSize::HoldForPlatform());
  // A fixed-size window offers no maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_OpaquePaintEvent);  // the picture covers the whole client area
  QPalette black = palette();
  black.setColor(QPalette::Window, Qt::black);
  setPalette(black);

  // The title inside its one-pixel border.
  const QString title = ProgramTitle();
  label1_ = Place<QLabel>(this, Control::Label1,
                          FittedFace(48, title, PlaceOf(Control::Label1).width() - 2), title);
  label1_->setText(title);
  label1_->setFrameStyle(QFrame::Box | QFrame::Plain);
  label1_->setLineWidth(1);
  label1_->setAutoFillBackground(true);
  QPalette colours = label1_->palette();
  colours.setColor(QPalette::Window, QColor(0, 0, 192));
  colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
  label1_->setPalette(colours);

  command1_ = MakeButton(this, Control::Command1, QStringLiteral("現在の時刻"));
  command1_->setEnabled(false);
  command2_ = MakeButton(this, Control::Command2, QStringLiteral("タイマー"));

  // Its text at the bottom: the 32-pixel face is taller than the box, and an input method
  // underlines what is being composed just below the baseline.
  text2_ = MakeBox<EntryBox>(this, Control::Text2, 32, QString(), Qt::AlignLeft | Qt::AlignBottom,
                             QStringLiteral("99"), QStringLiteral("タイマーの分数の入力"),
                             Shaping::Full);  // what an input method types is shaped as usual
  // Return in the entry presses 「タイマー」, as a dialog's default button would (not while the
  // button is disabled).
  connect(text2_, &QLineEdit::returnPressed, command2_, &QPushButton::click);
  label2_ = Place<QLabel>(this, Control::Label2, Face(32), QStringLiteral("分"));
  label2_->setText(QStringLiteral("分"));
  // The platform's own label background, so that the unit reads against the black window.
  label2_->setAutoFillBackground(true);
  QPalette unit = label2_->palette();
  const QPalette platform = QApplication::palette();
  for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    for (auto role : {QPalette::Window, QPalette::WindowText}) {
      unit.setColor(group, role, platform.color(group, role));
    }
  }
  label2_->setPalette(unit);

  const QString widest_time = QStringLiteral("23:59:59");
  text1_ = MakeBox<DisplayBox>(this, Control::Text1, 64, QStringLiteral("Text1"),
                               Qt::AlignLeft | Qt::AlignVCenter, widest_time,
                               QStringLiteral("現在時刻の表示"));
  text3_ = MakeBox<DisplayBox>(this, Control::Text3, 64, QStringLiteral("Text3"),
                               Qt::AlignRight | Qt::AlignVCenter, widest_time,
                               QStringLiteral("残り秒数の表示"));

  setTabOrder(text1_, command1_);
  setTabOrder(command1_, command2_);
  setTabOrder(command2_, text2_);
  setTabOrder(text2_, text3_);

  connect(command1_, &QPushButton::clicked, this, [this] {
    if (events_) events_->Command1_Click();
  });
  // 「もう一度」 on the end notice: the same count again, as 「現在の時刻」 then 「タイマー」 with
  // the entry as it stands.
  connect(presence_, &CountPresence::AgainChosen, this, [this] {
    command1_->click();
    command2_->click();
  });
  connect(presence_, &CountPresence::WindowWanted, this, &QtForm::BringToFront);
  connect(command2_, &QPushButton::clicked, this, [this] {
    if (events_) events_->Command2_Click();
  });
  connect(&timer1_, &ClockTimer::Tick, this, [this] {
    if (events_) events_->Timer1_Timer();
  });
  connect(&timer2_, &ClockTimer::Tick, this, [this] {
    if (events_) events_->Timer2_Timer();
  });

  // At a new scale the picture is drawn anew, with everything it showed, before the window is
  // repainted; a screen that shrinks or changes under the window leaves it where it can still
  // be reached.
  auto* screens = new ScreenWatch(this);
  new ScaleChange(this, screens, [this] { canvas_.SetDevicePixelRatio(devicePixelRatioF()); });
  new KeepReachable(this, screens);
}

QtForm::~QtForm() = default;

void QtForm::StartCount(const QString& entry) {
  text2_->setText(entry);
  command2_->click();
}

void QtForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The window is the program's only one: it is activated once, when first shown, and straight
  // away, so that the clock starts with or without a window manager that hands out focus.
  if (!activated_ && !event->spontaneous()) {
    activated_ = true;
    if (events_) events_->Form_Activate();
  }
}

void QtForm::paintEvent(QPaintEvent* event) {
  // On a screen of another scale the picture is drawn anew at that scale, so that it stays
  // crisp. The area asked for is painted now, the rest of the window next.
  if (canvas_.SetDevicePixelRatio(devicePixelRatioF()) && event->rect() != rect()) update();
  QPainter painter(this);
  const QImage& image = canvas_.Image();
  const qreal ratio = image.devicePixelRatio();
  const QRect picture(QPoint(0, 0), kClientSize);
  for (const QRect& area : event->region()) {
    // Beyond the picture (only while the window is briefly larger than its fixed size): black.
    if (!picture.contains(area)) painter.fillRect(area, Qt::black);
    const QRect r = area & picture;
    if (r.isEmpty()) continue;
    painter.drawImage(r, image,
                      QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
  }
  if (!painted_) {
    painted_ = true;
    // When the first frame, with the dial on it, was drawn: microseconds since the epoch.
    qCDebug(lcWindow, "first-frame %lld",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(
                                       std::chrono::system_clock::now().time_since_epoch())
                                       .count()));
    // The icon is drawn once the first frame is out, not before it.
    QTimer::singleShot(0, this, [this] { setWindowIcon(DialIcon()); });
  }
}

void QtForm::ClearCanvas() { update(canvas_.Clear()); }

void QtForm::SetPenWidth(int w) { canvas_.SetPenWidth(w); }

void QtForm::DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) {
  update(canvas_.DrawDisc(cx, cy, r, outline, fill));
}

void QtForm::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  update(canvas_.DrawLine(x1, y1, x2, y2, colour));
}

QWidget* QtForm::Widget(Control c) const {
  if (TextBox* box = Box(c)) return box;
  switch (c) {
    case Control::Label1:
      return label1_;
    case Control::Command1:
      return command1_;
    case Control::Command2:
      return command2_;
    case Control::Label2:
      return label2_;
    default:
      return nullptr;
  }
}

TextBox* QtForm::Box(Control c) const {
  if (c == Control::Text2) return text2_;
  return Display(c);
}

DisplayBox* QtForm::Display(Control c) const {
  if (c == Control::Text1) return text1_;
  if (c == Control::Text3) return text3_;
  return nullptr;
}

ClockTimer& QtForm::TimerOf(Control c) { return c == Control::Timer1 ? timer1_ : timer2_; }
const ClockTimer& QtForm::TimerOf(Control c) const {
  return c == Control::Timer1 ? timer1_ : timer2_;
}

void QtForm::BringToFront(const QString& activation_token) {
  // On Wayland the compositor lets a window take the focus only with a token it handed out (here
  // by the notification service), which Qt's Wayland platform takes from the environment.
  const bool token = !activation_token.isEmpty();
  if (token) qputenv("XDG_ACTIVATION_TOKEN", activation_token.toUtf8());
  showNormal();
  raise();
  activateWindow();
  if (token) qunsetenv("XDG_ACTIVATION_TOKEN");
}

void QtForm::SetEnabled(Control c, bool on) {
  if (c == Control::Timer1 || c == Control::Timer2) {
    TimerOf(c).SetEnabled(on);
  } else if (QWidget* w = Widget(c)) {
    // A control disabled with the focus lets go of it, rather than Qt handing it to the next
    // control in the chain for a moment: the handler says where the focus goes next (a screen
    // reader would announce the one in between).
    if (!on && w->hasFocus()) w->clearFocus();
    w->setEnabled(on);
  }
}

void QtForm::SetVisible(Control box, bool on) {
  if (TextBox* b = Box(box)) b->setVisible(on);
}

void QtForm::SetText(Control box, const std::string& text) {
  if (TextBox* b = Box(box)) b->ShowText(QString::fromStdString(text));
}

std::string QtForm::GetText(Control box) {
  const TextBox* b = Box(box);
  return b ? b->ShownText().toStdString() : std::string();
}

void QtForm::GiveFocus(Control box) {
  // The entry's text selected, as a Tab into it selects it: the next number typed replaces the
  // last. The caret at its start, so that the start shows where the box is too narrow for the
  // whole (「0.05」, not 「05」). A display takes the focus with nothing selected.
  if (TextBox* b = Box(box)) b->setFocus(Qt::OtherFocusReason);
  if (box == Control::Text2) {
    const auto length = static_cast<int>(text2_->text().size());
    text2_->setSelection(length, -length);
  }
}

void QtForm::SetInterval(Control timer, int ms) {
  if (timer != Control::Timer1 && timer != Control::Timer2) return;
  TimerOf(timer).SetInterval(ms);
}

bool QtForm::TimerRunning(Control timer) const { return TimerOf(timer).IsRunning(); }
int QtForm::TimerInterval(Control timer) const { return TimerOf(timer).Interval(); }

TimeOfDay QtForm::CurrentTime() { return clock_->Now(); }

long long QtForm::ElapsedSeconds() { return clock_->ElapsedSeconds(); }

long long QtForm::SecondsSinceEpoch() { return clock_->SecondsSinceEpoch(); }

void QtForm::Beep() { presence_->Beep(); }

void QtForm::CountStarted(double seconds) { presence_->Started(seconds); }

void QtForm::CountShows(double seconds) { presence_->Shows(seconds); }

void QtForm::CountEnded(const std::optional<TimeOfDay>& unseen_zero) {
  presence_->Ended(unseen_zero);
}

void QtForm::CountDismissed() { presence_->Dismissed(); }

}  // namespace tokei
