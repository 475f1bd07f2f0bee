#include "platform/qt/boxes/display_accessible.h"

#include "platform/qt/boxes/display_box.h"

namespace tokei {

DisplayAccessible::DisplayAccessible(DisplayBox* box) : BoxAccessible(box) {}

QAccessible::State DisplayAccessible::state() const {
  QAccessible::State s = BoxAccessible::state();
  s.editable = false;
  s.readOnly = true;
  return s;
}

}  // namespace tokei
