// The minutes entry: a line edit in the look the window's boxes share. Its box is narrow (two
// half-width digits), so it keeps what matters in view: while it is not being edited it shows
// the start of its text, where the number that counts is, and its tooltip gives the whole entry.
// Its accessible description says what to type. The text sits at the bottom of the box so that
// an input method's underline of the text being composed shows inside it.
#pragma once

#include "platform/qt/boxes/text_box.h"

namespace tokei {

class EntryBox : public TextBox {
  Q_OBJECT

 public:
  explicit EntryBox(QWidget* parent = nullptr);

  static constexpr int kMaxLength = 512;     // characters the entry takes
  static constexpr int kToolTipLength = 40;  // characters of it its tooltip shows
  // The tooltip for an entry: the text, shortened, shown as it is typed.
  static QString ToolTipOf(const QString& text);

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void ShowStart();

  // Where the caret and the other end of the selection were when the window lost focus (the
  // same place when nothing was selected), or -1.
  int resume_at_ = -1;
  int resume_anchor_ = -1;
};

}  // namespace tokei
