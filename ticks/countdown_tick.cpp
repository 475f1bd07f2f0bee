// The countdown tick: once per new second, the seconds since the last tick off the count (one,
// unless the machine slept or the program stood still), its two hands and text, and three beeps
// when it reaches zero.
#include <algorithm>
#include <cmath>

#include "app/form1.h"
#include "dial/dial.h"
#include "platform/convert.h"
#include "platform/local_time.h"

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
  const long long elapsed = p_.ElapsedSeconds();
  if (nowtime == now && elapsed == seen_at_) return;
  nowtime = now;
  // Every second that has passed since the last tick, however long the machine slept; at least
  // the one this new second makes, whatever was done to the system clock.
  const long long passed = std::max(1LL, elapsed - seen_at_);
  seen_at_ = elapsed;
  const double before = jikan;
  jikan -= static_cast<double>(passed);

  // A count of whole seconds meets zero exactly; one with a fraction of a second (2.33 minutes
  // is 139.8 s) passes below zero instead, and ends there too, at zero: 0 shown, and the hands
  // where a whole count leaves them. So does a count that ran out while the machine slept.
  const double left = jikan;
  const bool ends = jikan <= 0;
  if (ends) jikan = 0;

  // Each hand is erased one position forward, where it stood a second ago, and drawn anew.
  // Erased by the count as the second took it, the hands leave nothing standing at the end.
  // After a gap the hands are erased where they stood.
  const CountHands taken = HandsOf(left);
  const CountHands erased =
      passed == 1 ? CountHands{taken.minutes + 1, taken.seconds + 1} : HandsOf(before);
  const CountHands drawn = HandsOf(jikan);
  p_.SetPenWidth(3);
  MoveHand(p_, erased.minutes, drawn.minutes, 60, 220);
  p_.SetPenWidth(1);
  MoveHand(p_, erased.seconds, drawn.seconds, 60, 225);

  p_.SetText(Control::Text3, CountToText(jikan, whole_));
  p_.CountShows(jikan);
  if (ends) {
    // Zero came a whole second or more before this tick: nobody was there to hear it. The time
    // it came is told as the clock showed it then, across a change of daylight saving too.
    std::optional<TimeOfDay> unseen_zero;
    if (left <= -1) {
      const auto ago = static_cast<long long>(std::floor(-left));
      unseen_zero = LocalTimeOf(p_.SecondsSinceEpoch() - ago);
    }
    p_.CountEnded(unseen_zero);
    p_.Beep();
    p_.Beep();
    p_.Beep();
    p_.SetEnabled(Control::Timer2, false);
  }
}

}  // namespace tokei
