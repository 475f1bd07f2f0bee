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

// The one object holding standard error while the display opens: Qt's message handler is a
// plain function.
DisplayFailure* holding = nullptr;

std::string Describe(const char* variable) {
  const QByteArray value = qgetenv(variable);
  return std::string(variable) + (value.isEmpty() ? " is not set" : "=" + value.toStdString());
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

void DisplayFailure::WhileOpening(QtMsgType type, const QMessageLogContext& context,
                                  const QString& text) {
  DisplayFailure* self = holding;
  if (!self) return;
  if (type == QtFatalMsg) self->Fail(text);
  const char* category = context.category ? context.category : "";
  // The X11 plugin's and the Wayland plugin's words for a display they could not reach.
  if (text.contains(QLatin1String("could not connect to display")) ||
      text.contains(QLatin1String("Failed to create wl_display"))) {
    self->display_refused_ = true;
  }
  if (std::strncmp(category, "qt.qpa", 6) == 0 && self->platform_said_.size() < 8) {
    self->platform_said_ << text.left(1024);
  }
  if (self->usual_) self->usual_(type, context, text);  // held back with the rest of standard error
}

// Qt could not start its platform and would abort after this. What was held back goes unsaid;
// one line says why.
void DisplayFailure::Fail(const QString& text) const {
  if (held_ >= 0) dup2(stderr_, STDERR_FILENO);
  if (display_refused_) {
    std::string where = Describe("DISPLAY") + ", " + Describe("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) where += ", " + Describe("QT_QPA_PLATFORM");
    std::fprintf(stderr, "%s: cannot open a display (%s)\n", program_.c_str(), where.c_str());
  } else {
    const QString reason = (platform_said_ + QStringList{text}).join(QLatin1Char(' ')).simplified();
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), reason.toLocal8Bit().constData());
  }
  std::_Exit(1);
}

DisplayFailure::DisplayFailure(const char* program) : program_(program ? program : "") {
  std::fflush(stderr);
  held_ = HoldingFile();
  stderr_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  if (!(held_ >= 0 && stderr_ >= 0 && dup2(held_, STDERR_FILENO) >= 0)) {
    if (held_ >= 0) close(held_);
    if (stderr_ >= 0) close(stderr_);
    held_ = stderr_ = -1;
  }
  holding = this;
  usual_ = qInstallMessageHandler(WhileOpening);
}

DisplayFailure::~DisplayFailure() {
  qInstallMessageHandler(usual_);
  holding = nullptr;
  if (held_ < 0) return;
  std::fflush(stderr);
  // Standard error wrote into the file at the place the two share.
  const off_t said = lseek(held_, 0, SEEK_CUR);
  dup2(stderr_, STDERR_FILENO);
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
    std::fprintf(stderr, "%s: more was said while the display opened; left out\n",
                 program_.c_str());
  }
  close(held_);
  close(stderr_);
}

}  // namespace tokei
