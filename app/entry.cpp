#include "app/entry.h"

#include <cfloat>
#include <cmath>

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

EntryRefusal RefusalOf(TimeTextProblem problem) {
  switch (problem) {
    case TimeTextProblem::kNone:
      return EntryRefusal::kNone;
    case TimeTextProblem::kNoNumber:
      return EntryRefusal::kNoNumber;
    case TimeTextProblem::kUnknownUnit:
      return EntryRefusal::kUnknownUnit;
    case TimeTextProblem::kUnitsOutOfOrder:
      return EntryRefusal::kUnitsOutOfOrder;
    case TimeTextProblem::kTooManyParts:
      return EntryRefusal::kTooManyParts;
    case TimeTextProblem::kPartlyRead:
      return EntryRefusal::kPartlyRead;
  }
  return EntryRefusal::kPartlyRead;
}

}  // namespace

EntryCount CountOfEntry(std::string_view entry) {
  if (entry.empty()) return {0, EntryRefusal::kEmpty};
  const TimeText read = TextToSeconds(entry);
  if (read.problem != TimeTextProblem::kNone) return {0, RefusalOf(read.problem)};
  const double seconds = Whole(read.seconds);
  if (!(seconds > 0)) return {0, EntryRefusal::kNothingToCount};
  // From 2^53 on, taking a second off leaves a double as it was: the count would stand still.
  if (seconds >= 0x1p53) return {0, EntryRefusal::kTooLong};
  return {seconds};
}

std::string_view RefusalText(EntryRefusal refusal) {
  switch (refusal) {
    case EntryRefusal::kNone:
      return "a count";
    case EntryRefusal::kEmpty:
      return "empty";
    case EntryRefusal::kNoNumber:
      return "it does not begin with a number";
    case EntryRefusal::kUnknownUnit:
      return "a unit of time the timer does not count in";
    case EntryRefusal::kUnitsOutOfOrder:
      return "its units are out of order or repeated";
    case EntryRefusal::kTooManyParts:
      return "more than three parts between colons";
    case EntryRefusal::kPartlyRead:
      return "only part of it reads as a time";
    case EntryRefusal::kNothingToCount:
      return "it gives no time to count";
    case EntryRefusal::kTooLong:
      return "too long a count";
  }
  return "not a count";
}

}  // namespace tokei
