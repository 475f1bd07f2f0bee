#include "app/form1.h"

#include <cfloat>
#include <cmath>

#include "dial/dial.h"
#include "platform/convert.h"

namespace tokei {

namespace {

// A count of seconds computed in binary floating point can miss the whole number a decimal entry
// stands for by a rounding or two (2.05 minutes gives 122.99999999999999 s), and a count that
// misses zero never rings: a count within four roundings of a whole number is that whole number.
// That is far below the fifteen digits a count shows; 0.01 minutes stays 0.6 s.
double Whole(double seconds) {
  const double whole = std::nearbyint(seconds);
  return std::abs(seconds - whole) <= 4 * DBL_EPSILON * std::abs(whole) ? whole : seconds;
}

// The seconds an entry means: a time written with its units or as m:ss ("1:30", "90秒",
// "1時間30分") as written; anything else as its leading number of minutes ("10", "2.5", "10分").
double SecondsOf(const std::string& entry) {
  if (const std::optional<double> seconds = TextToDuration(entry)) return Whole(*seconds);
  return Whole(TextToNumber(entry) * 60.0);
}

}  // namespace

void Form1::Form_Activate() {
  p_.SetEnabled(Control::Timer1, true);
  p_.SetEnabled(Control::Timer2, false);
  p_.GiveFocus(Control::Text2);
  // Each timer fires just after every change of second: each second is seen as it begins.
  p_.SetInterval(Control::Timer1, 1000);
  p_.SetInterval(Control::Timer2, 1000);
  DrawFace(p_);
  p_.SetVisible(Control::Text1, true);
  p_.SetVisible(Control::Text3, false);
  nowtime = p_.CurrentTime();
  p_.SetText(Control::Text1, TimeToText(*nowtime));
}

void Form1::Command1_Click() {
  p_.SetEnabled(Control::Timer1, true);
  p_.SetEnabled(Control::Timer2, false);
  p_.SetEnabled(Control::Command1, false);
  p_.SetEnabled(Control::Command2, true);
  p_.SetEnabled(Control::Text2, true);
  p_.SetEnabled(Control::Label2, true);
  p_.GiveFocus(Control::Text2);
  DrawFace(p_);
  p_.SetVisible(Control::Text1, true);
  p_.SetVisible(Control::Text3, false);
  // The clock's tick, which comes at once, shows the time of day and the hands now, not at the
  // next change of second: the box still shows the time the count began.
  nowtime.reset();
}

void Form1::Command2_Click() {
  p_.ClearCanvas();
  DrawFace(p_);
  const std::string entry = p_.GetText(Control::Text2);
  // An empty entry arms nothing; neither does one that gives no time to count (no leading
  // number, zero or less), one whose count of seconds no double can hold, nor one so large that
  // taking a second off leaves it as it was (from 2^53 on), which would stand still.
  const double seconds = SecondsOf(entry);
  if (entry.empty() || !(seconds > 0) || seconds >= 0x1p53) {
    p_.GiveFocus(Control::Text2);
    return;
  }
  nowtime = p_.CurrentTime();
  counted_at_ = p_.ElapsedSeconds();
  p_.SetEnabled(Control::Timer1, false);
  p_.SetEnabled(Control::Timer2, true);
  p_.SetEnabled(Control::Command1, true);
  p_.SetEnabled(Control::Command2, false);
  p_.SetEnabled(Control::Text2, false);
  p_.SetEnabled(Control::Label2, false);
  p_.SetVisible(Control::Text1, false);
  p_.SetVisible(Control::Text3, true);
  jikan = seconds;
  p_.SetText(Control::Text3, NumberToText(jikan));
  // The count, not a button that would end it at the next Space or Return, has the focus.
  p_.GiveFocus(Control::Text3);
}

}  // namespace tokei
