// The bell's queue when no thread can be made to ring it on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCoreApplication>
#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/qt/alert/beeper.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOKEI_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define TOKEI_ADDRESS_SANITIZER 1
#endif

namespace tokei {
namespace {

using Clock = std::chrono::steady_clock;

#ifndef TOKEI_ADDRESS_SANITIZER
// The process's address space held to what it maps now plus `headroom`, for as long as this
// lives: small allocations still succeed, a new thread's stack (8 MiB) does not, as under a
// tight `ulimit -v`.
class AddressSpaceLimit {
 public:
  explicit AddressSpaceLimit(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &old_);
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlimit tight{pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + headroom,
                       old_.rlim_max};
    set_ = setrlimit(RLIMIT_AS, &tight) == 0;
  }
  ~AddressSpaceLimit() { setrlimit(RLIMIT_AS, &old_); }
  bool set() const { return set_; }

 private:
  rlimit old_{};
  bool set_ = false;
};

bool ThreadCanBeMade() {
  try {
    std::thread([] {}).join();
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}
#endif

TEST(Beeper, WithNoThreadToRingOnEachBeepFallsBackTogether) {
#ifdef TOKEI_ADDRESS_SANITIZER
  GTEST_SKIP() << "AddressSanitizer reserves address space of its own as it goes";
#else
  Beeper beeper;
  std::vector<Clock::time_point> silent;
  beeper.OnSilent([&] { silent.push_back(Clock::now()); });
  {
    AddressSpaceLimit limit(1 << 20);
    ASSERT_TRUE(limit.set());
    ASSERT_FALSE(ThreadCanBeMade()) << "the limit leaves room for a thread";
    for (int i = 0; i < 3; ++i) beeper.Request();
    const auto give_up = Clock::now() + std::chrono::seconds(10);
    while (silent.size() < 3 && Clock::now() < give_up) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
  }
  ASSERT_EQ(silent.size(), 3u) << "each beep falls back";
  EXPECT_LT(silent.back() - silent.front(), std::chrono::seconds(1));
  EXPECT_TRUE(ThreadCanBeMade());
#endif
}

}  // namespace
}  // namespace tokei
