/*
 * Lets assistive technology read and edit the entry box through the line edit itself. Cursor and
 * selection calls map straight onto it, with index 0 as the only selection. Delete, insert and
 * replace all end in replaceText.
 */
#include "platform/qt/boxes/entry_accessible.h"

#include <algorithm>

#include "platform/qt/boxes/entry_box.h"

namespace tokei {

EntryAccessible::EntryAccessible(EntryBox* box) : TextBoxAccessible(box, true) {}

// Only the entry offers the editable-text interface; every other type is left to the base.
void* EntryAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::EditableTextInterface) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return TextBoxAccessible::interface_cast(t);
}

int EntryAccessible::cursorPosition() const { return Box()->cursorPosition(); }

void EntryAccessible::setCursorPosition(int position) { Box()->setCursorPosition(position); }

void EntryAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  // Any other index, or no selection, reports the empty range 0 to 0.
  if (index != 0 || selectionCount() == 0) return;
  *start = static_cast<int>(Box()->selectionStart());
  *end = static_cast<int>(Box()->selectionEnd());
}

int EntryAccessible::selectionCount() const { return Box()->hasSelectedText() ? 1 : 0; }

void EntryAccessible::addSelection(int start, int end) { setSelection(0, start, end); }

void EntryAccessible::removeSelection(int index) {
  if (index == 0) Box()->deselect();
}

void EntryAccessible::setSelection(int index, int start, int end) {
  // The line edit takes a start and a length: start 2 and end 5 select 3 characters.
  if (index == 0) Box()->setSelection(start, end - start);
}

void EntryAccessible::deleteText(int start, int end) { replaceText(start, end, QString()); }

void EntryAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

// As typing would: through the line edit, its undo history and its signals.
void EntryAccessible::replaceText(int start, int end, const QString& text) {
  const int count = characterCount();
  start = std::clamp(start, 0, count);
  // Offsets are clamped to the text: with 4 characters, start -1 and end 9 become 0 and 4, and an
  // end before the start becomes the start.
  end = std::clamp(end, start, count);
  Box()->setSelection(start, end - start);
  // Inserting over the selection replaces it, so an empty text just deletes the range.
  Box()->insert(text);
}

}  // namespace tokei
