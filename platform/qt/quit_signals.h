// Ends the event loop on SIGINT and SIGTERM, so that the program closes as it does when its
// window is closed.
#pragma once

namespace tokei {

void QuitOnTerminationSignals();

}  // namespace tokei
