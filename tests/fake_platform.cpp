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

std::vector<Op> FakePlatform::Lines() const {
  std::vector<Op> lines;
  for (const Op& op : ops) {
    if (op.kind == Op::kLine) lines.push_back(op);
  }
  return lines;
}

}  // namespace tokei::testing
