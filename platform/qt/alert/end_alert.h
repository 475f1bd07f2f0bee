// The end of a count as the user hears and sees it. Each beep the count asks for rings the
// bell; the end is also posted as a desktop notice where the bell may not be enough: the
// window is behind others (the task bar is asked to show it too), no sound could be played, or
// assistive technology is active (a braille reader, sound turned off). What is left of the
// alert ends when the user is back: at 「現在の時刻」, which cancels the beeps still to come and
// withdraws the notice, and on returning to the window, which withdraws the notice.
#pragma once

#include <QObject>

#include "platform/qt/alert/beeper.h"
#include "platform/qt/alert/end_notice.h"

class QWidget;

namespace tokei {

class EndAlert : public QObject {
  Q_OBJECT

 public:
  // Watches `window` for the user's return to it.
  explicit EndAlert(QWidget* window);

  // One beep of the count's end.
  void Beep();
  // The count reached zero at `reached_zero` while the program could not see it (the machine
  // slept): the notice is posted, saying when, whatever the bell does.
  void EndedUnseen(const QString& reached_zero);
  // The user went back to the clock: no beep after this, and no notice.
  void End();

 signals:
  // The user chose 「もう一度」 on the notice: the same count again.
  void AgainChosen();
  // The user clicked the notice: the window to the front, with the desktop's activation token.
  void WindowWanted(const QString& activation_token);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window_;
  Beeper beeper_;
  EndNotice notice_;
};

}  // namespace tokei
