#include "platform/qt/entry_box.h"

#include <QEvent>
#include <QFocusEvent>

namespace tokei {

EntryBox::EntryBox(QWidget* parent) : TextBox(parent) {
  // Its text is the user's, set by typing: the line edit holds and draws it all the time.
  SetGlyphDrawing(false);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
    setToolTip(text);
    setAccessibleDescription(text);
  });
}

// A line edit scrolls its text so that the caret stays in view; with the caret at the start, the
// start is what shows.
void EntryBox::ShowStart() { setCursorPosition(0); }

void EntryBox::focusOutEvent(QFocusEvent* event) {
  // A context menu or the like is still part of editing.
  if (event->reason() != Qt::PopupFocusReason) {
    // Leaving for another window only pauses the editing: the caret goes back where it was.
    resume_at_ = event->reason() == Qt::ActiveWindowFocusReason ? cursorPosition() : -1;
    ShowStart();
  }
  TextBox::focusOutEvent(event);
}

void EntryBox::focusInEvent(QFocusEvent* event) {
  TextBox::focusInEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason && resume_at_ >= 0) {
    setCursorPosition(resume_at_);
  }
  resume_at_ = -1;
}

void EntryBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) ShowStart();
  TextBox::changeEvent(event);
}

}  // namespace tokei
