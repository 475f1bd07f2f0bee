// The clock tick and the countdown tick: which strokes each new second makes, in what order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/form1.h"
#include "platform/local_time.h"
#include "platform/time_of_day.h"
#include "tests/fake_platform.h"
#include "tests/zone_for_test.h"

namespace tokei {
namespace {

using testing::FakePlatform;
using testing::Op;

// A stroke from the centre: colour, pen width, length, and direction in degrees clockwise from
// 3 o'clock.
struct Stroke {
  Colour colour;
  int width;
  double length;
  double degrees;
};

void ExpectStrokes(const std::vector<testing::draw::Line>& lines, const std::vector<Stroke>& want) {
  ASSERT_EQ(lines.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    const testing::draw::Line& line = lines[i];
    const Stroke& w = want[i];
    const double rad = w.degrees * std::numbers::pi / 180;
    EXPECT_EQ(line.colour, w.colour) << "stroke " << i;
    EXPECT_EQ(line.width, w.width) << "stroke " << i;
    EXPECT_EQ(line.x1, 400) << "stroke " << i;
    EXPECT_EQ(line.y1, 300) << "stroke " << i;
    EXPECT_NEAR(line.x2, 400 + w.length * std::cos(rad), 0.01) << "stroke " << i;
    EXPECT_NEAR(line.y2, 300 + w.length * std::sin(rad), 0.01) << "stroke " << i;
  }
}

class TickTest : public ::testing::Test {
 protected:
  TickTest() {
    f.now = {8, 0, 0};
    form.Form_Activate();
    f.ops.clear();
  }
  FakePlatform f;
  Form1 form{f};
};

struct ClockCase {
  TimeOfDay now;
  std::string text;
  std::vector<Stroke> strokes;
};

void PrintTo(const ClockCase& c, std::ostream* os) { *os << "at " << c.text; }

class ClockTick : public TickTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTick, MovesSecondMinuteAndHourHands) {
  const ClockCase& c = GetParam();
  form.nowtime = Shifted(c.now, -1);  // as the tick a second before left it
  f.now = c.now;
  form.Timer1_Timer();
  EXPECT_EQ(f.State(Control::Text1).text, c.text);
  EXPECT_EQ(form.nowtime, c.now);
  ExpectStrokes(f.Lines(), c.strokes);
  EXPECT_EQ(f.ops.size(), f.Lines().size());  // hands only: no face, no clearing
  EXPECT_EQ(f.pen_width, 8);

