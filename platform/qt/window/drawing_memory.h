// What the picture shows, remembered as the drawings that made it, so that it can be drawn again
// at another scale (the window moved to a screen of another scale) exactly as it would stand had
// it been drawn there. Only the drawings that still show are kept: one a later one paints over
// entirely is forgotten, so the list stays short however long the program runs.
#pragma once

#include <cstddef>
#include <variant>
#include <vector>

#include "platform/platform.h"

namespace tokei {

struct DiscDrawing {
  double cx, cy, r;
  Colour outline, fill;
  int pen_width;
};

struct LineDrawing {
  double x1, y1, x2, y2;
  Colour colour;
  int pen_width;
};

using Drawing = std::variant<DiscDrawing, LineDrawing>;

class DrawingMemory {
 public:
  // A drawing made, on top of those before it.
  void Remember(const Drawing& drawing);
  // The picture cleared.
  void Forget() { drawings_.clear(); }
  // Those that still show, oldest first.
  const std::vector<Drawing>& Drawings() const { return drawings_; }

 private:
  std::vector<Drawing> drawings_;
};

}  // namespace tokei
