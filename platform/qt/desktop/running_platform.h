// What the program is running on: which window system, as Qt's platform plugin says (with the
// application made), and which Qt. The questions every desktop workaround asks.
#pragma once

namespace tokei {

// A Wayland compositor ("wayland", "wayland-egl" and the like).
bool OnWayland();

// Whether the Qt library running now (not the one built with) is this release or a later one.
bool RunningQtAtLeast(int major, int minor);
// Whether the Qt library running now is the major and minor release the program was built with.
bool RunningQtIsBuiltFor();

}  // namespace tokei
