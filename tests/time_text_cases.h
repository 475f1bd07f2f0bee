// Texts typed as counts and what they read as: the seconds they mean, or why they are no count.
// The table the reading of times is checked against, and seeds of the entry reader's fuzzer.
#pragma once

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "platform/convert.h"
#include "tests/case_names.h"

namespace tokei::testing {

struct TimeTextCase {
  std::string text;
  double seconds;  // with kNone
  TimeTextProblem problem = TimeTextProblem::kNone;
};

inline void PrintTo(const TimeTextCase& c, std::ostream* os) {
  *os << Quoted(c.text);
  if (c.problem == TimeTextProblem::kNone) {
    *os << " reads " << c.seconds << " s";
  } else {
    *os << " is refused";
  }
}

inline const std::vector<TimeTextCase>& TimeTextCases() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  constexpr auto kNoNumber = TimeTextProblem::kNoNumber;
  constexpr auto kUnknownUnit = TimeTextProblem::kUnknownUnit;
  constexpr auto kOutOfOrder = TimeTextProblem::kUnitsOutOfOrder;
  constexpr auto kTooManyParts = TimeTextProblem::kTooManyParts;
  constexpr auto kPartlyRead = TimeTextProblem::kPartlyRead;
  static const std::vector<TimeTextCase> cases = {
      // A number alone, or before text that is no part of a time, counts in minutes.
      {"10", 600},
      {"2.5", 150},
      {".5", 30},
      {"5.", 300},
      {"10a", 600},
      {"10 please", 600},
      {"10 sheep", 600},
      {"1:", 60},
      {"5。", 300},
      {"  \u3000\u200F"
       "7",
       420},
      {"-2", -120},
      {"\u2212"
       "５",
       -300},
      {"+3", 180},
      {"１０", 600},
      {"1e3", 60000},
      {"1e400", kInf},
      // Digits grouped in threes.
      {"1,000", 60000},
      {"1,000秒", 1000},
      {"1,500 s", 1500},
      {"１，０００秒", 1000},
      {"12,345,678秒", 12345678},
      {"1,000.5秒", 1000.5},
      // m:ss and h:mm:ss, blanks around the colons, a colon after the last part.
      {"1:30", 90},
      {"１：３０", 90},
      {"1 : 30", 90},
      {"1\u3000：\u300030", 90},
      {"1:30:", 90},
      {"1:00:00", 3600},
      {"1:00:00:", 3600},
      {"0:05", 5},
      {"90:00", 5400},
      {"1:30 please", 90},
      {"-1:30", -90},
      // Numbers with their units, larger first.
      {"30秒", 30},
      {"９０秒", 90},
      {"30s", 30},
      {"30 sec", 30},
      {"45 seconds", 45},
      {"10分", 600},
      {"10分間", 600},
      {"5min", 300},
      {"2.5m", 150},
      {"1時間", 3600},
      {"1h", 3600},
      {"１ｈｒ", 3600},
      {"1.5h", 5400},
      {"1時間30分", 5400},
      {"1分30秒", 90},
      {"1h15m", 4500},
      {"2m30s", 150},
      {"2M30S", 150},
      {"1h 15m 10s", 4510},
      {"1日", 86400},
      {"2 days", 172800},
      {"1d2h", 93600},
      {"1日2時間3分4秒", 93784},
      {"1e3s", 1000},
      {"1E3 seconds", 1000},
      {"3分タイマー", 180},
      // A last number without its unit, after hours or minutes.
      {"1h15", 4500},
      {"2分30", 150},
      // 半: half the unit before it.
      {"1分半", 90},
      {"１分半", 90},
      {"1時間半", 5400},
      {"1日半", 129600},
      {"10秒半", 10.5},
      {"1時間30分半", 5430},
      // Refused: no number at the start.
      {"", 0, kNoNumber},
      {"   ", 0, kNoNumber},
      {"abc", 0, kNoNumber},
      {"分", 0, kNoNumber},
      {":30", 0, kNoNumber},
      {"半", 0, kNoNumber},
      {"-", 0, kNoNumber},
      {"\xff\xfe", 0, kNoNumber},
      // Refused: a unit of time a count is not given in, or a time of day.
      {"500ms", 0, kUnknownUnit},
      {"500 msec", 0, kUnknownUnit},
      {"2週間", 0, kUnknownUnit},
      {"1週", 0, kUnknownUnit},
      {"3 weeks", 0, kUnknownUnit},
      {"1年", 0, kUnknownUnit},
      {"2 years", 0, kUnknownUnit},
      {"3ヶ月", 0, kUnknownUnit},
      {"10 mo", 0, kUnknownUnit},
      {"1時30分", 0, kUnknownUnit},
      {"10am", 0, kUnknownUnit},
      {"1h30ms", 0, kUnknownUnit},
      // Refused: units out of order or repeated.
      {"30m1h", 0, kOutOfOrder},
      {"2m1h", 0, kOutOfOrder},
      {"1h1h", 0, kOutOfOrder},
      {"10秒5分", 0, kOutOfOrder},
      {"1分 1分", 0, kOutOfOrder},
      // Refused: more than three parts between colons.
      {"1:00:00:00", 0, kTooManyParts},
      {"1 : 00 : 00 : 00", 0, kTooManyParts},
      // Refused: more of a time after what was read.
      {"1:75", 0, kPartlyRead},
      {"1:3", 0, kPartlyRead},
      {"1:30:5", 0, kPartlyRead},
      {"1,5分", 0, kPartlyRead},
      {"1,5", 0, kPartlyRead},
      {"1,0000", 0, kPartlyRead},
      {"1.5.3", 0, kPartlyRead},
      {"10 20", 0, kPartlyRead},
      {"1:30秒", 0, kPartlyRead},
      {"10分秒", 0, kPartlyRead},
      {"1秒30", 0, kPartlyRead},
      {"1日2", 0, kPartlyRead},
      {"1分半30秒", 0, kPartlyRead},
      {"8\u200B"
       "9",
       0, kPartlyRead},
  };
  return cases;
}

}  // namespace tokei::testing
