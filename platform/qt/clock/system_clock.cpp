#include "platform/qt/clock/system_clock.h"

#include <cstdint>
#include <ctime>

namespace tokei {

TimeOfDay SystemClock::Now() {
  // The time of day can change only with the second since the epoch, which costs far less to
  // read than the local time (the time zone is looked up each time).
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != second_) {
    // The system's time zone, should it have been changed, is looked up once a minute: each
    // look-up reads the zone file's status, more than all the rest of a second's reading.
    if (now.tv_sec / 60 != second_ / 60) tzset();
    second_ = now.tv_sec;
    tm local{};
    localtime_r(&now.tv_sec, &local);
    time_of_day_ = {local.tm_hour, local.tm_min, local.tm_sec};
  }
  return time_of_day_;
}

long long Clock::SecondsSinceEpoch() {
  const std::int64_t us = MicrosecondsSinceEpoch();
  // Whole seconds down, before the epoch too.
  return static_cast<long long>(us / 1000000 - (us % 1000000 < 0 ? 1 : 0));
}

std::int64_t SystemClock::MicrosecondsSinceEpoch() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

long long SystemClock::ElapsedSeconds() {
  constexpr std::int64_t kNs = 1000000000;
  const auto ns = [](const timespec& t) {
    return static_cast<std::int64_t>(t.tv_sec) * kNs + t.tv_nsec;
  };
  timespec boot{}, real{};
  clock_gettime(CLOCK_BOOTTIME, &boot);
  clock_gettime(CLOCK_REALTIME, &real);
  // The two clocks differ by a constant that only setting the clock changes; its fraction of a
  // second puts the boot-time clock's turns of second where the system clock's are.
  std::int64_t fraction = (ns(real) - ns(boot)) % kNs;
  if (fraction < 0) fraction += kNs;
  return (ns(boot) + fraction) / kNs;
}

}  // namespace tokei
