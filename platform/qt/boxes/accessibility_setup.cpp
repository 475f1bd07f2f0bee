/*
 * Gives display and entry boxes their own accessible interfaces and lays a handler over the
 * accessibility updates. The handler drops display boxes' text and value events and passes every
 * other event on, to whatever handler was there before or to Qt's default.
 */
#include "platform/qt/boxes/accessibility_setup.h"

#include <QAccessible>

#include "platform/qt/boxes/display_accessible.h"
#include "platform/qt/boxes/display_box.h"
#include "platform/qt/boxes/entry_accessible.h"
#include "platform/qt/boxes/entry_box.h"

namespace tokei {

namespace {

// Any other object gets nullptr, leaving it to the other factories.
QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* display = qobject_cast<DisplayBox*>(object)) return new DisplayAccessible(display);
  if (auto* entry = qobject_cast<EntryBox*>(object)) return new EntryAccessible(entry);
  return nullptr;
}

// The handler that was in place before PassOn, or null when none was.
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
      // Other events from a display, such as focus or name changes, still pass.
      if (qobject_cast<DisplayBox*>(event->object())) return;  // a display's change: not a word
      break;
    default:
      break;
  }
  if (g_before) {
    g_before(event);
    return;
  }
  // No handler before this one: Qt's own way, which it takes when none is installed.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  // Qt calls the installed handler from updateAccessibility, so PassOn is removed for that call
  // and put back afterwards.
  QAccessible::installUpdateHandler(PassOn);
}

}  // namespace

void SetUpTextBoxAccessibility() {
  QAccessible::installFactory(Factory);
  // Keeping the previous handler lets PassOn forward to it.
  g_before = QAccessible::installUpdateHandler(PassOn);
}

}  // namespace tokei
