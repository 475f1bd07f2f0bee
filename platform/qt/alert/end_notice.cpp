#include "platform/qt/alert/end_notice.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>
#include <cstdio>

namespace tokei {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kAppId = QStringLiteral("net.tokeitimer.TokeiTimer");

QDBusMessage Call(const QString& method) {
  return QDBusMessage::createMethodCall(kService, kPath, kService, method);
}

}  // namespace

EndNotice::EndNotice(bool trace, QObject* parent) : QObject(parent), trace_(trace) {}

void EndNotice::Post() {
  if (posted_) return;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  posted_ = true;
  withdrawn_while_posting_ = false;
  waiting_ = true;

  QDBusMessage notify = Call(QStringLiteral("Notify"));
  const QVariantMap hints{
      {QStringLiteral("desktop-entry"), kAppId},
      // The program rings its own bell.
      {QStringLiteral("suppress-sound"), true},
      {QStringLiteral("category"), QStringLiteral("x-tokei-timer.finished")},
  };
  notify << QStringLiteral("時計とタイマー") << 0u << kAppId << QStringLiteral("タイマー終了")
         << QStringLiteral("カウントダウンが0になりました。") << QStringList() << hints << -1;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(notify), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
    w->deleteLater();
    waiting_ = false;
    const QDBusPendingReply<unsigned> reply = *w;
    if (reply.isError()) {
      // No notification service: nothing is shown, nothing to withdraw.
      if (trace_) std::fputs("notice: none\n", stderr);
      posted_ = false;
      return;
    }
    id_ = reply.value();
    if (trace_) std::fprintf(stderr, "notice: posted %u\n", id_);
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
  if (trace_) std::fprintf(stderr, "notice: withdrawn %u\n", id_);
  posted_ = false;
  id_ = 0;
}

}  // namespace tokei
