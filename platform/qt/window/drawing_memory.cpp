#include "platform/qt/window/drawing_memory.h"

#include <algorithm>
#include <cmath>

namespace tokei {

namespace {

// How far from (cx, cy) a drawing's pixels can lie.
double Reach(const Drawing& drawing, double cx, double cy) {
  if (const auto* disc = std::get_if<DiscDrawing>(&drawing)) {
    return std::hypot(disc->cx - cx, disc->cy - cy) + disc->r + disc->pen_width / 2.0;
  }
  const auto& line = std::get<LineDrawing>(drawing);
  return std::max(std::hypot(line.x1 - cx, line.y1 - cy), std::hypot(line.x2 - cx, line.y2 - cy)) +
         line.pen_width / 2.0;
}

bool SameStroke(const LineDrawing& a, const LineDrawing& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.pen_width == b.pen_width;
}

}  // namespace

// A line drawn again with the same ends and width (a hand erased by its black twin) covers
// exactly the pixels it covered before; a disc covers everything well inside its outer edge (the
// face covers every hand). So the list holds about one entry for each place a hand has stood,
// and the faces.
void DrawingMemory::Remember(const Drawing& drawing) {
  // Room for how the rasterizers round to pixels, on both sides.
  constexpr double kMargin = 2.0;
  if (const auto* disc = std::get_if<DiscDrawing>(&drawing)) {
    const double covered = disc->r + disc->pen_width / 2.0 - kMargin;
    std::erase_if(drawings_, [&](const Drawing& earlier) {
      return Reach(earlier, disc->cx, disc->cy) + kMargin <= covered;
    });
  } else {
    const auto& line = std::get<LineDrawing>(drawing);
    std::erase_if(drawings_, [&](const Drawing& earlier) {
      const auto* earlier_line = std::get_if<LineDrawing>(&earlier);
      return earlier_line && SameStroke(*earlier_line, line);
    });
  }
  drawings_.push_back(drawing);
}

}  // namespace tokei
