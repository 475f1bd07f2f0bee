// What the window repaints for a stroke: the area of the pixels it changed, in client-area
// pixels, as one rectangle per band of 32 rows. Close to the stroke itself (a hand's bounding
// rectangle is mostly black that did not change), and cheap to build and to repaint.
#pragma once

#include <QRegion>
#include <vector>

#include "platform/qt/window/stroke_raster.h"

namespace tokei {

// `runs` in device pixels of a picture at `ratio` device pixels per client-area pixel.
QRegion RepaintBands(const std::vector<PixelRun>& runs, qreal ratio);

}  // namespace tokei
