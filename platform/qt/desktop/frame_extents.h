// The frame an X11 window manager will put around a window, asked before the window is shown.
//
// A window manager places a window asked for at a position by its frame's top-left corner, and
// only the window manager knows how large the frame is: a window centred by its inside sits low
// and to the right by the frame's size. The window manager tells the frame's size of a window it
// has not yet framed when asked (_NET_REQUEST_FRAME_EXTENTS), so that the window can be placed,
// frame and all, before it shows: no jump after it is mapped.
//
// Checked on Qt 6.4 and 6.8, which both place a window by its inside and know its frame only
// once it is mapped.
#pragma once

#include <QMargins>
#include <QRect>
#include <optional>

class QWidget;

namespace tokei {

// The frame's width on each side; nothing on other platforms, with no window manager, or one
// that does not answer within a second.
std::optional<QMargins> FrameExtents(QWidget* window);

// Where a shown window stands on the screen with its frame, in device pixels, as the X server
// has it now (Qt's own idea of it lags behind a change of scale); nothing on other platforms.
std::optional<QRect> FramePlace(QWidget* window);

}  // namespace tokei
