// The timers in step with the system clock: when each wakes, and that one switched on fires at
// once.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "platform/qt/clock/clock_timer.h"

namespace tokei {
namespace {

constexpr std::int64_t kSecond = 1000000;  // microseconds
constexpr std::int64_t kSomeSecond = 1797131424 * kSecond;
constexpr int kAfter = ClockTimer::kAfterTurnMs;

TEST(ClockTimer, WakesJustAfterTheClockNextTurns) {
  const struct {
    std::int64_t now_us;
    int period_ms;
    int wake_ms;
  } cases[] = {
      {kSomeSecond, 1000, 1000 + kAfter},               // on a turn: the next one
      {kSomeSecond + 1, 1000, 1000 + kAfter},           // just after it, rounded up
      {kSomeSecond + 5000, 1000, 995 + kAfter},         // a normal wake, 5 ms late
      {kSomeSecond + kSecond - 300, 1000, 1 + kAfter},  // just before a turn
      {kSomeSecond + 700 * 1000, 1000, 300 + kAfter},   // late, in the second's middle
      {-kSecond / 4, 1000, 250 + kAfter},               // before the epoch
      {kSomeSecond + 150 * 1000, 200, 50 + kAfter},     // another period
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ClockTimer::MillisecondsToNext(c.now_us, c.period_ms), c.wake_ms)
        << c.now_us << " us, period " << c.period_ms;
  }
}

TEST(ClockTimer, SwitchedOnFiresAtOnceAndStopsWhenSwitchedOff) {
  ClockTimer timer(0);
  int ticks = 0;
  QObject::connect(&timer, &ClockTimer::Tick, [&] { ++ticks; });
  EXPECT_FALSE(timer.IsRunning()) << "no period";
  timer.SetInterval(1000);
  EXPECT_TRUE(timer.IsRunning());
  // At the event loop's next pass, without waiting for the clock to turn.
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 1);
  timer.SetEnabled(false);
  EXPECT_FALSE(timer.IsRunning());
  timer.SetEnabled(true);
  EXPECT_TRUE(timer.IsRunning());
  timer.SetInterval(0);
  EXPECT_FALSE(timer.IsRunning());
}

}  // namespace
}  // namespace tokei
