#include "platform/qt/window/window_accessible.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

#include "platform/qt/identity.h"

namespace tokei {

namespace {

// A top-level window: a frame, named by its title.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? widget()->windowTitle() : QAccessibleWidget::text(t);
  }
};

// The program, by the name it is known by.
class ApplicationAccessible : public QAccessibleApplication {
 public:
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? ProgramTitle() : QAccessibleApplication::text(t);
  }
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (object == qApp) return new ApplicationAccessible;
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget || !widget->isWindow()) return nullptr;
  // Our windows: top-level widgets of a class of our own, or a plain QWidget (dialogs and menus,
  // of Qt's own classes, keep theirs).
  const QLatin1StringView cls(widget->metaObject()->className());
  if (cls != QLatin1StringView("QWidget") && !cls.startsWith(QLatin1StringView("tokei::"))) {
    return nullptr;
  }
  return new WindowAccessible(widget);
}

}  // namespace

void InstallWindowAccessibility() { QAccessible::installFactory(Factory); }

}  // namespace tokei
