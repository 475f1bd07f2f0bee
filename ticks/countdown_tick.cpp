// The countdown tick: once per new second, one second off the count, its two hands and text,
// and three beeps when it reaches zero.
#include <cmath>

#include "app/form1.h"
#include "dial/dial.h"
#include "platform/convert.h"

namespace tokei {

void Form1::Timer2_Timer() {
  const TimeOfDay now = p_.CurrentTime();
  if (nowtime == now) return;
  nowtime = now;
  jikan -= 1;

  // M: whole minutes left plus one; S: the seconds within the minute, on the same dial place.
  const double minutes_hand = std::floor(jikan / 60) + 1;
  const double seconds_hand = jikan - 60 * minutes_hand;

  // Each hand is erased one position forward, where it stood a second ago, and drawn anew.
  p_.SetPenWidth(3);
  MoveHand(p_, minutes_hand + 1, minutes_hand, 60, 220);
  p_.SetPenWidth(1);
  MoveHand(p_, seconds_hand + 1, seconds_hand, 60, 225);

  p_.SetText(Control::Text3, NumberToText(jikan));
  if (jikan == 0) {
    p_.Beep();
    p_.Beep();
    p_.Beep();
    p_.SetEnabled(Control::Timer2, false);
  }
}

}  // namespace tokei
