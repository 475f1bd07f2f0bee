// The window and the program as assistive technology meets them.
//
// Qt (6.4 and 6.8) gives a top-level widget of no particular class the role of a client area:
// AT-SPI's filler, which Orca's "read the title bar" cannot read. And it names the program by
// its application name, the reverse-domain id the desktop needs (Wayland app id, desktop entry),
// which a braille display would show as it is. Here the window is a frame named by its title,
// and the program is called by the name the user knows it by (ProgramTitle).
#pragma once

namespace tokei {

// Makes the program's windows, and the program itself, meet assistive technology so; once at
// start-up, before anything asks.
void InstallWindowAccessibility();

}  // namespace tokei
