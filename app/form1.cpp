#include "app/form1.h"

#include "app/entry.h"
#include "dial/dial.h"
#include "platform/convert.h"

namespace tokei {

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
  seen_at_ = p_.ElapsedSeconds();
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
  p_.CountDismissed();
  // The clock's tick, which comes at once, shows the time of day and the hands now, not at the
  // next change of second: the box still shows the time the count began.
  nowtime.reset();
}

void Form1::Command2_Click() {
  p_.ClearCanvas();
  DrawFace(p_);
  // An entry that gives no time to count arms nothing (CountOfEntry says which those are).
  const EntryCount count = CountOfEntry(p_.GetText(Control::Text2));
  if (count.refusal != EntryRefusal::kNone) {
    p_.GiveFocus(Control::Text2);
    return;
  }
  nowtime = p_.CurrentTime();
  seen_at_ = p_.ElapsedSeconds();
  p_.SetEnabled(Control::Timer1, false);
  p_.SetEnabled(Control::Timer2, true);
  p_.SetEnabled(Control::Command1, true);
  p_.SetEnabled(Control::Command2, false);
  p_.SetEnabled(Control::Text2, false);
  p_.SetEnabled(Control::Label2, false);
  p_.SetVisible(Control::Text1, false);
  p_.SetVisible(Control::Text3, true);
  jikan = count.seconds;
  whole_ = jikan;
  p_.SetText(Control::Text3, NumberToText(jikan));
  p_.CountStarted(jikan);
  // The count, not a button that would end it at the next Space or Return, has the focus.
  p_.GiveFocus(Control::Text3);
}

}  // namespace tokei
