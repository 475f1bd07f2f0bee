// Adds up the area of every repaint a widget gets: for the benchmark and the tests, which count
// how much of the window a change has repainted.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRect>
#include <QRegion>
#include <QWidget>

namespace tokei {

inline long long RegionArea(const QRegion& region) {
  long long area = 0;
  for (const QRect& r : region) area += static_cast<long long>(r.width()) * r.height();
  return area;
}

class PaintedArea : public QObject {
  Q_OBJECT

 public:
  explicit PaintedArea(QWidget* widget) { widget->installEventFilter(this); }
  long long area = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint)
      area += RegionArea(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
};

}  // namespace tokei
