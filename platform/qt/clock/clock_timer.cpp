#include "platform/qt/clock/clock_timer.h"

namespace tokei {

ClockTimer::ClockTimer(Clock& clock, int interval_ms, QObject* parent)
    : QObject(parent), clock_(clock), interval_(interval_ms) {
  timer_.setSingleShot(true);
  // A coarse timer may wake up to 5% of its period early or late; in step with the clock, a
  // wake must come when asked.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] {
    ScheduleNext();
    emit Tick();
  });
  // Not read from the clock here: the clock may belong to an object still being made (a window
  // that reads a clock of its own). It fires from the event loop, then in step.
  Apply();
}

int ClockTimer::MillisecondsToNext(std::int64_t now_us, int period_ms) {
  const std::int64_t period_us = static_cast<std::int64_t>(period_ms) * 1000;
  std::int64_t into = now_us % period_us;
  if (into < 0) into += period_us;  // before the epoch
  const std::int64_t to_turn_us = period_us - into;
  return static_cast<int>((to_turn_us + 999) / 1000) + kAfterTurnMs;
}

void ClockTimer::ScheduleNext() {
  timer_.start(MillisecondsToNext(clock_.MicrosecondsSinceEpoch(), interval_));
}

void ClockTimer::SetEnabled(bool on) {
  enabled_ = on;
  Apply();
}

void ClockTimer::SetInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (IsRunning() && ms > 0) {
    ScheduleNext();
  } else {
    Apply();
  }
}

void ClockTimer::Apply() {
  if (!enabled_ || interval_ <= 0) {
    timer_.stop();
  } else if (!timer_.isActive()) {
    timer_.start(0);  // switched on: at once, from the event loop, then in step
  }
}

}  // namespace tokei
