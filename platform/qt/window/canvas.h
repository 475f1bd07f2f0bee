// The window's drawing surface: a persistent picture that the program paints into and the
// window shows. It holds grey levels (the program draws in black and white). Drawing is aliased;
// the hands' strokes are rasterised by the program (stroke_raster.h says why), the face's discs by
// QPainter. Each drawing reports the area it changed, for the window to repaint.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include "platform/platform.h"
#include "platform/qt/window/drawing_memory.h"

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
  std::size_t RememberedDrawings() const { return memory_.Drawings().size(); }

 private:
  QRect Paint(const DiscDrawing& disc);
  QRegion Paint(const LineDrawing& line);

  QSize size_;
  QImage image_;
  int pen_width_ = 1;
  DrawingMemory memory_;
};

}  // namespace tokei
