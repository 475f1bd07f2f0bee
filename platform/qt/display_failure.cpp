#include "platform/qt/display_failure.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace tokei {

namespace {

const char* program_name = "tokei-timer";
int real_stderr = -1;
QtMessageHandler usual = nullptr;

std::string Describe(const char* variable) {
  const QByteArray value = qgetenv(variable);
  return std::string(variable) + (value.isEmpty() ? " is not set" : "=" + value.toStdString());
}

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    if (usual) usual(type, context, text);  // held back with the rest of standard error
    return;
  }
  // Qt could not open a display and would abort after this. What was held back goes unsaid.
  if (real_stderr >= 0) dup2(real_stderr, STDERR_FILENO);
  std::fprintf(stderr, "%s: cannot open a display (%s, %s)\n", program_name,
               Describe("DISPLAY").c_str(), Describe("WAYLAND_DISPLAY").c_str());
  std::_Exit(1);
}

}  // namespace

DisplayFailure::DisplayFailure(const char* program) {
  if (program && *program) program_name = program;
  std::fflush(stderr);
  held_ = memfd_create("tokei-timer-stderr", MFD_CLOEXEC);
  stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (held_ >= 0 && stderr_ >= 0 && dup2(held_, STDERR_FILENO) >= 0) {
    real_stderr = stderr_;
  } else {
    if (held_ >= 0) close(held_);
    if (stderr_ >= 0) close(stderr_);
    held_ = stderr_ = -1;
  }
  usual = qInstallMessageHandler(WhileOpening);
}

DisplayFailure::~DisplayFailure() {
  qInstallMessageHandler(usual);
  if (held_ < 0) return;
  std::fflush(stderr);
  dup2(stderr_, STDERR_FILENO);
  real_stderr = -1;
  // What was said while the display opened, now that it has.
  char buffer[4096];
  off_t at = 0;
  for (ssize_t n; (n = pread(held_, buffer, sizeof buffer, at)) > 0; at += n) {
    for (ssize_t done = 0, w; done < n; done += w) {
      w = write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(n - done));
      if (w <= 0) break;
    }
  }
  close(held_);
  close(stderr_);
}

}  // namespace tokei
