// The clock tick: once per new second, the time-of-day text and the three clock hands.
#include "app/form1.h"
#include "dial/dial.h"
#include "platform/convert.h"
#include "platform/time_of_day.h"

namespace tokei {

void Form1::Timer1_Timer() {
  const TimeOfDay now = p_.CurrentTime();
  const long long elapsed = p_.ElapsedSeconds();
  if (nowtime == now && elapsed == seen_at_) return;
  seen_at_ = elapsed;
  p_.SetText(Control::Text1, TimeToText(now));
  const std::optional<TimeOfDay> before = nowtime;
  nowtime = now;

  // A tick that does not follow the one a second before (the machine slept, the clock was set or
  // the time zone changed, a second went by unseen) first takes the hands away from where that
  // tick drew them: the erasing below reaches only one position back.
  if (before && now != Shifted(*before, 1)) {
    p_.SetPenWidth(1);
    DrawHand(p_, before->second, 60, 225, kBlack);
    p_.SetPenWidth(3);
    DrawHand(p_, before->minute, 60, 220, kBlack);
    p_.SetPenWidth(8);
    DrawHand(p_, before->hour, 12, 160, kBlack);
  }

  // Each hand is erased one position back and drawn anew; later hands lie on top.
  p_.SetPenWidth(1);
  MoveHand(p_, now.second - 1, now.second, 60, 225);
  p_.SetPenWidth(3);
  MoveHand(p_, now.minute - 1, now.minute, 60, 220);
  p_.SetPenWidth(8);
  MoveHand(p_, now.hour - 1, now.hour, 12, 160);
}

}  // namespace tokei
