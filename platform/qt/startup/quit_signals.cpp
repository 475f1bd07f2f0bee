#include "platform/qt/startup/quit_signals.h"

#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

namespace tokei {

namespace {

int g_signal_pipe[2] = {-1, -1};

// The deadline, on the real-time interval timer (which, unlike alarm(), no clock-faking
// library stretches): SIGALRM when it passes.
void Deadline(int seconds) {
  itimerval at = {};
  at.it_value.tv_sec = seconds;
  setitimer(ITIMER_REAL, &at, nullptr);
}

// Writes a byte for the event loop and sets its deadline. The socket never blocks: when a burst
// of signals has filled it, the bytes already there will end the program anyway. The code the
// signal interrupted keeps its errno.
void OnSignal(int signo) {
  const int saved_errno = errno;
  const char byte = static_cast<char>(signo);
  [[maybe_unused]] const ssize_t n = ::write(g_signal_pipe[1], &byte, 1);
  Deadline(kAnswerSeconds);
  errno = saved_errno;
}

// The event loop did not end the program in time: it ends here, as a graceful end would.
void OnDeadline(int) { _exit(0); }

}  // namespace

void CatchTerminationSignals() {
  if (g_signal_pipe[0] >= 0) return;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signal_pipe) != 0)
    return;
  struct sigaction deadline = {};
  deadline.sa_handler = OnDeadline;
  sigemptyset(&deadline.sa_mask);
  sigaction(SIGALRM, &deadline, nullptr);
  struct sigaction action = {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signo : {SIGINT, SIGTERM, SIGHUP}) sigaction(signo, &action, nullptr);
}

void QuitOnTerminationSignals() {
  CatchTerminationSignals();
  if (g_signal_pipe[0] < 0) return;
  auto* notifier =
      new QSocketNotifier(g_signal_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte;
    [[maybe_unused]] const ssize_t n = ::read(g_signal_pipe[0], &byte, 1);
    // Taken up: the program now ends as when its window is closed, with time to do so.
    Deadline(kEndingSeconds);
    QCoreApplication::quit();
  });
}

}  // namespace tokei
