// The countdown tick: once per new second, one second off the count, its two hands and text,
// and three beeps when it reaches zero.
#include <cmath>

#include "app/form1.h"
#include "dial/dial.h"
#include "platform/convert.h"

namespace tokei {

namespace {

// Where the two hands of a count stand on the 60-position dial.
struct CountHands {
  double minutes;  // whole minutes left plus one
  double seconds;  // the seconds within the minute, on the same dial place
};

CountHands HandsOf(double count) {
  const double minutes = std::floor(count / 60) + 1;
  return {minutes, count - 60 * minutes};
}

}  // namespace

void Form1::Timer2_Timer() {
  const TimeOfDay now = p_.CurrentTime();
  if (nowtime == now) return;
  nowtime = now;
  jikan -= 1;

  // A count of whole seconds meets zero exactly; one with a fraction of a second (2.33 minutes
  // is 139.8 s) passes below zero instead, and ends there too, at zero: 0 shown, and the hands
  // where a whole count leaves them.
  const double left = jikan;
  const bool ends = jikan <= 0;
  if (ends) jikan = 0;

  // Each hand is erased one position forward, where it stood a second ago, and drawn anew.
  // Erased by the count as the second took it, the hands leave nothing standing at the end.
  const CountHands erased = HandsOf(left);
  const CountHands drawn = HandsOf(jikan);
  p_.SetPenWidth(3);
  MoveHand(p_, erased.minutes + 1, drawn.minutes, 60, 220);
  p_.SetPenWidth(1);
  MoveHand(p_, erased.seconds + 1, drawn.seconds, 60, 225);

  p_.SetText(Control::Text3, NumberToText(jikan));
  if (ends) {
    p_.Beep();
    p_.Beep();
    p_.Beep();
    p_.SetEnabled(Control::Timer2, false);
  }
}

}  // namespace tokei
