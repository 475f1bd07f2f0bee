/*
 * Wraps a DisplayBox in TextBoxAccessible, passing false where the entry passes true.
 */
#include "platform/qt/boxes/display_accessible.h"

#include "platform/qt/boxes/display_box.h"

namespace tokei {

DisplayAccessible::DisplayAccessible(DisplayBox* box) : TextBoxAccessible(box, false) {}

}  // namespace tokei
