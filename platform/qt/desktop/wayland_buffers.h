// On Wayland under Qt 6.4, the window's buffers come through the program's own client buffer
// integration, which has no GL in it (../wayland_raster_buffers/), instead of Qt's EGL one, which
// loads a GL driver stack that the program never uses. Where that integration is not installed
// beside the program (it is built for Qt 6.4 only), the Qt running is not the one it was built
// for, or the user names one, Qt chooses as usual.
//
// Qt 6.4 loads an integration because it draws a window's title bar only where one is loaded
// and says it can. Checked on Qt 6.4; Qt 6.8 draws the title bar without asking and loads no
// GL driver by itself, so the build leaves the plugin out there and this finds none.
#pragma once

namespace tokei {

// With the application made and before the first window is: Qt loads the integration then.
void PreferRasterWaylandBuffers();

}  // namespace tokei
