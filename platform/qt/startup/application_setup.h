// The choices that hold for the whole application, made once at start-up: with the application
// made and before the first window is.
#pragma once

#include <QString>

namespace tokei {

// The desktop entry's name for the application, the stand-ins for the controls' face where it is
// not installed, the face of Qt's own title bar and, on Wayland, the window's buffers.
void SetUpApplication();

}  // namespace tokei
