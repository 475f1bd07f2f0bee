// The clocks the window and its timers read: the time of day, the system clock's instant, and
// the seconds that pass, through a sleep of the machine too. The system's own, or one a test
// sets, which then moves the ticks as well as the time they show.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tokei {

class Clock {
 public:
  virtual ~Clock() = default;
  // The local time of day.
  virtual TimeOfDay Now() = 0;
  // Whole seconds on a clock that runs on while the machine sleeps, whose seconds turn with the
  // time of day's, and which setting the system clock moves by at most one.
  virtual long long ElapsedSeconds() = 0;
  // Microseconds since the epoch on the system clock, the instant Now is the time of day of.
  virtual std::int64_t MicrosecondsSinceEpoch() = 0;
  // Its whole seconds.
  long long SecondsSinceEpoch();
};

class SystemClock final : public Clock {
 public:
  TimeOfDay Now() override;
  // The boot-time clock, which runs on while the machine sleeps and which no change of the
  // system clock moves, offset by the system clock's fraction of a second so that its seconds
  // turn with the system clock's.
  long long ElapsedSeconds() override;
  std::int64_t MicrosecondsSinceEpoch() override;

 private:
  // The last second since the epoch read, and its time of day.
  long long second_ = -1;
  TimeOfDay time_of_day_;
};

}  // namespace tokei
