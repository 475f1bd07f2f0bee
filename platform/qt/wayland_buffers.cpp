#include "platform/qt/wayland_buffers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace tokei {

void WaylandBuffers::PreferRaster() {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
      qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION")) {
    return;
  }
  // Where the package installs the plugin, and where the build leaves it, both from the folder
  // the program is in.
  const QDir program(QCoreApplication::applicationDirPath());
  for (const char* plugins : {TOKEI_PLUGINS_INSTALLED, TOKEI_PLUGINS_BUILT}) {
    const QString folder = QDir::cleanPath(program.filePath(QString::fromUtf8(plugins)));
    if (QFileInfo::exists(folder + QStringLiteral("/wayland-graphics-integration-client/"
                                                  "libtokei-raster-buffers.so"))) {
      QCoreApplication::addLibraryPath(folder);
      qputenv("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION", "tokei-raster");
      return;
    }
  }
}

}  // namespace tokei
