// The system's clocks as the window reads them: the time of day, and the seconds that pass,
// through a sleep of the machine too.
#pragma once

#include "platform/platform.h"

namespace tokei {

class SystemClock {
 public:
  // The local time of day.
  TimeOfDay Now();
  // Whole seconds on the boot-time clock, which runs on while the machine sleeps and which no
  // change of the system clock moves, offset by the system clock's fraction of a second so that
  // its seconds turn with the system clock's. Setting the system clock moves it by at most one.
  static long long ElapsedSeconds();

 private:
  // The last second since the epoch read, and its time of day.
  long long second_ = -1;
  TimeOfDay time_of_day_;
};

}  // namespace tokei
