/*
 * Answers text queries from the box's shown text, not from the line edit's own interface: the
 * value, slices of it, its length, one attribute run over all of it, and each character's
 * rectangle from the font's advances and the box's LineLeft. The flag given at construction alone
 * decides editable or read-only; the caret and the selection are left to subclasses.
 */
#include "platform/qt/boxes/text_box_accessible.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/qt/boxes/text_box.h"

namespace tokei {

TextBoxAccessible::TextBoxAccessible(TextBox* box, bool editable)
    : QAccessibleWidget(box, QAccessible::EditableText), editable_(editable) {}

TextBox* TextBoxAccessible::Box() const { return static_cast<TextBox*>(widget()); }

QAccessible::State TextBoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.editable = editable_;
  s.readOnly = !editable_;
  s.selectableText = true;
  return s;
}

QString TextBoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Box()->ShownText();
  return QAccessibleWidget::text(t);
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType t) {
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  return QAccessibleWidget::interface_cast(t);
}

QString TextBoxAccessible::text(int start, int end) const {
  const QString all = Box()->ShownText();
  const int count = static_cast<int>(all.size());
  // Bounds are clamped, and a negative end means the end: on "12:30", text(2, -1) gives ":30" and
  // text(3, 1) gives an empty string.
  start = std::clamp(start, 0, count);
  end = end < 0 ? count : std::clamp(end, start, count);
  return all.mid(start, end - start);
}

int TextBoxAccessible::characterCount() const {
  return static_cast<int>(Box()->ShownText().size());
}

// One run over the whole text: it is written in one face, one colour.
QString TextBoxAccessible::attributes(int, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  return QString();
}

// Each character's box, in screen coordinates, laid out as the line edit lays out a line.
QRect TextBoxAccessible::characterRect(int offset) const {
  const QString all = Box()->ShownText();
  if (offset < 0 || offset >= all.size()) return QRect();
  const QFontMetrics metrics(Box()->font());
  // The left edge is where the whole line starts plus the advance of the characters before the
  // offset; the rectangle spans the box's full height from its top.
  const int left = Box()->LineLeft(all, metrics.horizontalAdvance(all)) +
                   metrics.horizontalAdvance(all.left(offset));
  const QRect character(left, 0, metrics.horizontalAdvance(all.at(offset)), Box()->height());
  return QRect(Box()->mapToGlobal(character.topLeft()), character.size());
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const {
  // Tries each character's rectangle in turn; -1 when none holds the point.
  for (int i = 0; i < characterCount(); ++i) {
    if (characterRect(i).contains(point)) return i;
  }
  return -1;
}

}  // namespace tokei
