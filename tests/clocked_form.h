// The real window with a clock the test sets, for driving the program's own handlers on it.
#pragma once

#include "platform/qt/window/qt_form.h"

namespace tokei::testing {

class ClockedForm : public QtForm {
  Q_OBJECT

 public:
  TimeOfDay now{0, 0, 0};
  TimeOfDay CurrentTime() override { return now; }
};

}  // namespace tokei::testing
