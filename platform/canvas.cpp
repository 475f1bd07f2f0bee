#include "platform/canvas.h"

#include <QPainter>
#include <QPen>

namespace tokei {

namespace {

QColor ToQColor(Colour c) { return QColor(c.r, c.g, c.b); }

// Round ends, so that a wide hand ends as a pen would leave it.
QPen MakePen(Colour c, int width) {
  return QPen(ToQColor(c), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The area a shape can touch, grown by the pen and a pixel of rounding.
QRect Touched(const QRectF& shape, int pen_width) {
  const qreal m = pen_width / 2.0 + 2.0;
  return shape.normalized().adjusted(-m, -m, m, m).toAlignedRect();
}

}  // namespace

Canvas::Canvas(QSize size, qreal device_pixel_ratio)
    : image_((QSizeF(size) * device_pixel_ratio).toSize(), QImage::Format_RGB32) {
  image_.setDevicePixelRatio(device_pixel_ratio);
  image_.fill(Qt::black);
}

QRect Canvas::Clear() {
  image_.fill(Qt::black);
  return QRect(QPoint(0, 0), image_.deviceIndependentSize().toSize());
}

QRect Canvas::DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(MakePen(outline, pen_width_));
  painter.setBrush(ToQColor(fill));
  painter.drawEllipse(QPointF(cx, cy), r, r);
  return Touched(QRectF(cx - r, cy - r, 2 * r, 2 * r), pen_width_);
}

QRect Canvas::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(MakePen(colour, pen_width_));
  painter.drawLine(QLineF(x1, y1, x2, y2));
  return Touched(QRectF(QPointF(x1, y1), QPointF(x2, y2)), pen_width_);
}

}  // namespace tokei
