#include "platform/qt/desktop/session_bus.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QPointer>
#include <QTimer>
#include <thread>

#include "platform/qt/startup/session_bus_probe.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// How long the bus may take to answer before its silence is said (once, at info).
constexpr int kSilenceMs = 5000;

const QString kPortalName = QStringLiteral("tokei-portal");

}  // namespace

SessionBus* g_instance = nullptr;

SessionBus& SessionBus::Instance() {
  // Made once and never destroyed: the connecting thread may answer at any time, the end of
  // the program included.
  if (!g_instance) g_instance = new SessionBus;
  return *g_instance;
}

bool SessionBus::StillConnecting() {
  return g_instance && g_instance->state_ == State::kConnecting;
}

SessionBus::SessionBus() {
  // Gone without, as the start-up's probe found: said there already.
  if (qgetenv("DBUS_SESSION_BUS_ADDRESS") == kNoSessionBus) {
    state_ = State::kNone;
    return;
  }
  QTimer::singleShot(kSilenceMs, this, [this] {
    if (state_ == State::kConnecting) {
      qCInfo(lcDesktop, "session bus: no answer in %d s; the desktop's services wait for it",
             kSilenceMs / 1000);
    }
  });
  std::thread([this] {
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const bool connected = bus.isConnected();
    if (connected) QDBusConnection::connectToBus(QDBusConnection::SessionBus, kPortalName);
    const QString error = connected ? QString() : bus.lastError().message();
    QMetaObject::invokeMethod(
        this, [this, connected, error] { Settle(connected, error); }, Qt::QueuedConnection);
  }).detach();
}

void SessionBus::Settle(bool connected, const QString& error) {
  state_ = connected ? State::kConnected : State::kNone;
  if (!connected) {
    qCInfo(lcDesktop, "session bus: none: %s", qUtf8Printable(error));
    return;
  }
  emit Connected();
}

QDBusConnection SessionBus::Connection() const { return QDBusConnection::sessionBus(); }

QDBusConnection SessionBus::PortalConnection() const { return QDBusConnection(kPortalName); }

bool SessionBus::WhenConnected(QObject* context, std::function<void(QDBusConnection)> use) {
  switch (state_) {
    case State::kNone:
      return false;
    case State::kConnected:
      use(Connection());
      return true;
    case State::kConnecting:
      break;
  }
  connect(
      this, &SessionBus::Connected, context, [this, use = std::move(use)] { use(Connection()); },
      Qt::SingleShotConnection);
  return true;
}

}  // namespace tokei
