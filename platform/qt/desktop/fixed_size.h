// Keeps the window at its one size whatever the desktop asks: a maximise, a full screen or a
// tiled state, from a title bar button, a key, a menu or a rule.
//
// On X11 the window manager is told the size is fixed and keeps to it. A Wayland compositor may
// maximise a window anyway, and then a frame of any other size than the one it configured is a
// protocol error that ends the program; Qt would hold the window to its fixed size and commit
// just such a frame. So on Wayland the size is not fixed in Qt's eyes: the window takes the size
// it is configured with (the picture, with black around it), asks at once to be back in its
// normal state, and returns to its own size as soon as the desktop lets it.
//
// Checked on Qt 6.4 and 6.8. Qt 6.8 on Wayland keeps to the compositor's sizes with the size
// fixed (a maximise from Qt's title bar or from weston's key leaves the program running, in its
// place and size), so there the size is held by the toolkit, as on X11; a large state is taken
// back on every platform and release.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace tokei {

class FixedSize : public QObject {
  Q_OBJECT

 public:
  enum class Hold {
    kByToolkit,  // the toolkit's size limits, which the desktop keeps to (X11)
    kByHand,     // size limits lifted; states and sizes taken back as they come (Wayland)
  };
  // How the window system the program runs on needs the size held.
  static Hold HoldForPlatform();

  FixedSize(QWidget* window, QSize size, Hold hold);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Takes back a state or a size the desktop gave, once the event that brought it is over.
  void Schedule();

  QWidget* window_;
  QSize size_;
  bool scheduled_ = false;
  bool restoring_ = false;  // the normal state asked for; the desktop's answer brings the size
};

}  // namespace tokei
