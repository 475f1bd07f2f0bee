// Strokes rasterised by the program itself rather than by QPainter, because it must know which
// pixels each stroke changed: a tick repaints only those (an erasing stroke mostly falls on
// black, a hand drawn again mostly on its own white), a few thousand pixels in place of the tens
// of thousands of the strokes' bounding rectangles, which on X11 are sent to the server each
// second. QPainter does not say what a drawing changed. A stroke (a line with round ends) sets
// exactly the pixels whose centres lie within half the pen of its segment, so a black stroke
// covers exactly the white one drawn with the same ends and width: a hand erased by its twin
// leaves nothing. The face's discs, drawn only with the whole face, are left to QPainter.
#pragma once

#include <QImage>
#include <QPointF>
#include <vector>

namespace tokei {

// The pixels a stroke changed in one device row: from `first` to `last`, both included.
struct PixelRun {
  int y, first, last;
};

// Sets every pixel of `image` (8 bits a pixel) whose centre lies within `radius` of the segment
// from a to b, in device pixels, to `colour`: a stroke with round ends. Returns the runs of
// pixels that changed, one at most per row, top to bottom.
std::vector<PixelRun> FillStroke(QImage& image, QPointF a, QPointF b, double radius, uchar colour);

}  // namespace tokei
