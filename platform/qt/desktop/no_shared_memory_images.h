// On X11, Qt sends the window's pixels through shared-memory images (MIT-SHM) where the server
// has them, and then waits for the X server on every repaint that overlaps the last one: each of
// the clock's ticks does, so the program woke twice as often as without them. A window this
// small gains nothing from shared memory, so it is turned off (QT_XCB_NO_MITSHM) unless the user
// has set it. It touches only Qt's X11 platform.
//
// Measured on Qt 6.4 (the wake-ups of a minute, bench/run_bench.py) and on Qt 6.8, which needs
// it too: there the window's thread woke 225-246 times a minute in clock mode with shared memory
// and 171-183 without (two runs of 20 s each, on a busy machine).
#pragma once

namespace tokei {

// Before the application is made: Qt reads the variable when it connects to the X server.
void AvoidSharedMemoryImages();

}  // namespace tokei
