// The window's drawing surface: a persistent picture that the program paints into and the
// window shows. Drawing is aliased, so a black stroke covers exactly the white stroke drawn with
// the same end points and width.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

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

  const QImage& Image() const { return image_; }

 private:
  QImage image_;
  int pen_width_ = 1;
};

}  // namespace tokei
