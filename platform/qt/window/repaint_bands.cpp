#include "platform/qt/window/repaint_bands.h"

#include <QRect>
#include <algorithm>
#include <cmath>

namespace tokei {

namespace {

// A device pixel's edge in client-area pixels, rounded down or up. On most screens the two are
// the same pixels, and a division and a rounding for each end of every run were most of the
// cost of drawing a hand.
int DownTo(int device, qreal ratio) {
  return ratio == 1 ? device : static_cast<int>(std::floor(device / ratio));
}
int UpTo(int device, qreal ratio) {
  return ratio == 1 ? device : static_cast<int>(std::ceil(device / ratio));
}

}  // namespace

QRegion RepaintBands(const std::vector<PixelRun>& runs, qreal ratio) {
  constexpr int kBand = 32;
  std::vector<QRect> rects;
  for (const PixelRun& run : runs) {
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

}  // namespace tokei
