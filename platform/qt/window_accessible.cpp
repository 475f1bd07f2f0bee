/*
 * Gives assistive technology two interfaces: each top-level window whose class is exactly QWidget
 * becomes a frame named by its title, and the application object is named by a stored name. Any
 * other object gets nullptr, so Qt keeps its own interface for it. The name must be stored before
 * the factory is installed, because the factory reads it.
 */
#include "platform/qt/window_accessible.h"

#include <QApplication>
#include <QWidget>

namespace tokei {

namespace {

// Each application interface the factory makes copies this name.
QString g_program_name;

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == qApp) return new ApplicationAccessible(g_program_name);
  auto* widget = qobject_cast<QWidget*>(object);
  // Our windows: top-level widgets of no class of Qt's own (dialogs and menus keep theirs).
  if (!widget || !widget->isWindow() || widget->metaObject() != &QWidget::staticMetaObject) {
    return nullptr;
  }
  return new WindowAccessible(widget);
}

}  // namespace

WindowAccessible::WindowAccessible(QWidget* window)
    : QAccessibleWidget(window, QAccessible::Window) {}

QString WindowAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return widget()->windowTitle();
  return QAccessibleWidget::text(t);
}

QString ApplicationAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return name_;
  return QAccessibleApplication::text(t);
}

void InstallWindowAccessibility(const QString& program_name) {
  g_program_name = program_name;
  QAccessible::installFactory(Factory);
}

}  // namespace tokei
