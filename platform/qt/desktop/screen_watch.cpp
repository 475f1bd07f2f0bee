/*
 * Follows the window's screen from its first Show with a native window. The native window's
 * screenChanged moves the watch to the new screen before ScreenChanged is emitted, and Follow
 * relays that screen's geometry and text-scale changes as the watch's own signals.
 */
#include "platform/qt/desktop/screen_watch.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace tokei {

ScreenWatch::ScreenWatch(QWidget* window) : QObject(window), window_(window) {
  window->installEventFilter(this);
}

bool ScreenWatch::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && event->type() == QEvent::Show && !watching_ &&
      window_->windowHandle()) {
    watching_ = true;
    QWindow* native = window_->windowHandle();
    connect(native, &QWindow::screenChanged, this, [this](QScreen* s) {
      Follow(s);
      emit ScreenChanged(s);
    });
    Follow(native->screen());
  }
  return false;
}

void ScreenWatch::Follow(QScreen* screen) {
  // The old screen's connections go first, so a screen left behind signals nothing, and a null
  // screen is followed by none.
  disconnect(geometry_);
  disconnect(dpi_);
  if (!screen) return;
  geometry_ = connect(screen, &QScreen::availableGeometryChanged, this,
                      &ScreenWatch::AvailableGeometryChanged);
  dpi_ = connect(screen, &QScreen::logicalDotsPerInchChanged, this,
                 &ScreenWatch::LogicalDotsPerInchChanged);
}

}  // namespace tokei