  // The rest of the same second draws and writes nothing.
  f.ops.clear();
  f.State(Control::Text1).text = "typed";
  form.Timer1_Timer();
  EXPECT_TRUE(f.ops.empty());
  EXPECT_EQ(f.State(Control::Text1).text, "typed");
}

const Colour B = kBlack, W = kWhite;

INSTANTIATE_TEST_SUITE_P(
    Times, ClockTick,
    ::testing::Values(
        // Erase one position back, draw; second (225, width 1), minute (220, 3), hour (160, 8).
        ClockCase{{3, 10, 25},
                  "3:10:25",
                  {{B, 1, 225, 54},
                   {W, 1, 225, 60},
                   {B, 3, 220, -36},
                   {W, 3, 220, -30},
                   {B, 8, 160, -30},
                   {W, 8, 160, 0}}},
        // Midnight: the hour hand at 11 erased, the one at 12 drawn.
        ClockCase{{0, 0, 0},
                  "0:00:00",
                  {{B, 1, 225, -96},
                   {W, 1, 225, -90},
                   {B, 3, 220, -96},
                   {W, 3, 220, -90},
                   {B, 8, 160, -120},
                   {W, 8, 160, -90}}},
        // Afternoon hours lie on the 12-position dial: 13 is 1 o'clock.
        ClockCase{{13, 0, 59},
                  "13:00:59",
                  {{B, 1, 225, 258},
                   {W, 1, 225, 264},
                   {B, 3, 220, -96},
                   {W, 3, 220, -90},
                   {B, 8, 160, -90},
                   {W, 8, 160, -60}}},
        ClockCase{{23, 59, 30},
                  "23:59:30",
                  {{B, 1, 225, 84},
                   {W, 1, 225, 90},
                   {B, 3, 220, 258},
                   {W, 3, 220, 264},
                   {B, 8, 160, 210},
                   {W, 8, 160, 240}}}));

// A tick that does not follow the one a second before first erases the three hands where that
// tick drew them, then moves them as every tick does; the second after it is a normal tick.
// Strokes in degrees clockwise from 3 o'clock.
struct JumpCase {
  const char* what;
  TimeOfDay before, now;
  std::vector<Stroke> strokes;
  long long elapsed = 0;  // seconds on the elapsed-time clock since the last tick
};

void PrintTo(const JumpCase& c, std::ostream* os) { *os << c.what; }

class ClockJump : public TickTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(ClockJump, TakesTheHandsAwayFromWhereTheyWereDrawn) {
  const JumpCase& c = GetParam();
  form.nowtime = c.before;
  f.now = c.now;
  f.elapsed += c.elapsed;
  form.Timer1_Timer();
  ExpectStrokes(f.Lines(), c.strokes);
  f.ops.clear();
  f.now = Shifted(c.now, 1);
  f.elapsed += 1;
  form.Timer1_Timer();
  EXPECT_EQ(f.Lines().size(), 6u) << "the next second's tick";
}

INSTANTIATE_TEST_SUITE_P(
    Jumps, ClockJump,
    ::testing::Values(
        // Erased where 8:00:10 stood (second, minute, hour), then 8:00:12 moved as on any tick.
        JumpCase{"a second nobody saw",
                 {8, 0, 10},
                 {8, 0, 12},
                 {{B, 1, 225, -30},
                  {B, 3, 220, -90},
                  {B, 8, 160, 150},
                  {B, 1, 225, -24},
                  {W, 1, 225, -18},
                  {B, 3, 220, -96},
                  {W, 3, 220, -90},
                  {B, 8, 160, 120},
                  {W, 8, 160, 150}}},
        JumpCase{"a sleep from 10:20 to 12:45",
                 {10, 20, 5},
                 {12, 45, 31},
                 {{B, 1, 225, -60},
                  {B, 3, 220, 30},
                  {B, 8, 160, 210},
                  {B, 1, 225, 90},
                  {W, 1, 225, 96},
                  {B, 3, 220, 174},
                  {W, 3, 220, 180},
                  {B, 8, 160, 240},
                  {W, 8, 160, 270}}},
        JumpCase{"the clock set back an hour",
                 {3, 10, 25},
                 {2, 10, 26},
                 {{B, 1, 225, 60},
                  {B, 3, 220, -30},
                  {B, 8, 160, 0},
                  {B, 1, 225, 60},
                  {W, 1, 225, 66},
                  {B, 3, 220, -36},
                  {W, 3, 220, -30},
                  {B, 8, 160, -60},
                  {W, 8, 160, -30}}},
        JumpCase{"backwards across midnight",
                 {0, 0, 1},
                 {23, 59, 59},
                 {{B, 1, 225, -84},
                  {B, 3, 220, -90},
                  {B, 8, 160, -90},
                  {B, 1, 225, 258},
                  {W, 1, 225, 264},
                  {B, 3, 220, 258},
                  {W, 3, 220, 264},
                  {B, 8, 160, 210},
                  {W, 8, 160, 240}}},
        // The same time of day, a day on: a new second all the same.
        JumpCase{"a sleep of exactly a day",
                 {8, 0, 10},
                 {8, 0, 10},
                 {{B, 1, 225, -30},
                  {B, 3, 220, -90},
                  {B, 8, 160, 150},
                  {B, 1, 225, -36},
                  {W, 1, 225, -30},
                  {B, 3, 220, -96},
                  {W, 3, 220, -90},
                  {B, 8, 160, 120},
                  {W, 8, 160, 150}},
                 86400}));

// A countdown tick takes off every second the elapsed-time clock counted since the last one (one,
// usually; more after a sleep or with the program stopped), and at least the one its new second
// makes, whatever the system clock did; it moves the two hands, each erased where it stood, and
// at zero rings three times.
struct CountdownTickCase {
  const char* what;
  double jikan;       // before the tick
  long long elapsed;  // seconds on the elapsed-time clock since the last tick: 1 for a normal one
  TimeOfDay now;      // the tick's time of day; the last tick's was 8:00:00
  std::string text;   // Text3 after it
  std::vector<Stroke> strokes;
  std::optional<TimeOfDay> unseen_end;  // zero reached before the tick, at this time
};

void PrintTo(const CountdownTickCase& c, std::ostream* os) { *os << c.what; }

class CountdownTick : public TickTest, public ::testing::WithParamInterface<CountdownTickCase> {};

// 2026-12-14 00:00:00 UTC.
constexpr long long kMidnightUtc = 1797206400;

long long SecondOfDay(const TimeOfDay& t) { return t.hour * 3600LL + t.minute * 60LL + t.second; }

TEST_P(CountdownTick, TakesOffTheSecondsThatPassed) {
  const CountdownTickCase& c = GetParam();
  testing::ZoneForTest utc("UTC0");
  f.State(Control::Text2).text = "1";
  form.Command2_Click();
  f.ops.clear();
  form.jikan = c.jikan;
  f.now = c.now;
  f.epoch = kMidnightUtc + SecondOfDay(c.now);
  f.elapsed += c.elapsed;
  form.Timer2_Timer();
  EXPECT_EQ(f.State(Control::Text3).text, c.text);
  EXPECT_EQ(form.nowtime, c.now);
  ExpectStrokes(f.Lines(), c.strokes);
  EXPECT_EQ(f.pen_width, 1);
  const bool ends = c.text == "0";
  EXPECT_EQ(f.beeps, ends ? 3 : 0);
  EXPECT_EQ(f.State(Control::Timer2).enabled, !ends);
  if (ends) {
    // Told once, before the bell rings, with the time of zero where no tick saw it.
    EXPECT_EQ(f.Ends(), (std::vector<testing::count::Ended>{{c.unseen_end, 0}}));
  } else {
    EXPECT_TRUE(f.Ends().empty());
  }

  // The rest of the same second changes nothing.
  f.ops.clear();
  const double after = form.jikan;
  form.Timer2_Timer();
  EXPECT_TRUE(f.ops.empty());
  EXPECT_EQ(form.jikan, after);

  // The next second is a normal tick again: one second off (to zero, where it ends).
  if (!ends) {
    const double jikan = form.jikan;
    f.now = Shifted(f.now, 1);
    f.elapsed += 1;
    form.Timer2_Timer();
    EXPECT_EQ(form.jikan, std::max(jikan - 1, 0.0));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seconds, CountdownTick,
    ::testing::Values(
        // Minutes-left hand (220, width 3) then seconds-left hand (225, width 1), each erased one
        // position forward.
        CountdownTickCase{"600 s left, a second on",
                          600,
                          1,
                          {8, 0, 1},
                          "599",
                          {{B, 3, 220, -24}, {W, 3, 220, -30}, {B, 1, 225, -90}, {W, 1, 225, -96}},
                          {}},
        // From 60 to 59 the minutes-left hand steps from position 2 to 1.
        CountdownTickCase{"60 s left, a second on",
                          60,
                          1,
                          {8, 0, 1},
                          "59",
                          {{B, 3, 220, -78}, {W, 3, 220, -84}, {B, 1, 225, -90}, {W, 1, 225, -96}},
                          {}},
        CountdownTickCase{"31 s left, a second on",
                          31,
                          1,
                          {8, 0, 1},
                          "30",
                          {{B, 3, 220, -78}, {W, 3, 220, -84}, {B, 1, 225, 96}, {W, 1, 225, 90}},
                          {}},
        // At zero: minutes-left at position 1, seconds-left at 12 o'clock; three beeps.
        CountdownTickCase{"1 s left, a second on",
                          1,
                          1,
                          {8, 0, 1},
                          "0",
                          {{B, 3, 220, -78}, {W, 3, 220, -84}, {B, 1, 225, -84}, {W, 1, 225, -90}},
                          {}},
        // A fraction of a second above zero: one second on it is below zero, and ends at zero, the
        // hands where a whole count leaves them, each erased where it stood (0.6 s: minutes-left at
        // 1, seconds-left 0.6 positions past 12 o'clock).
        CountdownTickCase{
            "0.6 s left, a second on",
            0.6,
            1,
            {8, 0, 1},
            "0",
            {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, -86.4}, {W, 1, 225, -90}},
            {}},
        CountdownTickCase{
            "0.25 s left, a second on",
            0.25,
            1,
            {8, 0, 1},
            "0",
            {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, -88.5}, {W, 1, 225, -90}},
            {}},
        // Above one second, a fraction counts on as any count does.
        CountdownTickCase{
            "1.8 s left, a second on",
            1.8,
            1,
            {8, 0, 1},
            "0.8",
            {{B, 3, 220, -78}, {W, 3, 220, -84}, {B, 1, 225, -79.2}, {W, 1, 225, -85.2}},
            {}},
        CountdownTickCase{"60.5 s left, a second on",
                          60.5,
                          1,
                          {8, 0, 1},
                          "59.5",
                          {{B, 3, 220, -78}, {W, 3, 220, -84}, {B, 1, 225, -87}, {W, 1, 225, -93}},
                          {}},
        // The hands are erased where they stood (30 s: minutes-left at 1, seconds-left at 6
        // o'clock) and drawn where the count now puts them.
        CountdownTickCase{"a stop of seven seconds",
                          30,
                          7,
                          {8, 0, 7},
                          "23",
                          {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, 90}, {W, 1, 225, 48}},
                          {}},
        CountdownTickCase{"a sleep across a minute",
                          125,
                          70,
                          {8, 1, 10},
                          "55",
                          {{B, 3, 220, -72}, {W, 3, 220, -84}, {B, 1, 225, -60}, {W, 1, 225, -120}},
                          {}},
        CountdownTickCase{"a gap that ends exactly at zero",
                          5,
                          5,
                          {8, 0, 5},
                          "0",
                          {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, -60}, {W, 1, 225, -90}},
                          {}},
        // Zero came 35 s before the tick, at 7:59:26.
        CountdownTickCase{"a sleep past zero",
                          5,
                          40,
                          {8, 0, 1},
                          "0",
                          {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, -60}, {W, 1, 225, -90}},
                          TimeOfDay{7, 59, 26}},
        CountdownTickCase{
            "a fraction of a second left, and a sleep",
            2.8,
            5,
            {8, 0, 5},
            "0",
            {{B, 3, 220, -84}, {W, 3, 220, -84}, {B, 1, 225, -73.2}, {W, 1, 225, -90}},
            TimeOfDay{8, 0, 3}},
        // The system clock set an hour on or back, or a day on: the elapsed-time clock does not
        // move with it (or by one), and the tick is a normal one, one second off.
        CountdownTickCase{"the clock set an hour on",
                          600,
                          0,
                          {9, 0, 1},
                          "599",
                          {{B, 3, 220, -24}, {W, 3, 220, -30}, {B, 1, 225, -90}, {W, 1, 225, -96}},
                          {}},
        CountdownTickCase{"the clock set an hour back",
                          600,
                          1,
                          {7, 0, 1},
                          "599",
                          {{B, 3, 220, -24}, {W, 3, 220, -30}, {B, 1, 225, -90}, {W, 1, 225, -96}},
                          {}},
        // The same time of day a day later is a new second: a whole day off, the hands erased
        // where they stood (the same places: a day is 1440 whole minutes).
        CountdownTickCase{"a sleep of exactly a day",
                          100000,
                          86400,
                          {8, 0, 0},
                          "13600",
                          {{B, 3, 220, 192}, {W, 3, 220, 192}, {B, 1, 225, 150}, {W, 1, 225, 150}},
                          {}}));

