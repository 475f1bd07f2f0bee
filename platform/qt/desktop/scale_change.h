// A change of the window's scale while it runs: the desktop's text scale changed (on X11,
// Xft/DPI through the XSETTINGS manager, as Xfce's and GNOME's settings change it), or the window
// went to a screen of another scale.
//
// Qt's X11 platform follows a new Xft/DPI by laying the window's contents out at the new
// scale, but neither resizes the window for it nor repaints it: the window keeps its size in
// device pixels, the controls fall outside it, and what was drawn at the old scale stays. So the
// window's size is set again at each change, its buffer made to the new size, and the window
// and every control repainted whole.
//
// Checked on Qt 6.4 and 6.8: both need it (without it, under 6.8 the window kept its size at
// 144 dpi).
#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace tokei {

class ScreenWatch;

class ScaleChange : public QObject {
  Q_OBJECT

 public:
  // `changed` runs, on the window's thread, each time the window's device pixel ratio is found
  // other than it was, before the window is repainted. `watch` follows the window's screen.
  ScaleChange(QWidget* window, ScreenWatch* watch, std::function<void()> changed);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CheckSoon();  // once Qt has taken in the change that was signalled
  void Repaint();    // the whole window and its controls, at the scale it has now

  QWidget* window_;
  std::function<void()> changed_;
  qreal ratio_;
  bool watching_ = false;
  bool resizing_ = false;  // the window's size set again, and not yet reported back
};

}  // namespace tokei
