#include "platform/qt/desktop/wayland_buffers.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "platform/qt/desktop/running_platform.h"

namespace tokei {

void PreferRasterWaylandBuffers() {
  // The plugin declares classes of Qt's private Wayland client library as the Qt it was built
  // with lays them out (the program and the plugin are built together); another major or minor
  // release may lay them out otherwise, so the plugin is named only to the Qt it was built for.
  if (!OnWayland() || qEnvironmentVariableIsSet("QT_WAYLAND_CLIENT_BUFFER_INTEGRATION") ||
      !RunningQtIsBuiltFor()) {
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
