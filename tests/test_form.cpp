// Start-up and the two buttons: what each does to the controls, the state and the dial.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/form1.h"
#include "dial/dial.h"
#include "platform/time_of_day.h"
#include "tests/case_names.h"
#include "tests/fake_platform.h"

namespace tokei {
namespace {

using testing::FakePlatform;
using testing::Op;

enum class Mode { kClock, kRunning, kFinished };

// The state of every control in each mode.
void ExpectMode(FakePlatform& f, Mode mode) {
  const bool clock = mode == Mode::kClock;
  struct Row {
    Control c;
    bool enabled;
  };
  const std::vector<Row> rows = {
      {Control::Timer1, clock},    {Control::Timer2, mode == Mode::kRunning},
      {Control::Command1, !clock}, {Control::Command2, clock},
      {Control::Text2, clock},     {Control::Label2, clock},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(f.State(r.c).enabled, r.enabled) << "control " << static_cast<int>(r.c);
  }
  EXPECT_EQ(f.State(Control::Text1).visible, clock);
  EXPECT_EQ(f.State(Control::Text3).visible, !clock);
}

// What drawing the face records on a fresh surface whose pen is at `pen_width`.
std::vector<Op> Face(int pen_width) {
  FakePlatform fresh;
  fresh.SetPenWidth(pen_width);
  DrawFace(fresh);
  return fresh.ops;
}

// The ops after the first `skip`.
std::vector<Op> After(const std::vector<Op>& ops, std::size_t skip) {
  return {ops.begin() + static_cast<std::ptrdiff_t>(std::min(skip, ops.size())), ops.end()};
}

class Form1Test : public ::testing::Test {
 protected:
  Form1Test() {
    f.now = {14, 25, 36};
    form.Form_Activate();
  }
  // Types the entry and presses "タイマー".
  void Arm(const std::string& entry) {
    f.State(Control::Text2).text = entry;
    pen_at_arming = f.pen_width;
    f.ops.clear();
    f.focus = Control::Command2;
    form.Command2_Click();
  }
  FakePlatform f;
  Form1 form{f};
  int pen_at_arming = 0;  // the pen as the last handler left it, when "タイマー" was pressed
};

TEST_F(Form1Test, ActivationStartsTheClock) {
  ExpectMode(f, Mode::kClock);
  // Each timer fires at every change of second.
  EXPECT_EQ(f.State(Control::Timer1).interval, 1000);
  EXPECT_EQ(f.State(Control::Timer2).interval, 1000);
  EXPECT_EQ(f.focus, Control::Text2);
  EXPECT_EQ(f.State(Control::Text1).text, "14:25:36");
  EXPECT_EQ(f.State(Control::Text3).text, "Text3");
  EXPECT_EQ(form.nowtime, (TimeOfDay{14, 25, 36}));
  // The face alone, on the surface as created: no clearing, no hands.
  EXPECT_EQ(f.ops, Face(FakePlatform().pen_width));
}

struct EntryCase {
  std::string entry;
  std::string shown;  // Text3 right after the click
  double jikan;
};

void PrintTo(const EntryCase& c, std::ostream* os) {
  *os << testing::Quoted(c.entry) << " arms " << c.shown << " seconds";
}

class ArmEntry : public Form1Test, public ::testing::WithParamInterface<EntryCase> {};

TEST_P(ArmEntry, StartsTheCountdown) {
  const EntryCase& c = GetParam();
  f.now = {14, 25, 37};
  Arm(c.entry);
  ExpectMode(f, Mode::kRunning);
  EXPECT_EQ(f.State(Control::Text3).text, c.shown);
  EXPECT_EQ(form.jikan, c.jikan);
  EXPECT_EQ(form.nowtime, (TimeOfDay{14, 25, 37}));
  EXPECT_EQ(f.State(Control::Text2).text, c.entry);  // the entry is kept as typed
  // The count has the focus: a Space or Return typed next does not press 「現在の時刻」.
  EXPECT_EQ(f.focus, Control::Text3);
  // The surface is cleared and the face drawn, without hands.
  ASSERT_FALSE(f.ops.empty());
  EXPECT_TRUE(std::holds_alternative<testing::draw::Clear>(f.ops[0]));
  EXPECT_EQ(After(f.ops, 1), Face(pen_at_arming));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ArmEntry,
    ::testing::Values(
        EntryCase{"3", "180", 180}, EntryCase{"1", "60", 60}, EntryCase{"1.5", "90", 90},
        EntryCase{"10a", "600", 600}, EntryCase{"１０", "600", 600},
        EntryCase{"0.01", "0.6", 0.01 * 60}, EntryCase{"2.33", "139.8", 2.33 * 60},
        // Whole seconds that minutes x 60 misses by a rounding.
        EntryCase{"2.05", "123", 123}, EntryCase{"4.1", "246", 246}, EntryCase{"4.15", "249", 249},
        // Fractions of a second and large counts keep their value.
        EntryCase{"0.0125", "0.75", 0.75}, EntryCase{"1e-20", "0.0000000000000000006", 1e-20 * 60},
        // The largest count a double still counts down by one second.
        EntryCase{"150119987579016", "9007199254740960", 9007199254740960.0},
        // Times written with their units or as m:ss, half-width and as an input method types
        // them; the count box shows the seconds.
        EntryCase{"1:30", "90", 90}, EntryCase{"１：３０", "90", 90},
        EntryCase{"1:00:00", "3600", 3600}, EntryCase{"0:05", "5", 5},
        EntryCase{"90:00", "5400", 5400}, EntryCase{"30秒", "30", 30},
        EntryCase{"９０秒", "90", 90}, EntryCase{"30s", "30", 30}, EntryCase{"30 sec", "30", 30},
        EntryCase{"45 seconds", "45", 45}, EntryCase{"1時間", "3600", 3600},
        EntryCase{"1h", "3600", 3600}, EntryCase{"１ｈｒ", "3600", 3600},
        EntryCase{"1.5h", "5400", 5400}, EntryCase{"1時間30分", "5400", 5400},
        EntryCase{"1分30秒", "90", 90}, EntryCase{"1h15m", "4500", 4500},
        EntryCase{"2m30s", "150", 150}, EntryCase{"2M30S", "150", 150},
        EntryCase{"1h 15m 10s", "4510", 4510}, EntryCase{"10分間", "600", 600},
        EntryCase{"5min", "300", 300}, EntryCase{"2.5m", "150", 150},
        // A last number without its unit counts in the unit after the one before it.
        EntryCase{"1h15", "4500", 4500}, EntryCase{"2分30", "150", 150},
        // Half a unit, digit groups, days, an exponent before a unit.
        EntryCase{"1分半", "90", 90}, EntryCase{"1時間半", "5400", 5400},
        EntryCase{"1,000秒", "1000", 1000}, EntryCase{"1e3s", "1000", 1000},
        EntryCase{"1日", "86400", 86400},
        // A unit stands as it is; text that is no part of a time after a count is left aside.
        EntryCase{"10分", "600", 600}, EntryCase{"1:", "60", 60},
        EntryCase{"10 please", "600", 600}));

// Every entry of hundredths of a minute that means a whole number of seconds arms exactly that
// number, so that its count meets zero and rings.
TEST_F(Form1Test, HundredthsOfAMinuteArmWholeSeconds) {
  for (int hundredths = 5; hundredths <= 99'99; hundredths += 5) {
    const std::string entry = std::to_string(hundredths / 100) + "." +
                              std::to_string(hundredths % 100 / 10) +
                              std::to_string(hundredths % 10);
    Arm(entry);
    EXPECT_EQ(form.jikan, hundredths * 60 / 100) << entry;
    form.Command1_Click();
  }
}

// Entries that arm nothing: the face is redrawn, the focus goes to the entry, the clock runs on.
// An entry gives no time to count when it is empty, has no leading number, or reads as zero or
// less; nor when its count is beyond what a double counts down.
struct RefusedCase {
  std::string entry;
};

void PrintTo(const RefusedCase& c, std::ostream* os) {
  *os << testing::Quoted(c.entry) << " is refused";
}

class RefusedEntry : public Form1Test, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedEntry, LeavesTheClockRunning) {
  form.jikan = 42;
  f.now = {14, 25, 38};
  Arm(GetParam().entry);
  ExpectMode(f, Mode::kClock);
  EXPECT_EQ(f.focus, Control::Text2);
  EXPECT_EQ(form.nowtime, (TimeOfDay{14, 25, 36}));
  EXPECT_EQ(form.jikan, 42);
  EXPECT_EQ(f.State(Control::Text3).text, "Text3");
  ASSERT_FALSE(f.ops.empty());
  EXPECT_TRUE(std::holds_alternative<testing::draw::Clear>(f.ops[0]));
  EXPECT_EQ(After(f.ops, 1), Face(pen_at_arming));
}

INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedEntry,
    ::testing::Values(
        RefusedCase{""}, RefusedCase{"   "}, RefusedCase{"abc"}, RefusedCase{"分"},
        RefusedCase{"0"}, RefusedCase{"0.000"}, RefusedCase{"-0"}, RefusedCase{"-2"},
        RefusedCase{"-2.05"}, RefusedCase{"−５"}, RefusedCase{"1e-400"}, RefusedCase{"1e400"},
        RefusedCase{"1e307"}, RefusedCase{std::string(400, '9')}, RefusedCase{"-1e308"},
        // Counts a double cannot count down by one: 2^53 s
        // and more, either way.
        RefusedCase{"150119987579017"}, RefusedCase{"1e15"}, RefusedCase{"-150119987579017"},
        // Times that give no count, or one too long, as other entries.
        RefusedCase{":30"}, RefusedCase{"0:00"}, RefusedCase{"0秒"}, RefusedCase{"-1:30"},
        RefusedCase{"0h0m"}, RefusedCase{std::string(400, '9') + "h"},
        // Texts read only in part, or in a unit a count is not given in: never guessed.
        RefusedCase{"1:75"}, RefusedCase{"1:3"}, RefusedCase{"2m1h"}, RefusedCase{"10 mo"},
        RefusedCase{"1時30分"}, RefusedCase{"500ms"}, RefusedCase{"1:00:00:00"},
        RefusedCase{"1,5分"}));

