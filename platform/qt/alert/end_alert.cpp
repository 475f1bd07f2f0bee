#include "platform/qt/alert/end_alert.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include "platform/qt/desktop/attention_banner.h"
#include "platform/qt/tracing.h"

namespace tokei {

EndAlert::EndAlert(QWidget* window) : QObject(window), window_(window) {
  // A bell that goes unheard is told by the notice.
  beeper_.OnSilent([this] { notice_.Post(); });
  connect(&notice_, &EndNotice::AgainChosen, this, &EndAlert::AgainChosen);
  connect(&notice_, &EndNotice::WindowWanted, this, &EndAlert::WindowWanted);
}

void EndAlert::Beep() {
  qCDebug(lcAlert, "beep");
  beeper_.Request();
  // A count that ends behind other windows asks for attention, so the task bar shows it, where
  // that does not hide the notice, and posts a notification (on Wayland the only way to reach
  // the user there). Assistive technology hears of the end in words too.
  const bool behind = !window_->isActiveWindow();
  if (behind && !AttentionHidesNotices()) QApplication::alert(window_);
  if (behind || QAccessible::isActive()) notice_.Post();
}

void EndAlert::EndedUnseen(const QString& reached_zero) {
  qCDebug(lcAlert, "ended unseen at %s", qUtf8Printable(reached_zero));
  notice_.Post(reached_zero);
}

void EndAlert::End() {
  beeper_.Cancel();
  notice_.Withdraw();
}

void EndAlert::UserReturned() { notice_.Withdraw(); }

}  // namespace tokei
