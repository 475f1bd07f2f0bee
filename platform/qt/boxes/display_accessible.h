// A display box as assistive technology meets it: a text that is not editable, read-only, its
// caret at the start and nothing selected (Qt's own interface reported the time and count boxes
// as editable, and Orca then read a focused one's new text every second, as if it were
// completing what the user typed). A screen reader reads it, name and whole value, when the focus
// arrives and when asked (where am I, flat review); its changes go unannounced
// (accessibility_setup.h).
#pragma once

#include "platform/qt/boxes/text_box_accessible.h"

namespace tokei {

class DisplayBox;

class DisplayAccessible : public TextBoxAccessible {
 public:
  explicit DisplayAccessible(DisplayBox* box);

  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
};

}  // namespace tokei
