// A clock the test sets, for the real window to read instead of the system's.
#pragma once

#include "platform/qt/clock/system_clock.h"

namespace tokei::testing {

class SetClock final : public Clock {
 public:
  TimeOfDay now{0, 0, 0};
  long long elapsed = 0;
  long long epoch = 0;
  TimeOfDay Now() override { return now; }
  long long ElapsedSeconds() override { return elapsed; }
  long long SecondsSinceEpoch() override { return epoch; }
};

}  // namespace tokei::testing
