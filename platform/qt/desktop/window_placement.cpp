#include "platform/qt/desktop/window_placement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/qt/desktop/frame_extents.h"
#include "platform/qt/desktop/screen_watch.h"

namespace tokei {

namespace {

// The logical coordinate whose device pixel, as Qt rounds it, is nearest to `device`. At a
// fractional scale not every device pixel has one: then one beside it.
int NearestLogical(double device, qreal ratio) {
  const int below = static_cast<int>(std::floor(device / ratio));
  const auto miss = [&](int logical) { return std::abs(qRound(logical * ratio) - device); };
  return miss(below + 1) < miss(below) ? below + 1 : below;
}

// The first logical coordinate whose device pixel, as Qt rounds it, is at `device` or after it.
int LogicalFrom(double device, qreal ratio) {
  int logical = static_cast<int>(std::floor(device / ratio));
  while (qRound(logical * ratio) < device) ++logical;
  return logical;
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  const QScreen* s = window->screen();
  if (!s) return;
  // Centred as the user sees it, with the frame the window manager will put around it. The
  // frame is measured in device pixels, and so is the centring, so that it holds to the pixel
  // at any scale.
  const qreal ratio = window->devicePixelRatioF();
  const QRect area = s->availableGeometry();
  const QMargins frame = FrameExtents(window).value_or(QMargins());
  const QSize outside = (QSizeF(window->size()) * ratio).toSize().grownBy(frame);
  const QSize room = (QSizeF(area.size()) * ratio).toSize();
  // Qt asks the window manager to put the window's inside where it is moved to (static
  // gravity), so the inside is placed, inside its frame; in logical pixels. A window larger
  // than the screen (a large scale, a small screen) has its title bar and top-left corner on
  // it, where they can be reached.
  const auto place = [ratio](int space, int length, int frame_before) {
    if (length > space) return LogicalFrom(frame_before, ratio);  // the frame not cut
    return NearestLogical((space - length) / 2 + frame_before, ratio);
  };
  window->move(area.topLeft() + QPoint(place(room.width(), outside.width(), frame.left()),
                                       place(room.height(), outside.height(), frame.top())));
}

KeepReachable::KeepReachable(QWidget* window, ScreenWatch* watch)
    : QObject(window), window_(window) {
  connect(watch, &ScreenWatch::ScreenChanged, this, &KeepReachable::Check);
  connect(watch, &ScreenWatch::AvailableGeometryChanged, this, &KeepReachable::Check);
}

void KeepReachable::Check() {
  const QScreen* s = window_->screen();
  if (!window_->isVisible() || !s) return;
  const std::optional<QRect> frame = FramePlace(window_);
  if (!frame) return;
  const qreal ratio = s->devicePixelRatio();
  const QRect screen_area = s->geometry(), logical = s->availableGeometry();
  const QRect area(screen_area.topLeft() + (logical.topLeft() - screen_area.topLeft()) * ratio,
                   (QSizeF(logical.size()) * ratio).toSize());
  // Inside the screen where it fits; where it does not, its title bar and top-left corner are.
  const QPoint to(std::clamp(frame->left(), area.left(),
                             std::max(area.left(), area.right() + 1 - frame->width())),
                  std::clamp(frame->top(), area.top(),
                             std::max(area.top(), area.bottom() + 1 - frame->height())));
  if (to == frame->topLeft()) return;
  // Moved by whole logical pixels, far enough.
  const qreal own = window_->devicePixelRatioF();
  const auto logical_step = [own](int device) {
    return static_cast<int>(device < 0 ? std::floor(device / own) : std::ceil(device / own));
  };
  const QPoint by = to - frame->topLeft();
  window_->move(window_->pos() + QPoint(logical_step(by.x()), logical_step(by.y())));
}

}  // namespace tokei
