// The timers in step with the window's clock: when each wakes, that one switched on fires at
// once, and that the clock they follow is the one they are given.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include "platform/qt/clock/clock_timer.h"
#include "tests/set_clock.h"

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
  testing::SetClock clock;
  ClockTimer timer(clock, 0);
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

// A window may give its timers a clock that is one of its own members, made after them: a timer
// reads its clock only once the event loop runs.
TEST(ClockTimer, ReadsItsClockOnlyFromTheEventLoop) {
  struct CountingClock final : Clock {
    int reads = 0;
    TimeOfDay Now() override { return {}; }
    long long ElapsedSeconds() override { return 0; }
    std::int64_t MicrosecondsSinceEpoch() override { return ++reads, kSomeSecond; }
  } clock;
  ClockTimer timer(clock, 200);
  int ticks = 0;
  QObject::connect(&timer, &ClockTimer::Tick, [&] { ++ticks; });
  EXPECT_EQ(clock.reads, 0);
  EXPECT_TRUE(timer.IsRunning());
  QCoreApplication::processEvents();
  EXPECT_EQ(ticks, 1) << "created on: fires at once, as one switched on does";
  EXPECT_GT(clock.reads, 0) << "then in step with the clock";
}

// The next wake after the first follows the clock the timer was given, not the system's: a test's
// clock just before its turn wakes it within a few milliseconds, one just past its turn not for
// a second.
TEST(ClockTimer, FollowsTheClockItIsGiven) {
  struct Case {
    std::int64_t into_second_us;
    bool wakes_within_half_a_second;
  };
  for (const Case& c : {Case{990 * 1000, true}, Case{1000, false}}) {
    testing::SetClock clock;
    clock.epoch_us = kSomeSecond + c.into_second_us;
    ClockTimer timer(clock, 0);
    int ticks = 0;
    QObject::connect(&timer, &ClockTimer::Tick, [&] { ++ticks; });
    timer.SetInterval(1000);
    QCoreApplication::processEvents();  // the first, at once
    ASSERT_EQ(ticks, 1);
    // Half a second, or until the next tick.
    QEventLoop loop;
    QObject::connect(&timer, &ClockTimer::Tick, &loop, &QEventLoop::quit);
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    QElapsedTimer waited;
    waited.start();
    loop.exec();
    if (c.wakes_within_half_a_second) {
      EXPECT_EQ(ticks, 2) << c.into_second_us << " us into the second";
    } else if (waited.elapsed() < 1000) {  // a busy machine may wait longer than asked
      EXPECT_EQ(ticks, 1) << c.into_second_us << " us into the second: due at 1005 ms";
    }
  }
}

}  // namespace
}  // namespace tokei
