#include "platform/qt/startup/display_failure.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace tokei {

namespace {

const char* program_name = "tokei-timer";
int real_stderr = -1;
QtMessageHandler usual = nullptr;
// What Qt's platform layer said while it started, for the reason it could not.
QStringList platform_said;
bool display_refused = false;

std::string Describe(const char* variable) {
  const QByteArray value = qgetenv(variable);
  return std::string(variable) + (value.isEmpty() ? " is not set" : "=" + value.toStdString());
}

void WhileOpening(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type != QtFatalMsg) {
    const char* category = context.category ? context.category : "";
    // The X11 plugin's and the Wayland plugin's words for a display they could not reach.
    if (text.contains(QLatin1String("could not connect to display")) ||
        text.contains(QLatin1String("Failed to create wl_display"))) {
      display_refused = true;
    }
    if (std::strncmp(category, "qt.qpa", 6) == 0 && platform_said.size() < 8) {
      platform_said << text.left(1024);
    }
    if (usual) usual(type, context, text);  // held back with the rest of standard error
    return;
  }
  // Qt could not start its platform and would abort after this. What was held back goes
  // unsaid; one line says why.
  if (real_stderr >= 0) dup2(real_stderr, STDERR_FILENO);
  if (display_refused) {
    std::string where = Describe("DISPLAY") + ", " + Describe("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) where += ", " + Describe("QT_QPA_PLATFORM");
    std::fprintf(stderr, "%s: cannot open a display (%s)\n", program_name, where.c_str());
  } else {
    const QString reason = (platform_said + QStringList{text}).join(QLatin1Char(' ')).simplified();
    std::fprintf(stderr, "%s: %s\n", program_name, reason.toLocal8Bit().constData());
  }
  std::_Exit(1);
}

// A memory file of kHeldBytes that cannot grow: writes past its end fail, so that a library
// that says much while the display opens cannot fill the memory.
int HoldingFile() {
  const int fd = memfd_create("tokei-timer-stderr", MFD_CLOEXEC | MFD_ALLOW_SEALING);
  if (fd < 0) return -1;
  if (ftruncate(fd, DisplayFailure::kHeldBytes) != 0 ||
      fcntl(fd, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

DisplayFailure::DisplayFailure(const char* program) {
  if (program && *program) program_name = program;
  std::fflush(stderr);
  held_ = HoldingFile();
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
  platform_said.clear();
  if (held_ < 0) return;
  std::fflush(stderr);
  // Standard error wrote into the file at the place the two share.
  const off_t said = lseek(held_, 0, SEEK_CUR);
  dup2(stderr_, STDERR_FILENO);
  real_stderr = -1;
  // What was said while the display opened, now that it has.
  char buffer[4096];
  for (off_t at = 0; at < said;) {
    const auto want = static_cast<std::size_t>(std::min<off_t>(said - at, sizeof buffer));
    const ssize_t n = pread(held_, buffer, want, at);
    if (n <= 0) break;
    for (ssize_t done = 0, w; done < n; done += w) {
      w = write(STDERR_FILENO, buffer + done, static_cast<std::size_t>(n - done));
      if (w <= 0) break;
    }
    at += n;
  }
  if (said >= kHeldBytes) {
    std::fprintf(stderr, "%s: more was said while the display opened; left out\n", program_name);
  }
  close(held_);
  close(stderr_);
}

}  // namespace tokei
