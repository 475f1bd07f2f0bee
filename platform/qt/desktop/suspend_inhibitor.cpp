#include "platform/qt/desktop/suspend_inhibitor.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>
#include <utility>

#include "platform/qt/desktop/session_bus.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

const QString kPortal = QStringLiteral("org.freedesktop.portal.Desktop");
constexpr unsigned kSuspend = 4;  // the portal's flag for suspending the machine
// A bus that does not answer must not hold the program up as it ends.
constexpr int kExitTimeoutMs = 500;

}  // namespace

SuspendInhibitor::SuspendInhibitor(QObject* parent) : QObject(parent) {}

SuspendInhibitor::~SuspendInhibitor() {
  if (wanted_ && !waiting_) Close(true);
}

void SuspendInhibitor::Hold() {
  if (wanted_) return;
  wanted_ = true;
  if (waiting_) return;  // released and held again before the portal answered: kept
  waiting_ = true;
  const bool bus = SessionBus::Instance().WhenConnected(this, [this](QDBusConnection connection) {
    if (wanted_) {
      Ask(connection);
    } else {
      waiting_ = false;  // released before the bus answered
    }
  });
  if (!bus) {
    static bool said = false;
    if (!std::exchange(said, true)) qCInfo(lcDesktop, "inhibit: none (no session bus)");
    wanted_ = waiting_ = false;
  }
}

void SuspendInhibitor::Ask(QDBusConnection bus) {
  QDBusMessage inhibit = QDBusMessage::createMethodCall(
      kPortal, QStringLiteral("/org/freedesktop/portal/desktop"),
      QStringLiteral("org.freedesktop.portal.Inhibit"), QStringLiteral("Inhibit"));
  const QVariantMap options{
      {QStringLiteral("reason"), QStringLiteral("タイマーのカウントダウン中")}};
  inhibit << QString() << kSuspend << options;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(inhibit), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    waiting_ = false;
    const QDBusPendingReply<QDBusObjectPath> reply = *w;
    if (reply.isError()) {
      // No portal, or one that refused: the count runs without holding suspend off.
      qCInfo(lcDesktop, "inhibit: none (%s: %s)", qUtf8Printable(reply.error().name()),
             qUtf8Printable(reply.error().message()));
      wanted_ = false;
      return;
    }
    handle_ = reply.value();
    qCDebug(lcDesktop, "inhibit: held %s", qUtf8Printable(handle_.path()));
    if (!wanted_) Close(false);  // released while it was being asked for
  });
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
  if (handle_.path().isEmpty()) return;
  QDBusMessage close = QDBusMessage::createMethodCall(
      kPortal, handle_.path(), QStringLiteral("org.freedesktop.portal.Request"),
      QStringLiteral("Close"));
  // As the program ends, the request is sent before the bus goes: waited for, briefly.
  if (at_exit) {
    SessionBus::Instance().Connection().call(close, QDBus::Block, kExitTimeoutMs);
  } else {
    SessionBus::Instance().Connection().call(close, QDBus::NoBlock);
  }
  qCDebug(lcDesktop, "inhibit: released %s", qUtf8Printable(handle_.path()));
  handle_ = QDBusObjectPath();
}

}  // namespace tokei
