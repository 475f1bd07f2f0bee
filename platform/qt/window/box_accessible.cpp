/*
 * Gives each TextBox an accessible interface of its own and filters the accessibility updates Qt
 * sends. Install registers Factory, which wraps each TextBox in a BoxAccessible, and lays PassOn
 * over the update handler installed before it, which is kept in g_before. BoxAccessible answers
 * text, caret and selection questions from the box's ShownText and its line edit. For a box whose
 * IsDisplay is true, it reports no caret, no selection and no editing. PassOn drops such a box's
 * text, caret, selection and value events and hands on every other event.
 */
#include "platform/qt/window/box_accessible.h"

#include <QFontMetrics>
#include <algorithm>

#include "platform/qt/window/text_box.h"

namespace tokei {

namespace {

bool IsDisplay(QObject* object) {
  const auto* box = qobject_cast<TextBox*>(object);
  return box && box->IsDisplay();
}

// Returns null for anything that is not a TextBox, leaving those objects to Qt's other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  auto* box = qobject_cast<TextBox*>(object);
  return box ? new BoxAccessible(box) : nullptr;
}

// The handler that was installed before PassOn, as installUpdateHandler returned it; null where
// there was none.
QAccessible::UpdateHandler g_before = nullptr;

void PassOn(QAccessibleEvent* event) {
  switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged:
    case QAccessible::ValueChanged:
      if (IsDisplay(event->object())) return;  // a display's change: not a word
      break;
    default:
      break;
  }
  // With an earlier handler, the event goes to it. With none, PassOn is taken out for the call and
  // put back after it, since updateAccessibility would otherwise call PassOn again.
  if (g_before) {
    g_before(event);
    return;
  }
  // No handler before this one: Qt's own way, which it takes when none is installed.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(PassOn);
}

}  // namespace

BoxAccessible::BoxAccessible(TextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

void BoxAccessible::Install() {
  QAccessible::installFactory(Factory);
  // Must run only once: a second call would store PassOn itself in g_before, and each event would
  // then call PassOn without end.
  g_before = QAccessible::installUpdateHandler(PassOn);
}

// Factory makes a BoxAccessible only for a TextBox, so the cast holds.
TextBox* BoxAccessible::Box() const { return static_cast<TextBox*>(widget()); }

bool BoxAccessible::Editable() const { return !Box()->IsDisplay(); }

QAccessible::State BoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // Editable and read-only are always opposite, both following IsDisplay.
  s.editable = Editable();
  s.readOnly = !Editable();
  s.selectableText = true;
  return s;
}

QString BoxAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return Box()->ShownText();
  return QAccessibleWidget::text(t);
}

void* BoxAccessible::interface_cast(QAccessible::InterfaceType t) {
  // The editable-text interface is offered only while the box is not a display, so a display gives
  // a screen reader nothing to edit.
  if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
  if (t == QAccessible::EditableTextInterface && Editable()) {
    return static_cast<QAccessibleEditableTextInterface*>(this);
  }
  return QAccessibleWidget::interface_cast(t);
}

QString BoxAccessible::text(int start, int end) const {
  const QString all = Box()->ShownText();
  const int count = static_cast<int>(all.size());
  start = std::clamp(start, 0, count);
  // With "12:30" (count 5): start -2 and end -1 give the whole text; start 3 and end 10 give "30";
  // an end below start is raised to start, giving an empty string.
  end = end < 0 ? count : std::clamp(end, start, count);
  return all.mid(start, end - start);
}

int BoxAccessible::characterCount() const { return static_cast<int>(Box()->ShownText().size()); }

// One run over the whole text: it is written in one face, one colour.
QString BoxAccessible::attributes(int, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  return QString();
}

int BoxAccessible::cursorPosition() const {
  return Box()->IsDisplay() ? 0 : Box()->cursorPosition();
}

void BoxAccessible::setCursorPosition(int position) {
  if (!Box()->IsDisplay()) Box()->setCursorPosition(position);
}

void BoxAccessible::selection(int index, int* start, int* end) const {
  *start = *end = 0;
  // There is only selection 0, and only on a non-display box with text selected; otherwise 0 to 0.
  if (index != 0 || selectionCount() == 0) return;
  *start = static_cast<int>(Box()->selectionStart());
  *end = static_cast<int>(Box()->selectionEnd());
}

int BoxAccessible::selectionCount() const {
  return !Box()->IsDisplay() && Box()->hasSelectedText() ? 1 : 0;
}

void BoxAccessible::addSelection(int start, int end) { setSelection(0, start, end); }

void BoxAccessible::removeSelection(int index) {
  if (index == 0 && !Box()->IsDisplay()) Box()->deselect();
}

void BoxAccessible::setSelection(int index, int start, int end) {
  if (index != 0 || Box()->IsDisplay()) return;
  // The line edit takes a start and a length, not two ends.
  Box()->setSelection(start, end - start);
}

// Each character's box, in screen coordinates, laid out as the line edit lays out a line.
QRect BoxAccessible::characterRect(int offset) const {
  const QString all = Box()->ShownText();
  if (offset < 0 || offset >= all.size()) return QRect();
  const QFontMetrics metrics(Box()->font());
  // If LineLeft gives 4 and each glyph is 7 wide, offset 2 of "12:30" starts at 4 + 14 = 18 and is
  // as wide as ':'. The box spans the box's full height before it is mapped to the screen.
  const int left = Box()->LineLeft(all, metrics.horizontalAdvance(all)) +
                   metrics.horizontalAdvance(all.left(offset));
  const QRect character(left, 0, metrics.horizontalAdvance(all.at(offset)), Box()->height());
  return QRect(Box()->mapToGlobal(character.topLeft()), character.size());
}

int BoxAccessible::offsetAtPoint(const QPoint& point) const {
  // The point is in screen coordinates, as characterRect's boxes are. It returns -1 where no
  // character holds the point, such as the border.
  for (int i = 0; i < characterCount(); ++i) {
    if (characterRect(i).contains(point)) return i;
  }
  return -1;
}

void BoxAccessible::deleteText(int start, int end) { replaceText(start, end, QString()); }

void BoxAccessible::insertText(int offset, const QString& text) {
  replaceText(offset, offset, text);
}

// As typing would: through the line edit, its undo history and its signals.
void BoxAccessible::replaceText(int start, int end, const QString& text) {
  // A display ignores edits. Start 7 and end 3 on five characters clamp to 5 and 5, so the text is
  // appended; insert then replaces the selected range.
  if (!Editable()) return;
  const int count = characterCount();
  start = std::clamp(start, 0, count);
  end = std::clamp(end, start, count);
  Box()->setSelection(start, end - start);
  Box()->insert(text);
}

}  // namespace tokei
