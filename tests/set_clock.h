// A clock the test sets, for the real window to read instead of the system's.
#pragma once

#include "platform/qt/clock/system_clock.h"

namespace tokei::testing {

class SetClock final : public Clock {
 public:
  TimeOfDay now{0, 0, 0};
  long long elapsed = 0;
  std::int64_t epoch_us = 0;  // microseconds since the epoch
  TimeOfDay Now() override { return now; }
  long long ElapsedSeconds() override { return elapsed; }
  std::int64_t MicrosecondsSinceEpoch() override { return epoch_us; }
};

}  // namespace tokei::testing
