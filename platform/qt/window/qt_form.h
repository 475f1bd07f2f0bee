// The program's window over Qt Widgets: its controls, timers and drawing surface, offered to the
// logic as a Platform, with the window's events passed on to a WindowEvents.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "platform/platform.h"
#include "platform/qt/clock/clock_timer.h"
#include "platform/qt/clock/system_clock.h"
#include "platform/qt/window/canvas.h"

class QLabel;
class QPushButton;

namespace tokei {

class CountPresence;

class DisplayBox;
class EntryBox;
class TextBox;

class QtForm : public QWidget, public Platform {
  Q_OBJECT

 public:
  // Reads the time from `clock` where one is given (a test's), else from the system's clocks.
  explicit QtForm(QWidget* parent = nullptr, Clock* clock = nullptr);
  ~QtForm() override;

  // Where the window's events go; set before the window is shown.
  void SetEvents(WindowEvents* events) { events_ = events; }
  // A count started as the user starts one: `entry` typed beside 「分」, then 「タイマー」 pressed.
  // Once the window is shown (and so activated).
  void StartCount(const QString& entry);

  // Platform
  void ClearCanvas() override;
  void SetPenWidth(int w) override;
  void DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) override;
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override;
  void SetEnabled(Control c, bool on) override;
  void SetVisible(Control box, bool on) override;
  void SetText(Control box, const std::string& text) override;
  std::string GetText(Control box) override;
  void GiveFocus(Control box) override;
  void SetInterval(Control timer, int ms) override;
  TimeOfDay CurrentTime() override;
  long long ElapsedSeconds() override;
  long long SecondsSinceEpoch() override;
  void Beep() override;
  void CountStarted(double seconds) override;
  void CountShows(double seconds) override;
  void CountEnded(const std::optional<TimeOfDay>& unseen_zero) override;
  void CountDismissed() override;

  // For tests and tools: the picture, the widget behind a control, a timer's state.
  const QImage& CanvasImage() const { return canvas_.Image(); }
  std::size_t RememberedDrawings() const { return canvas_.RememberedDrawings(); }
  QWidget* Widget(Control c) const;
  // The text box behind Text1, Text2 or Text3; nullptr for any other control.
  TextBox* Box(Control c) const;
  // The display behind Text1 or Text3; nullptr for any other control.
  DisplayBox* Display(Control c) const;
  bool TimerRunning(Control timer) const;
  int TimerInterval(Control timer) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  ClockTimer& TimerOf(Control c);
  const ClockTimer& TimerOf(Control c) const;
  // The window to the front, where the desktop allows it.
  void BringToFront(const QString& activation_token);

  Canvas canvas_;
  WindowEvents* events_ = nullptr;
  bool activated_ = false;
  bool painted_ = false;
  QLabel* label1_;
  QPushButton* command1_;
  QPushButton* command2_;
  EntryBox* text2_;
  QLabel* label2_;
  DisplayBox* text1_;
  DisplayBox* text3_;
  SystemClock system_clock_;
  Clock* clock_;
  // Created on: the clock with no period, the countdown at 200 ms. Activation sets both before
  // either can fire. Both in step with the clock the window reads.
  ClockTimer timer1_{*clock_, 0};
  ClockTimer timer2_{*clock_, 200};
  CountPresence* presence_;
};

}  // namespace tokei
