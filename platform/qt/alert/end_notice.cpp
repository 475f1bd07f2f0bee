#include "platform/qt/alert/end_notice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <utility>

#include "platform/qt/identity.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// The calls are made as messages, never waited for, rather than through a proxy generated from
// platform/qt/dbus/org.freedesktop.Notifications.xml: a generated proxy asks the bus for the
// service's owner as it is made and waits for the answer (25 s on a stalled bus, seen on Qt 6.4),
// which would hold the clock. The tests' stand-in serves that XML, so a call whose arguments
// differ from it is refused there. Its signals are connected by name, the one way Qt offers
// without a proxy.
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

const QString kAgain = QStringLiteral("again");
const QString kDefault = QStringLiteral("default");

}  // namespace

EndNotice::EndNotice(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(kService, kPath, kService, QStringLiteral("ActionInvoked"), this,
              SLOT(OnActionInvoked(uint, QString)));
  bus.connect(kService, kPath, kService, QStringLiteral("ActivationToken"), this,
              SLOT(OnActivationToken(uint, QString)));
}

void EndNotice::OnActivationToken(uint id, const QString& token) {
  if (wanted_ && id_ != 0 && id == id_) token_ = token;
}

void EndNotice::OnActionInvoked(uint id, const QString& action) {
  // Only for the notice shown, by the number the service gave it: never 0, never while the
  // service has not yet answered, never another program's.
  if (!wanted_ || id_ == 0 || id != id_) return;
  qCDebug(lcAlert, "notice: action %s", qUtf8Printable(action));
  const QString token = std::exchange(token_, QString());
  if (action == kAgain) {
    emit AgainChosen();
  } else if (action == kDefault) {
    emit WindowWanted(token);
  }
}

void EndNotice::Post(const QString& reached_zero) {
  if (wanted_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) {
    static bool said = false;
    if (!std::exchange(said, true)) qCInfo(lcAlert, "notice: not shown: no session bus");
    return;
  }
  wanted_ = true;
  id_ = 0;
  token_.clear();
  const unsigned post = ++posts_;
  QDBusMessage notify = Call(QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), AppId()},
      // The program rings its own bell.
      {QStringLiteral("suppress-sound"), true},
      {QStringLiteral("category"), QStringLiteral("x-tokei-timer.finished")},
      {QStringLiteral("urgency"), QVariant::fromValue(uchar{2})},  // critical (a byte)
  };
  const QString body =
      reached_zero.isEmpty()
          ? QStringLiteral("カウントダウンが0になりました。")
          : QStringLiteral("カウントダウンは %1 に0になりました。").arg(reached_zero);
  // Where the service offers actions: 「もう一度」, and the click on the notice.
  const QStringList actions{kDefault, QStringLiteral("時計とタイマーを表示"), kAgain,
                            QStringLiteral("もう一度")};
  notify << ProgramTitle() << 0u << AppId() << QStringLiteral("タイマー終了") << body << actions
         << hints << -1;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, post](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusPendingReply<unsigned> reply = *w;
            const bool current = wanted_ && post == posts_;
            if (reply.isError()) {
              // No notification service, or one that refused: nothing is shown, nothing to
              // withdraw.
              qCInfo(lcAlert, "notice: not shown: %s: %s", qUtf8Printable(reply.error().name()),
                     qUtf8Printable(reply.error().message()));
              qCDebug(lcAlert, "notice: none");
              if (current) wanted_ = false;
              return;
            }
            const unsigned id = reply.value();
            qCDebug(lcAlert, "notice: posted %u", id);
            if (current) {
              id_ = id;
            } else {
              Close(id);  // withdrawn, or another asked for, while the service was answering
            }
          });
}

void EndNotice::Withdraw() {
  if (!wanted_) return;
  wanted_ = false;
  // A notice the service has not yet numbered is closed when it answers.
  if (id_ != 0) Close(std::exchange(id_, 0));
  token_.clear();
}

void EndNotice::Close(unsigned id) {
  QDBusMessage close = Call(QStringLiteral("CloseNotification"));
  close << id;
  QDBusConnection::sessionBus().call(close, QDBus::NoBlock);
  qCDebug(lcAlert, "notice: withdrawn %u", id);
}

}  // namespace tokei
