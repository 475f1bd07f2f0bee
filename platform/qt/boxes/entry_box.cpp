#include "platform/qt/boxes/entry_box.h"

#include <QEvent>
#include <QFocusEvent>

namespace tokei {

EntryBox::EntryBox(QWidget* parent) : TextBox(parent) {
  // Room for any number a person could mean (a double has at most 309 digits before its point)
  // with blanks and words around it; a longer paste is cut, and a number that long is refused
  // either way.
  setMaxLength(kMaxLength);
  // What to type, for whoever cannot see the box; its text is read as the entry's value.
  // What a count may be typed as, and that nothing else starts one.
  setAccessibleDescription(
      QStringLiteral("分数を数字で、または 1:30、90秒、1時間30分、1分半 のように時間を入力し、"
                     "Enter キーでタイマーを開始します。ほかの書き方では開始しません"));
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& text) { setToolTip(ToolTipOf(text)); });
}

// The entry as plain text (a tooltip would show text that looks like HTML as HTML), its first
// characters only, so that a long entry does not make a tooltip as wide as the screen.
QString EntryBox::ToolTipOf(const QString& text) {
  if (text.isEmpty()) return QString();
  QString shown = text.left(kToolTipLength);
  if (shown.size() < text.size()) {
    if (shown.back().isHighSurrogate()) shown.chop(1);  // never half a character
    shown += QChar(0x2026);                             // …
  }
  return QStringLiteral("<p style='white-space:pre'>") + shown.toHtmlEscaped() +
         QStringLiteral("</p>");
}

// A line edit scrolls its text so that the caret stays in view; with the caret at the start, the
// start is what shows.
void EntryBox::ShowStart() { setCursorPosition(0); }

void EntryBox::focusOutEvent(QFocusEvent* event) {
  // A context menu or the like is still part of editing.
  if (event->reason() != Qt::PopupFocusReason) {
    // Leaving for another window only pauses the editing: the caret, and what was selected
    // (the entry the program handed back, for the next number to replace), come back.
    resume_at_ = resume_anchor_ = -1;
    if (event->reason() == Qt::ActiveWindowFocusReason) {
      resume_at_ = resume_anchor_ = cursorPosition();
      if (hasSelectedText()) {
        resume_anchor_ = resume_at_ == selectionStart() ? selectionEnd() : selectionStart();
      }
    }
    ShowStart();
  }
  TextBox::focusOutEvent(event);
}

void EntryBox::focusInEvent(QFocusEvent* event) {
  TextBox::focusInEvent(event);
  if (event->reason() == Qt::ActiveWindowFocusReason && resume_at_ >= 0) {
    if (resume_anchor_ == resume_at_) {
      setCursorPosition(resume_at_);
    } else {
      setSelection(resume_anchor_, resume_at_ - resume_anchor_);
    }
  }
  resume_at_ = resume_anchor_ = -1;
}

void EntryBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::EnabledChange && !isEnabled()) ShowStart();
  TextBox::changeEvent(event);
}

}  // namespace tokei
