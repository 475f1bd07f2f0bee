// Who the program is to the user and to the desktop, in one place.
#pragma once

#include <QString>

namespace tokei {

// The program's command, as the user types it and as it names itself in what it says.
inline constexpr char kProgramName[] = "tokei-timer";

// The program's name as the user knows it: its window's title, its name to assistive
// technology, to the notification service and to the sound server.
inline constexpr char kProgramTitle[] = "時計とタイマー";
inline QString ProgramTitle() { return QString::fromUtf8(kProgramTitle); }

// The desktop entry's id, which ties the program to its entry and icon: the application's name,
// the Wayland app id and the X11 window class, the notice's and the sound's sender. The build
// names the entry's files by it, and hands it over.
inline constexpr char kAppId[] = TOKEI_APP_ID;
inline QString AppId() { return QString::fromUtf8(kAppId); }

}  // namespace tokei
