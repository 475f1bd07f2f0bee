// The local time of day of an instant, in the time zone the process has (TZ, or the system's).
#pragma once

#include "platform/platform.h"

namespace tokei {

// The local time of day `seconds_since_epoch` after 1970-01-01 00:00 UTC: daylight saving and
// the zone's other changes as they stood at that instant.
TimeOfDay LocalTimeOf(long long seconds_since_epoch);

}  // namespace tokei