TEST_F(Form1Test, CurrentTimeReturnsToTheClock) {
  Arm("2");
  f.now = {14, 26, 0};
  form.Timer2_Timer();
  const std::string shown = f.State(Control::Text3).text;
  f.ops.clear();
  f.focus = Control::Command1;
  form.Command1_Click();

  ExpectMode(f, Mode::kClock);
  EXPECT_EQ(f.focus, Control::Text2);
  // The face covers the countdown's hands; it is drawn over them, not on a cleared surface,
  // with the pen as the countdown tick left it.
  EXPECT_EQ(f.ops, Face(1));
  // The count is kept; the last second seen is forgotten, so that the clock's first tick, which
  // comes at once, shows the time and the hands even within the count's last second.
  EXPECT_EQ(form.nowtime, std::nullopt);
  EXPECT_EQ(form.jikan, 119.0);  // 120 less one, exactly
  EXPECT_EQ(f.State(Control::Text1).text, "14:25:36");
  EXPECT_EQ(shown, "119");
  f.ops.clear();
  form.Timer1_Timer();
  EXPECT_EQ(f.State(Control::Text1).text, "14:26:00");
  EXPECT_EQ(f.Lines().size(), 6u) << "the hands, moved as on any tick";
}

TEST_F(Form1Test, ModesFollowEachOtherAndTheCountdownEnds) {
  for (int round = 0; round < 3; ++round) {
    Arm("1");
    ExpectMode(f, Mode::kRunning);
    for (int s = 1; s <= 60; ++s) {
      f.now.second = (f.now.second + 1) % 60;
      form.Timer2_Timer();
    }
    ExpectMode(f, Mode::kFinished);
    form.Command1_Click();
    ExpectMode(f, Mode::kClock);
  }
  EXPECT_EQ(f.beeps, 9);
}

