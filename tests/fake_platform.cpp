/*
 * Sets up the fake's controls as the window creates them, and reads back what the tests check. The
 * recorded strokes and count ends are each filtered from the full log, in order. Each count event
 * also gets a readable line for test names and failure messages.
 */
#include "tests/fake_platform.h"

namespace tokei::testing {

// The controls as the window creates them.
FakePlatform::FakePlatform() {
  State(Control::Command1).enabled = false;
  State(Control::Text1).text = "Text1";
  State(Control::Text3).text = "Text3";
  State(Control::Timer1).interval = 0;
  State(Control::Timer2).interval = 200;
}

std::vector<draw::Line> FakePlatform::Lines() const {
  std::vector<draw::Line> lines;
  for (const Op& op : ops) {
    if (const auto* line = std::get_if<draw::Line>(&op)) lines.push_back(*line);
  }
  return lines;
}

std::vector<count::Ended> FakePlatform::Ends() const {
  std::vector<count::Ended> ends;
  for (const CountEvent& event : count_life) {
    if (const auto* end = std::get_if<count::Ended>(&event)) ends.push_back(*end);
  }
  return ends;
}

void PrintTo(const CountEvent& event, std::ostream* os) {
  struct Printer {
    std::ostream* os;
    void operator()(const count::Started& e) const { *os << "started " << e.seconds; }
    void operator()(const count::Shows& e) const { *os << "shows " << e.seconds; }
    void operator()(const count::Ended& e) const {
      *os << "ended";
      // Fields print unpadded: a zero missed at 0:05:03 reads "unseen at 0:5:3".
      if (e.unseen_zero) {
        *os << " unseen at " << e.unseen_zero->hour << ":" << e.unseen_zero->minute << ":"
            << e.unseen_zero->second;
      }
      *os << " after " << e.beeps_before << " beeps";
    }
    void operator()(const count::Dismissed&) const { *os << "dismissed"; }
  };
  // std::visit calls the Printer overload for the alternative the event holds, so every CountEvent
  // alternative needs an overload or this does not compile.
  std::visit(Printer{os}, event);
}

}  // namespace tokei::testing
