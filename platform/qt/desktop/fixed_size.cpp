#include "platform/qt/desktop/fixed_size.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/desktop/running_platform.h"

namespace tokei {

namespace {

constexpr Qt::WindowStates kLarge = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

FixedSize::Hold FixedSize::HoldForPlatform() {
  return OnWayland() && !RunningQtAtLeast(6, 8) ? Hold::kByHand : Hold::kByToolkit;
}

FixedSize::FixedSize(QWidget* window, QSize size, Hold hold)
    : QObject(window), window_(window), size_(size) {
  if (hold == Hold::kByToolkit) {
    window_->setFixedSize(size_);
  } else {
    window_->setMinimumSize(size_);
    window_->resize(size_);
  }
  window_->installEventFilter(this);
}

bool FixedSize::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) return QObject::eventFilter(watched, event);
  if (event->type() == QEvent::WindowStateChange && (window_->windowState() & kLarge)) {
    Schedule();
  } else if (event->type() == QEvent::Resize) {
    // The desktop's answer to the state taken back brings the window's own size again.
    if (window_->size() == size_) {
      restoring_ = false;
    } else if (!restoring_ && !(window_->windowState() & kLarge)) {
      Schedule();
    }
  }
  return QObject::eventFilter(watched, event);
}

void FixedSize::Schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  // Not from inside the desktop's own request: it is answered first, as it must be.
  QTimer::singleShot(0, this, [this] {
    scheduled_ = false;
    QWindow* handle = window_->windowHandle();
    if (!handle) return;
    if (handle->windowStates() & kLarge) {
      // Through the window, not the widget: the widget would go back to its old size at once,
      // while the desktop still holds it to the large one. The desktop answers with the normal
      // state and the size the window had.
      restoring_ = true;
      handle->setWindowStates(handle->windowStates() & ~kLarge);
    } else if (!restoring_ && window_->size() != size_) {
      window_->resize(size_);
    }
  });
}

}  // namespace tokei
