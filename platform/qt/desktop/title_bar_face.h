// Where Qt draws the window's title bar itself (on Wayland, under compositors that leave it to
// the window, as GNOME's and weston do), it writes the title in the application's default font.
// That font, a Latin sans, has no Japanese glyphs, so Qt falls back to whichever Japanese face
// fontconfig prefers, and a second Japanese font, megabytes of it resident, is loaded beside the
// one every control already uses, for the seven characters of the title. Made the default
// family, the controls' face draws the title from the font already loaded.
//
// Checked on Qt 6.4 and 6.8 (Qt's own decorations draw the title in the default font in both).
#pragma once

#include <QString>

namespace tokei {

// Before the window is first shown. Only the family changes: the default size stays the
// desktop's. Nothing is done on X11, where the window manager draws the title.
void UseForTitleBar(const QString& family);

}  // namespace tokei
