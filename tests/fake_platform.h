// A Platform that records what the logic does to it: every surface call in order, the state of
// each control and timer, the beeps, and a clock the test sets.
#pragma once

#include <array>
#include <optional>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace tokei::testing {

// What the logic draws, as the fake records it: each shape with the pen width it was drawn with.
namespace draw {
struct Clear {
  bool operator==(const Clear&) const = default;
};
struct Disc {
  double cx, cy, r;
  Colour outline, fill;
  int width;
  bool operator==(const Disc&) const = default;
};
struct Line {
  double x1, y1, x2, y2;
  Colour colour;
  int width;
  bool operator==(const Line&) const = default;
};
}  // namespace draw
using Op = std::variant<draw::Clear, draw::Disc, draw::Line>;

// What the logic tells of a count's life, as the fake records it.
namespace count {
struct Started {
  double seconds;
  bool operator==(const Started&) const = default;
};
struct Shows {
  double seconds;
  bool operator==(const Shows&) const = default;
};
struct Ended {
  std::optional<TimeOfDay> unseen_zero;
  int beeps_before;  // how many beeps had rung when it was told
  bool operator==(const Ended&) const = default;
};
struct Dismissed {
  bool operator==(const Dismissed&) const = default;
};
}  // namespace count
using CountEvent = std::variant<count::Started, count::Shows, count::Ended, count::Dismissed>;
void PrintTo(const CountEvent& event, std::ostream* os);

struct ControlState {
  bool enabled = true;
  bool visible = true;
  std::string text;
  int interval = 0;
};

class FakePlatform : public Platform {
 public:
  FakePlatform();

  void ClearCanvas() override { ops.push_back(draw::Clear{}); }
  void SetPenWidth(int w) override { pen_width = w; }
  void DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) override {
    ops.push_back(draw::Disc{cx, cy, r, outline, fill, pen_width});
  }
  void DrawLine(double x1, double y1, double x2, double y2, Colour colour) override {
    ops.push_back(draw::Line{x1, y1, x2, y2, colour, pen_width});
  }
  void SetEnabled(Control c, bool on) override { State(c).enabled = on; }
  void SetVisible(Control box, bool on) override { State(box).visible = on; }
  void SetText(Control box, const std::string& text) override { State(box).text = text; }
  std::string GetText(Control box) override { return State(box).text; }
  void GiveFocus(Control box) override { focus = box; }
  void SetInterval(Control timer, int ms) override { State(timer).interval = ms; }
  TimeOfDay CurrentTime() override { return now; }
  long long ElapsedSeconds() override { return elapsed; }
  long long SecondsSinceEpoch() override { return epoch; }
  void Beep() override { ++beeps; }
  void CountStarted(double seconds) override { count_life.push_back(count::Started{seconds}); }
  void CountShows(double seconds) override { count_life.push_back(count::Shows{seconds}); }
  void CountEnded(const std::optional<TimeOfDay>& unseen_zero) override {
    count_life.push_back(count::Ended{unseen_zero, beeps});
  }
  void CountDismissed() override { count_life.push_back(count::Dismissed{}); }

  ControlState& State(Control c) { return controls[static_cast<std::size_t>(c)]; }

  // Only the strokes (lines), in order.
  std::vector<draw::Line> Lines() const;

  std::vector<Op> ops;
  std::array<ControlState, kControlCount> controls;
  int pen_width = 1;
  Control focus = Control::Text1;
  TimeOfDay now;
  long long elapsed = 0;  // the elapsed-time clock; tests move it with `now`, or alone
  long long epoch = 0;    // the system clock's seconds since the epoch; tests that read it set it
  int beeps = 0;
  // What the logic told of the count's life, in order.
  std::vector<CountEvent> count_life;
  // Only the ends told.
  std::vector<count::Ended> Ends() const;
};

}  // namespace tokei::testing
