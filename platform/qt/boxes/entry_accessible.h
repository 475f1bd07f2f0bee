// The minutes entry as assistive technology meets it: an editable text, with the line edit's
// caret and selection, edited as typing would edit it.
#pragma once

#include "platform/qt/boxes/text_box_accessible.h"

namespace tokei {

class EntryBox;

class EntryAccessible : public TextBoxAccessible, public QAccessibleEditableTextInterface {
 public:
  explicit EntryAccessible(EntryBox* box);

  void* interface_cast(QAccessible::InterfaceType t) override;

  // Text: the caret and the selection
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;

  // Editable text
  void deleteText(int start, int end) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start, int end, const QString& text) override;
};

}  // namespace tokei
