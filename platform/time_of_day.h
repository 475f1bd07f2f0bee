// Arithmetic on times of day, round the clock.
#pragma once

#include "platform/platform.h"

namespace tokei {

inline constexpr int kSecondsPerDay = 24 * 60 * 60;

// The time of day `seconds` after `t` (before it, for a negative number), past midnight as a
// clock goes.
constexpr TimeOfDay Shifted(const TimeOfDay& t, long long seconds) {
  long long s = (t.hour * 3600LL + t.minute * 60LL + t.second + seconds) % kSecondsPerDay;
  if (s < 0) s += kSecondsPerDay;
  return {static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60), static_cast<int>(s % 60)};
}

}  // namespace tokei
