// Where the window stands on its screen, as the user sees it with the window manager's frame:
// centred when it first shows, and kept where it can be reached when the screen shrinks or
// changes under it (a new resolution, a monitor taken away). Measured in device pixels, as the
// X server has them: Qt's logical place of the window lags behind a change of the desktop's
// scale, and would show a window on its screen as off it. On Wayland the compositor places
// windows, and keeps them on its outputs.
//
// Checked on Qt 6.4 and 6.8, which both place a window by its inside.
#pragma once

#include <QObject>

class QWidget;

namespace tokei {

class ScreenWatch;

// Centres the window, with its frame, on its screen; a window larger than the screen has its
// title bar and top-left corner on it. Before the window is shown.
void CentreOnScreen(QWidget* window);

// Moves the window back onto its screen whenever it has come to stand off it; X11 only.
class KeepReachable : public QObject {
  Q_OBJECT

 public:
  KeepReachable(QWidget* window, ScreenWatch* watch);

 private:
  void Check();

  QWidget* window_;
};

}  // namespace tokei
