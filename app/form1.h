// The main window's logic: its two state values and its event handlers. Everything it shows or
// reads goes through the Platform it is given.
#pragma once

#include <optional>

#include "platform/platform.h"

namespace tokei {

class Form1 : public WindowEvents {
 public:
  explicit Form1(Platform& platform) : p_(platform) {}

  void Form_Activate() override;   // first showing: clock mode
  void Command1_Click() override;  // "現在の時刻": back to the clock
  void Command2_Click() override;  // "タイマー": arm the countdown
  void Timer1_Timer() override;    // clock tick
  void Timer2_Timer() override;    // countdown tick

  // The time of day of the last second handled; empty until first set.
  std::optional<TimeOfDay> nowtime;
  // Seconds left in the countdown; may be fractional or negative.
  double jikan = 0.0;

 private:
  Platform& p_;
  // Where the elapsed-time clock stood at the last second handled (the count's start, then its
  // last tick): a new second is one the elapsed-time clock or the time of day has moved from,
  // so that a gap of a whole day is one too; and a count's tick takes off every second since,
  // so that a sleep or a stall is counted.
  long long seen_at_ = 0;
  // The count as it was armed: its figures are shown to the precision it was written with.
  double whole_ = 0;
};

}  // namespace tokei
