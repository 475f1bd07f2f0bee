// The window's icon: the dial of the program's own icon, drawn at the sizes task bars and
// switchers ask for (the installed SVG serves the desktop entry; drawing it here needs no SVG
// support at run time).
#pragma once

#include <QIcon>

namespace tokei {

QIcon DialIcon();

}  // namespace tokei
