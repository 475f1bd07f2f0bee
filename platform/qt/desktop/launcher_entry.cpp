/*
 * Keeps what the dock shows in a State that Started, Show, Ended, AttentionSeen and Clear each
 * build anew and pass to Set. Set drops a State equal to the last one, so a Show every second
 * emits Update only when the whole percent or the minutes change. Update is emitted only once the
 * object is registered on the session bus, and Query hands a dock that asks the same properties.
 */
#include "platform/qt/desktop/launcher_entry.h"

#include <QDBusConnection>
#include <QDBusError>
#include <algorithm>
#include <cmath>

#include "launcher_entry_adaptor.h"
#include "platform/qt/identity.h"
#include "platform/qt/tracing.h"

namespace tokei {

namespace {

const QString kPath = QStringLiteral("/net/tokeitimer/TokeiTimer/LauncherEntry");

}  // namespace

LauncherEntry::LauncherEntry(QObject* parent) : QObject(parent) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    new LauncherEntryAdaptor(this);
    registered_ = bus.registerObject(kPath, this, QDBusConnection::ExportAdaptors);
    if (!registered_) {
      qCWarning(lcDesktop, "launcher entry: not registered: %s",
                qUtf8Printable(bus.lastError().message()));
    }
  }
}

QString LauncherEntry::AppUri() { return QStringLiteral("application://") + AppId() + ".desktop"; }

void LauncherEntry::Started(double seconds) {
  total_ = seconds;
  Show(seconds);
}

void LauncherEntry::Show(double left) {
  State s;
  s.counting = true;
  // A count with no whole (total_ zero) shows as wholly passed, and a left above total_ or below
  // zero is clamped to 0 or 1.
  const double passed = total_ > 0 ? std::clamp((total_ - left) / total_, 0.0, 1.0) : 1.0;
  // Whole percents as a person counts them: 3 s of 150 is 2 %, not 1.9999999999999998.
  s.percent = static_cast<int>(std::floor(passed * 100 + 1e-9));
  // Rounded up: 61 s left is 2 minutes, 0.5 s is 1, and a negative left is 0.
  s.minutes = static_cast<long long>(std::ceil(std::max(left, 0.0) / 60));
  Set(s);
}

void LauncherEntry::Ended() {
  State s;
  s.urgent = true;
  Set(s);
}

void LauncherEntry::AttentionSeen() {
  if (state_.urgent) Clear();
}

// A default State is not counting and not urgent, so the progress and count are sent hidden.
void LauncherEntry::Clear() { Set(State()); }

QVariantMap LauncherEntry::Properties() const {
  return {
      {QStringLiteral("progress"), state_.percent / 100.0},
      {QStringLiteral("progress-visible"), state_.counting},
      {QStringLiteral("count"), static_cast<qlonglong>(state_.minutes)},
      {QStringLiteral("count-visible"), state_.counting},
      {QStringLiteral("urgent"), state_.urgent},
  };
}

void LauncherEntry::Set(const State& state) {
  if (state == state_) return;
  state_ = state;
  if (!registered_) return;
  qCDebug(lcDesktop, "launcher entry: %d%% %lld min%s%s", state_.percent, state_.minutes,
          state_.counting ? "" : " hidden", state_.urgent ? " urgent" : "");
  emit Update(AppUri(), Properties());
}

QString LauncherEntry::Query(QVariantMap& properties) {
  properties = Properties();
  return AppUri();
}

}  // namespace tokei
