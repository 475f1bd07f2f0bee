// The window's drawing surface: a persistent picture that the program paints into and the
// window shows. It holds grey levels (the program draws in black and white). Drawing is aliased, so
// a black stroke covers exactly the white stroke drawn with the same end points and width.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

#include "platform/platform.h"

namespace tokei {

class Canvas {
 public:
  // `size` in pixels of the client area; the picture holds size x ratio device pixels.
  Canvas(QSize size, qreal device_pixel_ratio);

  // Each drawing call returns the area it changed, in client-area pixels.
  QRect Clear();
  QRect DrawDisc(double cx, double cy, double r, Colour outline, Colour fill);
  QRegion DrawLine(double x1, double y1, double x2, double y2, Colour colour);
  void SetPenWidth(int w) { pen_width_ = w; }

  // Draws the picture anew at another device pixel ratio (the window went to a screen of
  // another scale), exactly as it would stand had it been drawn there. False when the ratio is
  // the one it has.
  bool SetDevicePixelRatio(qreal ratio);

  const QImage& Image() const { return image_; }
  // How many drawings the picture is remembered by (for tests: it must stay bounded).
  std::size_t RememberedDrawings() const { return drawings_.size(); }

 private:
  // A drawing as it was asked for, so that the picture can be drawn again.
  struct Drawing {
    bool disc;
    double a, b, c, d;  // disc: cx, cy, r; line: x1, y1, x2, y2
    Colour outline, fill;
    int pen_width;
    double Reach(double cx, double cy) const;  // how far from (cx, cy) its pixels can lie
  };
  QRect PaintDisc(const Drawing& disc);
  QRegion PaintLine(const Drawing& line);
  void Remember(const Drawing& drawing);

  QSize size_;
  QImage image_;
  int pen_width_ = 1;
  // Every drawing since the picture was last cleared that still shows, oldest first.
  std::vector<Drawing> drawings_;
};

}  // namespace tokei
