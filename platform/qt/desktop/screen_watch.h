// The screen a window stands on, followed as it changes: the window moved to another screen,
// that screen's room for windows changed (a new resolution, a panel added), its text scale
// changed. One watcher for whatever must follow the window's screen.
//
// Checked on Qt 6.4 and 6.8, where the native window exists only once the window is first shown:
// the watch begins then.
#pragma once

#include <QObject>

class QScreen;
class QWidget;

namespace tokei {

class ScreenWatch : public QObject {
  Q_OBJECT

 public:
  explicit ScreenWatch(QWidget* window);

 signals:
  // The window is now on another screen (it is watched from its first showing on; it has no
  // screen to change before).
  void ScreenChanged(QScreen* screen);
  // The room for windows on the window's screen changed.
  void AvailableGeometryChanged();
  // The text scale of the window's screen changed.
  void LogicalDotsPerInchChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Follow(QScreen* screen);

  QWidget* window_;
  bool watching_ = false;
  QMetaObject::Connection geometry_, dpi_;
};

}  // namespace tokei
