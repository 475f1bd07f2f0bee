// What a text typed as a count arms: the seconds it counts, or why it arms nothing. The window's
// minutes entry and the command line read counts alike.
#pragma once

#include <string>
#include <string_view>

namespace tokei {

enum class EntryRefusal {
  kNone,
  kEmpty,
  kNoNumber,
  kUnknownUnit,
  kUnitsOutOfOrder,
  kTooManyParts,
  kPartlyRead,
  kNothingToCount,  // zero or less
  kTooLong,         // beyond what a count of seconds can count down
};

struct EntryCount {
  double seconds = 0;  // with kNone: above zero and below 2^53
  EntryRefusal refusal = EntryRefusal::kNone;
};

EntryCount CountOfEntry(std::string_view entry);

// Why an entry arms nothing, in a few English words.
std::string_view RefusalText(EntryRefusal refusal);

}  // namespace tokei
