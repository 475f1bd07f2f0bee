#include "platform/qt/window/canvas.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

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
  drawings_.clear();
  return QRect(QPoint(0, 0), size_);
}

QRect Canvas::DrawDisc(double cx, double cy, double r, Colour outline, Colour fill) {
  const Drawing disc{true, cx, cy, r, 0, outline, fill, pen_width_};
  const QRect changed = PaintDisc(disc);
  Remember(disc);
  return changed;
}

namespace {

// The run of pixels a stroke set in one device row.
struct Run {
  int y, first, last;
};

// The smallest whole number not below v, and the largest not above it, for |v| < 2^31.
int Ceil(double v) {
  const int i = static_cast<int>(v);
  return i + (v > i);
}
int Floor(double v) {
  const int i = static_cast<int>(v);
  return i - (v < i);
}

// Sets every pixel whose centre lies within `radius` of the segment from a to b (device pixels),
// and returns the runs of pixels that changed:
// a stroke with round ends. Each row of the shape is one run of pixels (it is convex): the row
// meets the band along the segment in an interval whose ends move linearly from row to row, and
// the discs at the ends in intervals of their own.
std::vector<Run> FillCapsule(QImage& image, QPointF a, QPointF b, double radius, uchar colour) {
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
  std::vector<Run> runs;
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

// A device pixel's edge in client-area pixels, rounded down or up. On most screens the two are
// the same pixels, and a division and a rounding for each end of every run were most of the
// cost of drawing a hand.
int DownTo(int device, qreal ratio) {
  return ratio == 1 ? device : static_cast<int>(std::floor(device / ratio));
}
int UpTo(int device, qreal ratio) {
  return ratio == 1 ? device : static_cast<int>(std::ceil(device / ratio));
}

// The area of the runs in client-area pixels, as one rectangle per band of kBand rows: close to
// the stroke itself, and cheap to build and to repaint.
QRegion Bands(const std::vector<Run>& runs, qreal ratio) {
  constexpr int kBand = 32;
  std::vector<QRect> rects;
  for (const Run& run : runs) {
    const int y0 = DownTo(run.y, ratio);
    const int y1 = UpTo(run.y + 1, ratio);  // exclusive
    const int x0 = DownTo(run.first, ratio);
    const int x1 = UpTo(run.last + 1, ratio);
    for (int band = y0 / kBand; band <= (y1 - 1) / kBand; ++band) {
      const int top = std::max(band * kBand, y0);
      const int bottom = std::min(band * kBand + kBand, y1);
      if (!rects.empty() && rects.back().top() / kBand == band) {
        QRect& r = rects.back();
        r.setCoords(std::min(r.left(), x0), std::min(r.top(), top), std::max(r.right(), x1 - 1),
                    std::max(r.bottom(), bottom - 1));
      } else {
        rects.emplace_back(QPoint(x0, top), QPoint(x1 - 1, bottom - 1));
      }
    }
  }
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

}  // namespace

QRegion Canvas::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
  const Drawing line{false, x1, y1, x2, y2, colour, colour, pen_width_};
  const QRegion changed = PaintLine(line);
  Remember(line);
  return changed;
}

QRect Canvas::PaintDisc(const Drawing& disc) {
  QPainter painter(&image_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(ToQColor(disc.outline), disc.pen_width));
  painter.setBrush(ToQColor(disc.fill));
  painter.drawEllipse(QPointF(disc.a, disc.b), disc.c, disc.c);
  return Touched(QRectF(disc.a - disc.c, disc.b - disc.c, 2 * disc.c, 2 * disc.c), disc.pen_width);
}

double Canvas::Drawing::Reach(double cx, double cy) const {
  if (disc) return std::hypot(a - cx, b - cy) + c + pen_width / 2.0;
  return std::max(std::hypot(a - cx, b - cy), std::hypot(c - cx, d - cy)) + pen_width / 2.0;
}

// Keeps the list of drawings to what still shows: a drawing whose pixels a later one paints
// over entirely is forgotten. A line drawn again with the same ends and width (a hand erased by
// its black twin) covers exactly the pixels it covered before; a disc covers everything well
// inside its outer edge (the face covers every hand). So the list stays short however long the
// program runs: about one entry for each place a hand has stood, and the faces.
void Canvas::Remember(const Drawing& drawing) {
  // Room for how the rasterizers round to pixels, on both sides.
  constexpr double kMargin = 2.0;
  const double covered = drawing.disc ? drawing.c + drawing.pen_width / 2.0 - kMargin : 0;
  std::erase_if(drawings_, [&](const Drawing& earlier) {
    if (drawing.disc) return earlier.Reach(drawing.a, drawing.b) + kMargin <= covered;
    return !earlier.disc && earlier.a == drawing.a && earlier.b == drawing.b &&
           earlier.c == drawing.c && earlier.d == drawing.d &&
           earlier.pen_width == drawing.pen_width;
  });
  drawings_.push_back(drawing);
}

bool Canvas::SetDevicePixelRatio(qreal ratio) {
  if (ratio == image_.devicePixelRatio()) return false;
  image_ = QImage((QSizeF(size_) * ratio).toSize(), kFormat);
  image_.setDevicePixelRatio(ratio);
  image_.fill(Qt::black);
  for (const Drawing& drawing : drawings_) {
    if (drawing.disc) {
      PaintDisc(drawing);
    } else {
      PaintLine(drawing);
    }
  }
  return true;
}

QRegion Canvas::PaintLine(const Drawing& line) {
  const qreal ratio = image_.devicePixelRatio();
  return Bands(FillCapsule(image_, QPointF(line.a, line.b) * ratio, QPointF(line.c, line.d) * ratio,
                           line.pen_width * ratio / 2.0,
                           static_cast<uchar>(qGray(ToQColor(line.outline).rgb()))),
               ratio);
}

}  // namespace tokei
