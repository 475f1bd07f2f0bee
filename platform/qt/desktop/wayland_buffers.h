// On Wayland under Qt 6.4, the window's buffers come through the program's own client buffer
// integration, which has no GL in it (../wayland_raster_buffers/), instead of Qt's EGL one, which loads a
// GL driver stack that the program never uses. Where that integration is not installed beside the
// program (it is built for Qt 6.4 only), the Qt running is not the one it was built for, or the
// user names one, Qt chooses as usual.
#pragma once

namespace tokei {

class WaylandBuffers {
 public:
  // With the application made and before the first window is: Qt loads the integration then.
  static void PreferRaster();
  // Whether the Qt running now is the major and minor release the program was built with.
  static bool RunningQtIsBuiltFor();
};

}  // namespace tokei