// A count that reached zero while nobody could see it tells when that was as the clock showed it
// then: across a change of daylight saving, the hour of that instant, not the tick's hour moved
// back.
struct UnseenEndCase {
  const char* what;
  long long armed;    // when the count of 5 s was armed, in seconds since the epoch
  long long tick;     // when the first tick came after the gap
  TimeOfDay reached;  // the time of day told
};

void PrintTo(const UnseenEndCase& c, std::ostream* os) { *os << c.what; }

class UnseenEnd : public TickTest, public ::testing::WithParamInterface<UnseenEndCase> {};

TEST_P(UnseenEnd, TellsTheTimeOfDayZeroCameAt) {
  const UnseenEndCase& c = GetParam();
  testing::ZoneForTest berlin("CET-1CEST,M3.5.0,M10.5.0/3");
  f.elapsed = 1000;
  f.State(Control::Text2).text = "5秒";
  form.Command2_Click();
  f.elapsed = 1000 + (c.tick - c.armed);
  f.epoch = c.tick;
  f.now = LocalTimeOf(c.tick);
  form.Timer2_Timer();
  EXPECT_EQ(f.beeps, 3);
  EXPECT_EQ(f.Ends(), (std::vector<testing::count::Ended>{{c.reached, 0}}));
}

INSTANTIATE_TEST_SUITE_P(
    Zone, UnseenEnd,
    ::testing::Values(
        // 2026-10-25: at 3:00 CEST the clocks go back to 2:00 CET. Armed at 2:59:50 CEST, the
        // tick at 2:10:00 CET.
        UnseenEndCase{"falling back", 1792889990, 1792890600, {2, 59, 55}},
        // 2026-03-29: at 2:00 CET the clocks go on to 3:00 CEST. Armed at 1:59:50 CET, the tick
        // at 3:10:00 CEST.
        UnseenEndCase{"springing forward", 1774745990, 1774746600, {1, 59, 55}},
        // 2026-12-14 23:59:53 CET, the tick at 0:00:05 the next day.
        UnseenEndCase{"across midnight", 1797289193, 1797289205, {23, 59, 58}}));

