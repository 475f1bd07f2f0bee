// Two classes of Qt 6.4's Wayland client library that a client buffer integration plugin
// derives from. Qt installs no headers for them on Debian 12, so they are declared here as that
// library defines and exports them: the same members, the same virtual functions in the same
// order. Valid for Qt 6.4 only; the build uses this folder with no other version.
#pragma once

#include <QtWaylandClient/qtwaylandclientglobal.h>

#include <QObject>
#include <QString>
#include <QStringList>

static_assert(QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0),
              "declared as Qt 6.4 has them");

QT_BEGIN_NAMESPACE

class QWindow;
class QPlatformOpenGLContext;
class QSurfaceFormat;

namespace QtWaylandClient {

class QWaylandWindow;
class QWaylandDisplay;

// How a window's pixels reach the compositor when they are not shared-memory images.
class Q_WAYLANDCLIENT_EXPORT QWaylandClientBufferIntegration {
 public:
  QWaylandClientBufferIntegration();
  virtual ~QWaylandClientBufferIntegration();

  virtual void initialize(QWaylandDisplay* display) = 0;
  virtual bool isValid() const { return true; }
  virtual bool supportsThreadedOpenGL() const { return false; }
  virtual bool supportsWindowDecoration() const { return false; }
  virtual QWaylandWindow* createEglWindow(QWindow* window) = 0;
  virtual QPlatformOpenGLContext* createPlatformOpenGLContext(
      const QSurfaceFormat& format, QPlatformOpenGLContext* share) const = 0;

  enum NativeResource { EglDisplay, EglConfig, EglContext };
  virtual void* nativeResource(NativeResource) { return nullptr; }
  virtual void* nativeResourceForContext(NativeResource, QPlatformOpenGLContext*) {
    return nullptr;
  }
};

// The plugin that makes one. Its meta-object is the library's (what Q_OBJECT declares, spelled
// out, so that moc does not define it a second time here).
class Q_WAYLANDCLIENT_EXPORT QWaylandClientBufferIntegrationPlugin : public QObject {
 public:
  static const QMetaObject staticMetaObject;
  const QMetaObject* metaObject() const override;
  void* qt_metacast(const char* name) override;
  int qt_metacall(QMetaObject::Call call, int id, void** arguments) override;

  explicit QWaylandClientBufferIntegrationPlugin(QObject* parent = nullptr);
  ~QWaylandClientBufferIntegrationPlugin() override;

  virtual QWaylandClientBufferIntegration* create(const QString& key,
                                                  const QStringList& parameters) = 0;
};

}  // namespace QtWaylandClient

QT_END_NAMESPACE
