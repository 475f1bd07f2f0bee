#include "platform/qt/window/stroke_raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tokei {

namespace {

// The smallest whole number not below v, and the largest not above it, for |v| < 2^31.
int Ceil(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}
int Floor(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}

}  // namespace

// Each row of the shape is one run of pixels (it is convex): the row meets the band along the
// segment in an interval whose ends move linearly from row to row, and the discs at the ends in
// intervals of their own.
std::vector<PixelRun> FillStroke(QImage& image, QPointF a, QPointF b, double radius, uchar colour) {
  const int width = image.width();
  uchar* const bits = image.bits();
  const qsizetype stride = image.bytesPerLine();
  const double dx = b.x() - a.x(), dy = b.y() - a.y();
  const double length2 = dx * dx + dy * dy;
  const double r2 = radius * radius;
  const double across = radius * std::sqrt(length2);

  // The band along the segment, for a row at ry = y - a.y and x = a.x + X, is where four
  // constraints k * X + m0 + m1 * ry >= 0 hold. With k != 0 each bounds X by c0 + c1 * ry from
  // below or above; with k == 0 (a level or upright segment) it keeps or drops whole rows.
  enum Kind { kLower, kUpper, kRowsFrom, kRowsTo };
  struct Bound {
    Kind kind;
    double c0, c1;
  };
  Bound bounds[4];
  int bound_count = 0;
  bool band = length2 > 0;
  auto add = [&](double k, double m0, double m1) {
    if (k != 0) {
      bounds[bound_count++] = {k > 0 ? kLower : kUpper, -m0 / k, -m1 / k};
    } else if (m1 != 0) {
      bounds[bound_count++] = {m1 > 0 ? kRowsFrom : kRowsTo, -m0 / m1, 0};
    } else if (m0 < 0) {
      band = false;
    }
  };
  if (band) {
    add(dx, 0, dy);          // along the segment: t >= 0
    add(-dx, length2, -dy);  //                    t <= 1
    add(-dy, across, dx);    // across it: (p - a) x d <= radius |d|
    add(dy, across, -dx);    //            (p - a) x d >= -radius |d|
  }

  const int top = std::max(0, Floor(std::min(a.y(), b.y()) - radius));
  const int bottom = std::min(image.height() - 1, Ceil(std::max(a.y(), b.y()) + radius));
  std::vector<PixelRun> runs;
  runs.reserve(static_cast<std::size_t>(std::max(0, bottom - top + 1)));
  for (int y = top; y <= bottom; ++y) {
    const double cy = y + 0.5;
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const QPointF& end : {a, b}) {
      const double h2 = r2 - (cy - end.y()) * (cy - end.y());
      if (h2 >= 0) {
        const double h = std::sqrt(h2);
        lo = std::min(lo, end.x() - h);
        hi = std::max(hi, end.x() + h);
      }
    }
    if (band) {
      const double ry = cy - a.y();
      double band_lo = -std::numeric_limits<double>::infinity();
      double band_hi = -band_lo;
      for (int i = 0; i < bound_count; ++i) {
        const Bound& bound = bounds[i];
        switch (bound.kind) {
          case kLower:
            band_lo = std::max(band_lo, bound.c0 + bound.c1 * ry);
            break;
          case kUpper:
            band_hi = std::min(band_hi, bound.c0 + bound.c1 * ry);
            break;
          case kRowsFrom:
            if (ry < bound.c0) band_hi = band_lo - 1;
            break;
          case kRowsTo:
            if (ry > bound.c0) band_hi = band_lo - 1;
            break;
        }
      }
      if (band_lo <= band_hi) {
        lo = std::min(lo, a.x() + band_lo);
        hi = std::max(hi, a.x() + band_hi);
      }
    }
    if (lo > hi) continue;
    const int first = lo - 0.5 <= 0 ? 0 : Ceil(lo - 0.5);
    const int last = hi - 0.5 >= width - 1 ? width - 1 : Floor(hi - 0.5);
    if (first > last) continue;
    // Only the pixels that change need showing again: an erasing stroke mostly falls on black,
    // a hand drawn again mostly on its own white.
    uchar* const row = bits + y * stride;
    int changed_first = first;
    while (changed_first <= last && row[changed_first] == colour) ++changed_first;
    if (changed_first > last) continue;
    int changed_last = last;
    while (row[changed_last] == colour) --changed_last;
    std::fill(row + changed_first, row + changed_last + 1, colour);
    runs.push_back({y, changed_first, changed_last});
  }
  return runs;
}

}  // namespace tokei
