// A timer in step with the window's clock (the system clock, or a test's): it fires just after each
// time the clock passes a whole number of its periods (a 1000-ms timer a few milliseconds after
// every change of second), so that a clock shows each second as it begins and wakes no more often
// than it must. After a late wake the next one is again just after a change of second; a clock set
// forwards or backwards is noticed within a period. A timer switched on fires at once, then in
// step.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>

#include "platform/qt/clock/system_clock.h"

namespace tokei {

class ClockTimer : public QObject {
  Q_OBJECT

 public:
  // Created on, with a period (0: it never fires), in step with `clock`, which outlives it and is
  // first read from the event loop.
  ClockTimer(Clock& clock, int interval_ms, QObject* parent = nullptr);

  void SetEnabled(bool on);
  void SetInterval(int ms);
  int Interval() const { return interval_; }
  // Whether it will fire: on, and with a period.
  bool IsRunning() const { return timer_.isActive(); }

  // How long after `now_us` (microseconds since the epoch) the timer next wakes: just after the
  // clock's next whole number of `period_ms`.
  static int MillisecondsToNext(std::int64_t now_us, int period_ms);
  // How long after the clock's turn a wake comes: late enough that the clock has surely turned
  // (a timer may wake a little early), soon enough that nobody sees the delay.
  static constexpr int kAfterTurnMs = 5;

 signals:
  void Tick();

 private:
  void Apply();
  void ScheduleNext();

  Clock& clock_;
  QTimer timer_;
  bool enabled_ = true;
  int interval_ = 0;
};

}  // namespace tokei
