#include "platform/qt/desktop/suspend_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

#include "platform/qt/identity.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// Calls made as messages, never waited for (but at exit, briefly), not through proxies generated
// from platform/qt/dbus/: such a proxy waits for the bus as it is made (end_notice.cpp says more).
const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPortalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kSessionManager = QStringLiteral("org.gnome.SessionManager");
const QString kSessionManagerPath = QStringLiteral("/org/gnome/SessionManager");
constexpr unsigned kSuspend = 4;  // the flag for suspending the machine, in both interfaces
// A bus that does not answer must not hold the program up as it ends.
constexpr int kExitTimeoutMs = 500;

QString Reason() { return QStringLiteral("タイマーのカウントダウン中"); }

// A connection of the program's own for the XDG desktop portal alone, made on first use: the
// portal takes who a connection is from its first call, and Qt's platform themes may have
// called it on the shared one already.
QDBusConnection PortalConnection() {
  const QString name = QStringLiteral("tokei-portal");
  QDBusConnection portal(name);
  return portal.isConnected() ? portal
                              : QDBusConnection::connectToBus(QDBusConnection::SessionBus, name);
}

}  // namespace

SuspendInhibitor::SuspendInhibitor(QObject* parent) : QObject(parent) {}

SuspendInhibitor::~SuspendInhibitor() {
  if (wanted_ && !waiting_) Close(true);
}

void SuspendInhibitor::Hold() {
  if (wanted_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    static bool said = false;
    if (!std::exchange(said, true)) qCInfo(lcDesktop, "inhibit: none (no session bus)");
    return;
  }
  wanted_ = true;
  if (waiting_) return;  // released and held again before the desktop answered: kept
  waiting_ = true;
  Ask(bus);
}

// The desktop's answer to a request for the hold: `keep` takes what it gave and says how it is
// held; an error is a refusal, said with its cause.
template <typename Reply, typename Keep>
void SuspendInhibitor::WhenAnswered(const QDBusPendingCall& call, Keep keep) {
  auto* watcher = new QDBusPendingCallWatcher(call, this);
  connect(
      watcher, &QDBusPendingCallWatcher::finished, this, [this, keep](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<Reply> reply = *w;
        if (reply.isError()) {
          Answered(false, reply.error().name() + QStringLiteral(": ") + reply.error().message());
        } else {
          Answered(true, keep(reply.value()));
        }
      });
}

void SuspendInhibitor::Ask(QDBusConnection bus) {
  QDBusMessage has_owner = QDBusMessage::createMethodCall(
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
      QStringLiteral("org.freedesktop.DBus"), QStringLiteral("NameHasOwner"));
  has_owner << kSessionManager;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(has_owner), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, bus](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<bool> reply = *w;
            if (!reply.isError() && reply.value()) {
              AskSessionManager(bus);
            } else {
              AskPortal();
            }
          });
}

void SuspendInhibitor::AskSessionManager(QDBusConnection bus) {
  QDBusMessage inhibit = QDBusMessage::createMethodCall(kSessionManager, kSessionManagerPath,
                                                        kSessionManager, QStringLiteral("Inhibit"));
  inhibit << AppId() << 0u << Reason() << kSuspend;
  WhenAnswered<unsigned>(bus.asyncCall(inhibit), [this](unsigned cookie) {
    cookie_ = cookie;
    return QStringLiteral("session manager %1").arg(cookie);
  });
}

void SuspendInhibitor::AskPortal() {
  const QDBusConnection portal = PortalConnection();
  // Who asks, told once per connection and before any other call to the portal; a portal
  // without the registry answers with an error, and goes on without the id.
  static bool told = false;
  if (!std::exchange(told, true)) {
    QDBusMessage reg = QDBusMessage::createMethodCall(
        kPortal, kPortalPath, QStringLiteral("org.freedesktop.host.portal.Registry"),
        QStringLiteral("Register"));
    reg << AppId() << QVariantMap();
    portal.call(reg, QDBus::NoBlock);
  }
  QDBusMessage inhibit = QDBusMessage::createMethodCall(
      kPortal, kPortalPath, QStringLiteral("org.freedesktop.portal.Inhibit"),
      QStringLiteral("Inhibit"));
  const QVariantMap options{{QStringLiteral("reason"), Reason()}};
  inhibit << QString() << kSuspend << options;
  WhenAnswered<QDBusObjectPath>(portal.asyncCall(inhibit), [this](const QDBusObjectPath& handle) {
    handle_ = handle;
    return QStringLiteral("portal %1").arg(handle.path());
  });
}

void SuspendInhibitor::Answered(bool held, const QString& how) {
  waiting_ = false;
  if (!held) {
    // Refused, or nothing to ask: the count runs without holding suspend off.
    qCInfo(lcDesktop, "inhibit: none (%s)", qUtf8Printable(how));
    wanted_ = false;
    return;
  }
  qCDebug(lcDesktop, "inhibit: held %s", qUtf8Printable(how));
  if (!wanted_) Close(false);  // released while it was being asked for
}

void SuspendInhibitor::Release() {
  if (waiting_) {
    wanted_ = false;
    return;
  }
  if (!wanted_) return;
  Close(false);
}

void SuspendInhibitor::Close(bool at_exit) {
  wanted_ = false;
  QDBusMessage close;
  QDBusConnection bus = QDBusConnection::sessionBus();
  QString what;
  if (cookie_ != 0) {
    close = QDBusMessage::createMethodCall(kSessionManager, kSessionManagerPath, kSessionManager,
                                           QStringLiteral("Uninhibit"));
    close << cookie_;
    what = QStringLiteral("session manager %1").arg(std::exchange(cookie_, 0));
  } else if (!handle_.path().isEmpty()) {
    close = QDBusMessage::createMethodCall(kPortal, handle_.path(),
                                           QStringLiteral("org.freedesktop.portal.Request"),
                                           QStringLiteral("Close"));
    bus = PortalConnection();
    what = QStringLiteral("portal %1").arg(std::exchange(handle_, QDBusObjectPath()).path());
  } else {
    return;
  }
  // As the program ends, the request is sent before the bus goes: waited for, briefly.
  if (at_exit) {
    bus.call(close, QDBus::Block, kExitTimeoutMs);
  } else {
    bus.call(close, QDBus::NoBlock);
  }
  qCDebug(lcDesktop, "inhibit: released %s", qUtf8Printable(what));
}

}  // namespace tokei
