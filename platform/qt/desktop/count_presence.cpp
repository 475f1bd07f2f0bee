/*
 * Passes a count's stages on to three helpers: the end alert, owned by the window, and the suspend
 * inhibitor and launcher entry, owned by this object. A start holds off suspend and starts the
 * launcher's display; an end and a dismissal release the hold, and only an end with an unseen zero
 * time raises the alert. The alert's two signals come out as this object's own, and the window's
 * activation is watched to end what remains of the call for attention.
 */
#include "platform/qt/desktop/count_presence.h"

#include <QEvent>
#include <QWidget>

#include "platform/convert.h"
#include "platform/qt/alert/end_alert.h"
#include "platform/qt/desktop/launcher_entry.h"
#include "platform/qt/desktop/suspend_inhibitor.h"

namespace tokei {

CountPresence::CountPresence(QWidget* window)
    : QObject(window),
      window_(window),
      alert_(new EndAlert(window)),
      inhibitor_(new SuspendInhibitor(this)),
      launcher_(new LauncherEntry(this)) {
  connect(alert_, &EndAlert::AgainChosen, this, &CountPresence::AgainChosen);
  connect(alert_, &EndAlert::WindowWanted, this, &CountPresence::WindowWanted);
  window_->installEventFilter(this);
}

void CountPresence::Started(double seconds) {
  inhibitor_->Hold();
  launcher_->Started(seconds);
}

void CountPresence::Shows(double seconds) { launcher_->Show(seconds); }

void CountPresence::Ended(const std::optional<TimeOfDay>& unseen_zero) {
  inhibitor_->Release();
  launcher_->Ended();
  if (unseen_zero) alert_->EndedUnseen(QString::fromStdString(TimeToText(*unseen_zero)));
}

void CountPresence::Beep() { alert_->Beep(); }

void CountPresence::Dismissed() {
  alert_->End();
  inhibitor_->Release();
  launcher_->Clear();
}

bool CountPresence::eventFilter(QObject* watched, QEvent* event) {
  // Back at the window: the notice and the task bar's call for attention have done their work.
  if (watched == window_ && event->type() == QEvent::ActivationChange &&
      window_->isActiveWindow()) {
    // Only an activation change that leaves the window active counts; losing the activation does
    // nothing.
    alert_->UserReturned();
    launcher_->AttentionSeen();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace tokei
