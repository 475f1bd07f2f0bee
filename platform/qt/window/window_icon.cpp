#include "platform/qt/window/window_icon.h"

#include <QPainter>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace tokei {

namespace {

// The icon's design on a 128-unit square: a white rim, a black face, marks every hour (longer
// at the quarters) and three white hands.
QPixmap DrawDial(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 128.0, size / 128.0);
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::white);
  p.drawEllipse(QPointF(64, 64), 62, 62);
  p.setBrush(Qt::black);
  p.drawEllipse(QPointF(64, 64), 58, 58);
  for (int hour = 0; hour < 12; ++hour) {
    const double a = hour * std::numbers::pi / 6;
    const bool quarter = hour % 3 == 0;
    p.setPen(QPen(Qt::white, quarter ? 5 : 3, Qt::SolidLine, Qt::FlatCap));
    const double inner = quarter ? 46 : 48.5;
    p.drawLine(QPointF(64 + inner * std::sin(a), 64 - inner * std::cos(a)),
               QPointF(64 + 56 * std::sin(a), 64 - 56 * std::cos(a)));
  }
  auto hand = [&p](double x, double y, double width) {
    p.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 64), QPointF(x, y));
  };
  hand(40, 50, 7);
  hand(93, 31, 4);
  hand(64, 112, 1.5);
  return pixmap;
}

}  // namespace

QIcon DialIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(DrawDial(size));
  return icon;
}

}  // namespace tokei