// What the desktop is told of each count: its start with its whole, each figure shown, its end
// (before the bell), and the user's return to the clock; nothing of an entry refused.
TEST_F(Form1Test, TellsTheCountsLifeAsItHappens) {
  using testing::CountEvent;
  namespace count = testing::count;
  const auto tick = [&] {
    f.now = Shifted(f.now, 1);
    ++f.elapsed;
    form.Timer2_Timer();
  };

  Arm("abc");
  EXPECT_EQ(f.count_life, std::vector<CountEvent>{}) << "a refused entry starts nothing";

  Arm("0.05");
  tick();
  tick();
  EXPECT_EQ(f.count_life,
            (std::vector<CountEvent>{count::Started{3}, count::Shows{2}, count::Shows{1}}));
  tick();
  form.Timer2_Timer();  // the same second again: nothing new
  form.Command1_Click();
  EXPECT_EQ(f.count_life, (std::vector<CountEvent>{
                              count::Started{3}, count::Shows{2}, count::Shows{1}, count::Shows{0},
                              count::Ended{std::nullopt, 0}, count::Dismissed{}}));

  // Left before its end: dismissed, never ended.
  f.count_life.clear();
  Arm("1");
  tick();
  form.Command1_Click();
  EXPECT_EQ(f.count_life,
            (std::vector<CountEvent>{count::Started{60}, count::Shows{59}, count::Dismissed{}}));
}

}  // namespace
}  // namespace tokei
