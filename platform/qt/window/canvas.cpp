#include "platform/qt/window/canvas.h"

#include <QPainter>
#include <QPen>

#include "platform/qt/window/repaint_bands.h"
#include "platform/qt/window/stroke_raster.h"

namespace tokei {

namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// The picture holds black and white only (the dial and its hands): a grey level a pixel, a
// quarter of the memory of full colour.
constexpr QImage::Format kFormat = QImage::Format_Grayscale8;

// The pixels a disc can touch: its square grown by half the pen, out to whole pixels. Aliased
// drawing sets only pixels whose centres lie inside the stroked shape.
QRect Touched(const QRectF& square, int pen_width) {
  const qreal m = pen_width / 2.0;
  return square.adjusted(-m, -m, m, m).toAlignedRect();
}

}  // namespace

Canvas::Canvas(QSize size, qreal device_pixel_ratio)
    : size_(size), image_((QSizeF(size) * device_pixel_ratio).toSize(), kFormat) {
  image_.setDevicePixelRatio(device_pixel_ratio);
  image_.fill(Qt::black);
}

QRect Canvas::Clear() {
  image_.fill(Qt::black);
  memory_.Forget();
  return QRect(QPoint(0, 0), size_);
}

QRect Canvas::DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) {
  const DiscDrawing disc{cx, cy, r, outline, fill, pen_width_};
  const QRect changed = Paint(disc);
  memory_.Remember(disc);
  return changed;
}

QRegion Canvas::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  const LineDrawing line{x1, y1, x2, y2, colour, pen_width_};
  const QRegion changed = Paint(line);
  memory_.Remember(line);
  return changed;
}

QRect Canvas::Paint(const DiscDrawing& disc) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ToQColor(disc.outline), disc.pen_width));
  painter.setBrush(ToQColor(disc.fill));
  painter.drawEllipse(QPointF(disc.cx, disc.cy), disc.r, disc.r);
  return Touched(QRectF(disc.cx - disc.r, disc.cy - disc.r, 2 * disc.r, 2 * disc.r),
                 disc.pen_width);
}

QRegion Canvas::Paint(const LineDrawing& line) {
  const qreal ratio = image_.devicePixelRatio();
  return RepaintBands(FillStroke(image_, QPointF(line.x1, line.y1) * ratio,
                                 QPointF(line.x2, line.y2) * ratio, line.pen_width * ratio / 2.0,
                                 static_cast<uchar>(qGray(ToQColor(line.colour).rgb()))),
                      ratio);
}

bool Canvas::SetDevicePixelRatio(qreal ratio) {
  if (ratio == image_.devicePixelRatio()) return false;
  image_ = QImage((QSizeF(size_) * ratio).toSize(), kFormat);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::black);
  for (const Drawing& drawing : memory_.Drawings()) {
    std::visit([this](const auto& d) { Paint(d); }, drawing);
  }
  return true;
}

}  // namespace tokei
