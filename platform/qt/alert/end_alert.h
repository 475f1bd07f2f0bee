// The end of a count as the user hears and sees it. Each beep the count asks for rings the
// bell; the end is also posted as a desktop notice where the bell may not be enough: the
// window is behind others (the task bar is asked to show it too), no sound could be played, or
// assistive technology is active (a braille reader, sound turned off). What is left of the
// alert ends when the user is back: at 「現在の時刻」, which cancels the beeps still to come and
// withdraws the notice, and on returning to the window, which withdraws the notice.
// CountPresence says when.
#pragma once

#include <QObject>

#include "platform/qt/alert/beeper.h"
#include "platform/qt/alert/end_notice.h"

class QWidget;

namespace tokei {

class EndAlert : public QObject {
  Q_OBJECT

 public:
  // For `window`: whether it is in front, and what asks for attention.
  explicit EndAlert(QWidget* window);

  // One beep of the count's end.
  void Beep();
  // The count reached zero at `reached_zero` while the program could not see it (the machine
  // slept): the notice is posted, saying when, whatever the bell does.
  void EndedUnseen(const QString& reached_zero);
  // The user went back to the clock: no beep after this, and no notice.
  void End();
  // The user is back at the window: the notice has done its work.
  void UserReturned();

 signals:
  // The user chose 「もう一度」 on the notice: the same count again.
  void AgainChosen();
  // The user clicked the notice: the window to the front, with the desktop's activation token.
  void WindowWanted(const QString& activation_token);

 private:
  QWidget* window_;
  Beeper beeper_;
  EndNotice notice_;
};

}  // namespace tokei
