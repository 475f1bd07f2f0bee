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
  if (posted_ && id == id_) token_ = token;
}

void EndNotice::OnActionInvoked(uint id, const QString& action) {
  if (!posted_ || id != id_) return;
  qCDebug(lcAlert, "notice: action %s", qUtf8Printable(action));
  const QString token = std::exchange(token_, QString());
  if (action == kAgain) {
    emit AgainChosen();
  } else if (action == kDefault) {
    emit WindowWanted(token);
  }
}

void EndNotice::Post(const QString& reached_zero) {
  if (posted_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  posted_ = true;
  withdrawn_while_posting_ = false;
  waiting_ = true;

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
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    waiting_ = false;
    const QDBusPendingReply<unsigned> reply = *w;
    if (reply.isError()) {
      // No notification service, or one that refused: nothing is shown, nothing to withdraw.
      qCInfo(lcAlert, "notice: not shown: %s: %s", qUtf8Printable(reply.error().name()),
             qUtf8Printable(reply.error().message()));
      qCDebug(lcAlert, "notice: none");
      posted_ = false;
      return;
    }
    id_ = reply.value();
    qCDebug(lcAlert, "notice: posted %u", id_);
    if (withdrawn_while_posting_) Close();
  });
}

void EndNotice::Withdraw() {
  if (!posted_) return;
  if (waiting_) {
    withdrawn_while_posting_ = true;
    return;
  }
  Close();
}

void EndNotice::Close() {
  QDBusMessage close = Call(QStringLiteral("CloseNotification"));
  close << id_;
  QDBusConnection::sessionBus().call(close, QDBus::NoBlock);
  qCDebug(lcAlert, "notice: withdrawn %u", id_);
  posted_ = false;
  id_ = 0;
}

}  // namespace tokei
