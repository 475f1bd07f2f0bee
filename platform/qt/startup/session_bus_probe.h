// Whether the session bus answers, asked before the application is made. Qt's own users of the
// bus wait for it on the window's thread without end: its accessibility bridge connects, asks
// whether the accessibility bus is registered and reads its status as the window's first
// controls are made (checked on Qt 6.4 and 6.8); input method and platform theme plugins connect
// as the application starts. A bus that accepts the connection and never answers (a stopped
// dbus-daemon, a stale socket) would keep the window from ever appearing. The probe asks the bus
// with a private libdbus connection of its own, on a thread of its own; where no answer has come
// in time, the program runs without a session bus, as it does where there is none.
#pragma once

namespace tokei {

// The session bus address of a process that goes on without one: it fails at once, and no bus is
// started for it.
inline constexpr char kNoSessionBus[] = "disabled:";

class SessionBusProbe {
 public:
  // Starts asking.
  SessionBusProbe();
  // Waits at most `ms` milliseconds for the answer. Where none came, this process is pointed at
  // no session bus (DBUS_SESSION_BUS_ADDRESS), which is said at info level. Returns whether the
  // bus answered, or there is none to wait for.
  bool Settle(int ms);
};

}  // namespace tokei
