// A Wayland client buffer integration with no GL in it, for Qt 6.4. The window paints with the
// raster engine into shared-memory images, which Qt's Wayland plugin does without any
// integration; but Qt 6.4 draws a window's title bar and borders only where an integration is
// loaded and says it can, and the one it loads by default is EGL's, which maps Mesa's whole
// driver stack (EGL, the DRI driver, LLVM: some 50 MiB) into the program at start-up. This one
// says it can and does nothing else. Later Qt (6.8, on Debian 13) draws them without asking, and
// this is built for Qt 6.4 only.
#include <QtPlugin>

#include "platform/qt/wayland_raster_buffers/qt64_wayland_client.h"

namespace tokei {

class RasterBuffers : public QtWaylandClient::QWaylandClientBufferIntegration {
 public:
  void initialize(QtWaylandClient::QWaylandDisplay*) override {}
  bool supportsWindowDecoration() const override { return true; }
  // Only OpenGL windows and contexts are asked for here (a raster window gets shared-memory
  // images from Qt itself), and the program makes neither: without GL there is none to make.
  QtWaylandClient::QWaylandWindow* createEglWindow(QWindow*) override { return nullptr; }
  QPlatformOpenGLContext* createPlatformOpenGLContext(const QSurfaceFormat&,
                                                      QPlatformOpenGLContext*) const override {
    return nullptr;
  }
};

class RasterBuffersPlugin : public QtWaylandClient::QWaylandClientBufferIntegrationPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(
      IID "org.qt-project.Qt.WaylandClient.QWaylandClientBufferIntegrationFactoryInterface.5.3" FILE
          "raster_buffers.json")
 public:
  QtWaylandClient::QWaylandClientBufferIntegration* create(const QString&,
                                                           const QStringList&) override {
    return new RasterBuffers;
  }
};

}  // namespace tokei

#include "raster_buffers.moc"
