// Preloaded into the program by the real-window tests whose clock they step: the boot-time
// clock, which runs on while the machine sleeps, follows the stepped system clock, less an
// offset the test writes to a file. A step of the clock is then time passing, as a sleep of the
// machine is seen by a process (the system and boot-time clocks jump together, the monotonic
// clock does not); the test setting the clock changes the offset with it, so that the boot-time
// clock stands still, as it does when a user sets the clock.
//
// Loaded before libfaketime: the system clock asked for here is libfaketime's.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using ClockGettime = int (*)(clockid_t, timespec*);

ClockGettime Next() {
  static const auto next = reinterpret_cast<ClockGettime>(dlsym(RTLD_NEXT, "clock_gettime"));
  return next;
}

// Whole seconds from the file named by TOKEI_TEST_BOOT_OFFSET_FILE; 0 without one.
long long Offset() {
  const char* path = std::getenv("TOKEI_TEST_BOOT_OFFSET_FILE");
  if (!path) return 0;
  FILE* f = std::fopen(path, "r");
  if (!f) return 0;
  long long offset = 0;
  if (std::fscanf(f, "%lld", &offset) != 1) offset = 0;
  std::fclose(f);
  return offset;
}

}  // namespace

extern "C" int clock_gettime(clockid_t id, timespec* t) {
  if (id != CLOCK_BOOTTIME) return Next()(id, t);
  const int status = Next()(CLOCK_REALTIME, t);
  if (status == 0) t->tv_sec -= static_cast<time_t>(Offset());
  return status;
}
