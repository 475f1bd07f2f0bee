// The text boxes as assistive technology meets them.
//
// Qt's own line-edit interface (Qt 6.4 and 6.8) gives every box's text attributes over empty
// ranges, and Orca 43 reads such a line one character short ("23:52:3", "0.0" for 0.05); and
// it reports the time and count boxes as editable, so that Orca read a focused one's new text
// every second, as if it were completing what the user typed. Here each box's text is one run
// of attributes, and:
//  - the minutes entry is an editable text, with the line edit's caret, selection and editing;
//  - the time and count boxes are texts that are not editable: read-only, the caret at the
//    start, nothing selected, and their changes (text, caret, selection: what the line edit
//    reports as its text is set) not passed on. A screen reader reads such a box, name and whole
//    value, when the focus arrives and when asked (where am I, flat review), and leaves it alone
//    as it changes: a change passed on at the moment the focus arrived made Orca take the box
//    for the focus unannounced, and say nothing.
// The changes are held back by an update handler laid over Qt's (QAccessible::installUpdateHandler,
// public in Qt 6.4 and 6.8, which call it in place of the platform's when one is installed).
// Checked with Orca 43.
#pragma once

#include <QAccessibleWidget>

namespace tokei {

class TextBox;

class BoxAccessible : public QAccessibleWidget,
                      public QAccessibleTextInterface,
                      public QAccessibleEditableTextInterface {
 public:
  explicit BoxAccessible(TextBox* box);

  // Makes the text boxes meet assistive technology through this interface, and the displays'
  // changes go unannounced. Once, at start-up.
  static void Install();

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // Text
  QString text(int start, int end) const override;
  int characterCount() const override;
  QString attributes(int offset, int* start, int* end) const override;
  int cursorPosition() const override;
  void setCursorPosition(int position) override;
  void selection(int index, int* start, int* end) const override;
  int selectionCount() const override;
  void addSelection(int start, int end) override;
  void removeSelection(int index) override;
  void setSelection(int index, int start, int end) override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}

  // Editable text (the minutes entry only)
  void deleteText(int start, int end) override;
  void insertText(int offset, const QString& text) override;
  void replaceText(int start, int end, const QString& text) override;

 private:
  TextBox* Box() const;
  bool Editable() const;
};

}  // namespace tokei
