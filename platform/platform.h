// What the clock's logic needs from the world: a drawing surface, the window's controls and
// timers, the system clock and the beep. The Qt window implements it for the real program; the
// tests use a recording fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tokei {

// A time of day to the whole second.
struct TimeOfDay {
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
  bool operator==(const TimeOfDay&) const = default;
};

struct Colour {
  std::uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Colour&) const = default;
};
inline constexpr Colour kBlack{0, 0, 0};
inline constexpr Colour kWhite{255, 255, 255};

// The window's controls and timers, by their names.
enum class Control { Label1, Command1, Command2, Text2, Label2, Text1, Text3, Timer1, Timer2 };
inline constexpr int kControlCount = 9;

class Platform {
 public:
  virtual ~Platform() = default;

  // Drawing surface, in pixels of the client area; the pen width persists between calls.
  virtual void ClearCanvas() = 0;
  virtual void SetPenWidth(int w) = 0;
  virtual void DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) = 0;
  virtual void DrawLine(double x1, double y1, double x2, double y2, Colour colour) = 0;

  // Controls and timers.
  virtual void SetEnabled(Control c, bool on) = 0;
  virtual void SetVisible(Control box, bool on) = 0;
  virtual void SetText(Control box, const std::string& text) = 0;  // UTF-8
  virtual std::string GetText(Control box) = 0;                    // UTF-8
  virtual void GiveFocus(Control box) = 0;
  // A timer's period; 0: it never fires. A timer fires just after each time the system clock
  // passes a whole number of periods (a 1000-ms timer just after each change of second), and at
  // once when it is switched on.
  virtual void SetInterval(Control timer, int ms) = 0;

  // System clock and bell.
  virtual TimeOfDay CurrentTime() = 0;
  // Whole seconds on a clock that runs on while the machine sleeps and that setting the system
  // clock moves by at most one; its seconds turn with the system clock's. Only differences of
  // it mean anything.
  virtual long long ElapsedSeconds() = 0;
  // Whole seconds since 1970-01-01 00:00 UTC on the system clock: the instant CurrentTime is the
  // local time of day of.
  virtual long long SecondsSinceEpoch() = 0;
  virtual void Beep() = 0;

  // The count's life, told as it happens, so that the desktop can follow it (idle suspend held
  // off while it runs, its progress on the task bar, its end made known) without reading it back
  // from the controls. A count of `seconds` starts.
  virtual void CountStarted(double seconds) = 0;
  // The count shows `seconds` left, at each of its ticks.
  virtual void CountShows(double seconds) = 0;
  // The count reached zero, before its beeps. `unseen_zero`: the time of day it reached zero at,
  // where no tick could see it then (the machine slept, the program was stopped); the end is
  // then made known whatever the bell does.
  virtual void CountEnded(const std::optional<TimeOfDay>& unseen_zero) = 0;
  // The user went back to the clock from a count, running or ended.
  virtual void CountDismissed() = 0;
};

// The events the window delivers, one at a time, never re-entrantly.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void Form_Activate() = 0;
  virtual void Command1_Click() = 0;
  virtual void Command2_Click() = 0;
  virtual void Timer1_Timer() = 0;
  virtual void Timer2_Timer() = 0;
};

}  // namespace tokei
