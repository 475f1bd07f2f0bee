// A count's presence on the desktop, from its start to the user's return: idle suspend held off
// while it runs, its progress and minutes on the task bar, and at its end the bell, the notice
// and the task bar's call for attention. The logic says what the count does; this object alone
// decides what the desktop is told, and is the one watch for the user's return to the window,
// which ends what is left of the end's call for attention.
#pragma once

#include <QObject>
#include <optional>

#include "platform/platform.h"

class QWidget;

namespace tokei {

class EndAlert;
class LauncherEntry;
class SuspendInhibitor;

class CountPresence : public QObject {
  Q_OBJECT

 public:
  // Watches `window` for the user's return to it.
  explicit CountPresence(QWidget* window);

  // A count of `seconds` started.
  void Started(double seconds);
  // It shows `seconds` left.
  void Shows(double seconds);
  // It reached zero; `unseen_zero`: when, where nobody could see it then.
  void Ended(const std::optional<TimeOfDay>& unseen_zero);
  // One beep of its end.
  void Beep();
  // The user went back to the clock: nothing of the count stays on the desktop.
  void Dismissed();

 signals:
  // The user chose 「もう一度」 on the notice: the same count again.
  void AgainChosen();
  // The user clicked the notice: the window to the front, with the desktop's activation token.
  void WindowWanted(const QString& activation_token);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  EndAlert* alert_;
  SuspendInhibitor* inhibitor_;
  LauncherEntry* launcher_;
};

}  // namespace tokei
