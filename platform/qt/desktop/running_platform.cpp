/*
 * Answers the desktop workarounds' questions from Qt at run time: the platform plugin's name, and
 * the version of the loaded Qt library, compared by major and minor release.
 */
#include "platform/qt/desktop/running_platform.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QVersionNumber>

namespace tokei {

bool OnWayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool RunningQtAtLeast(int major, int minor) {
  return QLibraryInfo::version() >= QVersionNumber(major, minor);
}

bool RunningQtIsBuiltFor() {
  const QVersionNumber running = QLibraryInfo::version();
  return running.majorVersion() == QT_VERSION_MAJOR && running.minorVersion() == QT_VERSION_MINOR;
}

}  // namespace tokei
