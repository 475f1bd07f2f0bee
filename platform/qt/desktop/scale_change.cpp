#include "platform/qt/desktop/scale_change.h"

#include <QBackingStore>
#include <QEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/desktop/screen_watch.h"
namespace tokei {

ScaleChange::ScaleChange(QWidget* window, ScreenWatch* watch, std::function<void()> changed)
    : QObject(window),
      window_(window),
      changed_(std::move(changed)),
      ratio_(window->devicePixelRatioF()) {
  window->installEventFilter(this);
  connect(watch, &ScreenWatch::ScreenChanged, this, &ScaleChange::CheckSoon);
  connect(watch, &ScreenWatch::LogicalDotsPerInchChanged, this, &ScaleChange::CheckSoon);
}

bool ScaleChange::eventFilter(QObject* watched, QEvent* event) {
  if (watched != window_) {
    // The native window's size as the window system reports it, after the window's size was set
    // again: the toolkit may make the window's buffer anew then, without repainting it.
    if (event->type() == QEvent::Resize && resizing_) {
      resizing_ = false;
      QTimer::singleShot(0, this, &ScaleChange::Repaint);
    }
    return false;
  }
  switch (event->type()) {
    case QEvent::Show:
      // The native window exists from here on: its size can be followed.
      if (!watching_ && window_->windowHandle()) {
        watching_ = true;
        window_->windowHandle()->installEventFilter(this);
      }
      CheckSoon();
      break;
    case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    case QEvent::DevicePixelRatioChange:
#endif
      CheckSoon();
      break;
    default:
      break;
  }
  return false;
}

void ScaleChange::CheckSoon() {
  QTimer::singleShot(0, this, [this] {
    const qreal ratio = window_->devicePixelRatioF();
    if (ratio == ratio_) return;
    ratio_ = ratio;
    // The style keeps pictures of the controls' parts it drew (a button's bevel) by their size
    // alone: drawn at the old scale, they would be reused at the new one.
    QPixmapCache::clear();
    changed_();
    // Its size in logical pixels set again, the window takes the new size in device pixels
    // where the toolkit kept the old one.
    if (QWindow* native = window_->windowHandle()) {
      resizing_ = true;
      native->resize(window_->size());
    }
    Repaint();
  });
}

void ScaleChange::Repaint() {
  // The window's buffer at the size the window now has in device pixels: the toolkit makes it
  // anew only when the size in logical pixels changes.
  if (QBackingStore* store = window_->backingStore()) store->resize(window_->size());
  // Every control as well as the window: repainting the window alone leaves the controls as
  // they were drawn at the old scale.
  window_->update();
  for (QWidget* child : window_->findChildren<QWidget*>()) child->update();
}

}  // namespace tokei
