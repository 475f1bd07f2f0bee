// Ends the program on SIGINT, SIGTERM and SIGHUP: the event loop is ended, so that the program
// closes as it does when its window is closed. Where the event loop does not answer within two
// seconds (the window's thread blocked: a session bus that never answers, a stalled X server),
// or the program has not ended within three seconds of its answer, the program ends at once,
// with the same status, as a session manager expects of a program it asks to end.
#pragma once

namespace tokei {

// The signals caught, before the application is made: Qt may wait on the session bus while it
// is made (Qt 6.8 does), and a signal then ends the program as any other. A signal caught
// before the event loop exists waits for it, under the same deadline.
void CatchTerminationSignals();
// The event loop told of them, once the application is made.
void QuitOnTerminationSignals();

// How long the event loop has to take up a signal, and then to end the program.
inline constexpr int kAnswerSeconds = 2;
inline constexpr int kEndingSeconds = 3;

}  // namespace tokei
