// What the window's text boxes share as assistive technology meets them: the role of a text, its
// whole value, and one run of text attributes over the whole text (Qt's own line-edit interface,
// Qt 6.4 and 6.8, gives them over empty ranges, and Orca 43 read such a line one character short:
// "23:52:3", "0.0" for 0.05). The caret and the selection are each kind of box's own.
#pragma once

#include <QAccessibleWidget>

namespace tokei {

class TextBox;

class TextBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  // Editable (the entry) or read-only (a display).
  TextBoxAccessible(TextBox* box, bool editable);

  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  void* interface_cast(QAccessible::InterfaceType t) override;

  // Text
  QString text(int start, int end) const override;
  int characterCount() const override;
  QString attributes(int offset, int* start, int* end) const override;
  QRect characterRect(int offset) const override;
  int offsetAtPoint(const QPoint& point) const override;
  void scrollToSubstring(int, int) override {}

 protected:
  TextBox* Box() const;

 private:
  bool editable_;
};

}  // namespace tokei