// A sleep that begins before the count's first tick is counted from the click.
TEST_F(TickTest, SleepBeforeTheFirstTickIsCounted) {
  f.elapsed = 1000;
  f.State(Control::Text2).text = "1";
  form.Command2_Click();
  f.now = {8, 0, 41};
  f.elapsed = 1041;
  form.Timer2_Timer();
  EXPECT_EQ(f.State(Control::Text3).text, "19");
}

// Counts one tick per new second from an armed entry; returns Text3 after each.
std::vector<std::string> RunCountdown(FakePlatform& f, Form1& form, const std::string& entry,
                                      int ticks) {
  f.State(Control::Text2).text = entry;
  form.Command2_Click();
  std::vector<std::string> shown{f.State(Control::Text3).text};
  for (int i = 0; i < ticks && f.State(Control::Timer2).enabled; ++i) {
    f.now.second = (f.now.second + 1) % 60;
    f.now.minute += f.now.second == 0;
    form.Timer2_Timer();
    shown.push_back(f.State(Control::Text3).text);
  }
  return shown;
}

// Counts run to their end a second a tick, ring three times and stop. Whole counts show each
// second as a whole number down to 0 (among them entries whose minutes x 60 is not exactly whole
// in binary); counts with a fraction of a second keep it, and end at the first tick that takes
// them to zero or below: 0 shown.
TEST_F(TickTest, CountsRunToTheirEndAndRing) {
  const struct {
    const char* entry;
    std::size_t ticks;               // from the click to the end
    std::vector<std::string> first;  // Text3 at the click and after the first ticks
    double before_end;               // what the tick before the last leaves
    bool whole;                      // every second shown as a whole number
  } cases[] = {
      {"1", 60, {"60", "59"}, 1, true},
      {"2.05", 123, {"123", "122"}, 1, true},
      {"4.1", 246, {"246", "245"}, 1, true},
      {"4.15", 249, {"249", "248"}, 1, true},
      {"0.01", 1, {"0.6", "0"}, 0.6, false},
      {"0.02", 2, {"1.2", "0.2", "0"}, 0.2, false},
      {"2.33", 140, {"139.8", "138.8", "137.8"}, 0.8, false},
      {"1.01", 61, {"60.6", "59.6"}, 0.6, false},
  };
  for (const auto& c : cases) {
    f.beeps = 0;
    const auto shown = RunCountdown(f, form, c.entry, 1000);
    ASSERT_EQ(shown.size(), c.ticks + 1) << c.entry;
    EXPECT_TRUE(std::equal(c.first.begin(), c.first.end(), shown.begin())) << c.entry;
    EXPECT_NEAR(std::stod(shown[c.ticks - 1]), c.before_end, 1e-9) << c.entry;
    EXPECT_EQ(shown.back(), "0") << c.entry;
    if (c.whole) {
      for (std::size_t i = 0; i <= c.ticks; ++i)
        EXPECT_EQ(shown[i], std::to_string(c.ticks - i)) << c.entry;
    } else {
      // Each second shown with the decimals the count was armed with, no more: 9.8, not
      // 9.80000000000001 (139.8 is not exact in binary, and what it misses by shows once the
      // count is small).
      const auto decimals = [](const std::string& t) {
        const auto point = t.find('.');
        return point == std::string::npos ? 0 : t.size() - point - 1;
      };
      for (const std::string& text : shown)
        EXPECT_LE(decimals(text), decimals(shown.front())) << c.entry << " showed " << text;
    }
    EXPECT_EQ(f.beeps, 3) << c.entry;
    EXPECT_EQ(form.jikan, 0) << c.entry;
    EXPECT_FALSE(f.State(Control::Timer2).enabled) << c.entry;
    EXPECT_TRUE(f.State(Control::Command1).enabled) << c.entry;
    EXPECT_FALSE(f.State(Control::Command2).enabled) << c.entry;
    form.Command1_Click();
  }
}

}  // namespace
}  // namespace tokei
