/*
 * Converts seconds since the epoch to the local hour, minute and second through the C library's
 * localtime_r.
 */
#include "platform/local_time.h"

#include <ctime>

namespace tokei {

TimeOfDay LocalTimeOf(long long seconds_since_epoch) {
  const auto t = static_cast<std::time_t>(seconds_since_epoch);
  std::tm local{};
  // If localtime_r cannot convert the instant, the result is 0:00:00.
  if (!localtime_r(&t, &local)) return {};
  return {local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace tokei
