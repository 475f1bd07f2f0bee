// Entries and the numbers they read as: the table the conversion tests check, and the seeds the
// fuzzer of the entry reader starts from.
#pragma once

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/case_names.h"

namespace tokei::testing {

struct ParseCase {
  std::string text;
  double value;
};

inline void PrintTo(const ParseCase& c, std::ostream* os) {
  *os << Quoted(c.text) << " reads " << c.value;
}

inline const std::vector<ParseCase>& ParseCases() {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  static const std::vector<ParseCase> cases = {
      {"3", 3},
      {"1.5", 1.5},
      {".5", 0.5},
      {"5.", 5},
      {"10a", 10},
      {"  7", 7},
      {"\t7", 7},
      {"\u3000\u30008", 8},  // ideographic spaces
      {"\n\r\v\f9", 9},
      // Invisible marks and other blanks a paste brings along, before what shows as "8".
      {"\u200F"
       "8",
       8},  // right-to-left mark
      {"\u202A"
       "8",
       8},  // left-to-right embedding
      {"\u202E"
       "8",
       8},  // right-to-left override
      {"\u2066\u2069"
       "8",
       8},  // an isolate
      {"\u00A0"
       "8",
       8},  // no-break space
      {"\uFEFF\u200B\u2060"
       "8",
       8},  // byte order mark, zero-width space, word joiner
      {"\u2003\u202F\u205F"
       "8",
       8},  // em space, narrow no-break space, medium mathematical space
      {"\u200D"
       "-8",
       -8},
      {"8\u200B9", 8},  // within the number, a mark ends it
      {"-2", -2},
      {"+2", 2},
      {"1e2", 100},
      {"1E-1", 0.1},
      {"2e", 2},
      {"2e+", 2},
      {"2ex", 2},
      {"1.5.3", 1.5},
      {"0012", 12},
      {"0.000", 0},
      // Full-width forms, as typed through a Japanese input method, and mixed widths.
      {"１０", 10},
      {"－１．５", -1.5},
      {"１0", 10},
      {"３ｅ２", 300},
      {"１０分", 10},
      // What a Japanese input method makes of "-5" and ".5" typed before any digit: the minus
      // sign U+2212, and the ideographic full stop, a decimal point when a digit follows it.
      {"\u2212"
       "５",
       -5},
      {"\u2212"
       "1.5",
       -1.5},
      {"。５", 0.5},
      {"1。5", 1.5},
      {"－。５", -0.5},
      {"5。", 5},
      {"5。e2", 5},  // no digit after the full stop: neither a point nor an exponent
      {"1。e1", 1},
      {"。", 0},
      {"。e5", 0},
      {"\u2212", 0},
      // Not a number at the start.
      {"", 0},
      {"   ", 0},
      {"abc", 0},
      {"-", 0},
      {".", 0},
      {"-.", 0},
      {"inf", 0},
      {"nan", 0},
      {"infinity", 0},
      {"0x1A", 0},
      {"e5", 0},
      {"\xff\xfe", 0},
      {"\xe3\x80", 0},  // broken UTF-8
      {"\xc0\xad"
       "5",
       0},  // an overlong "-": no sign
      {"\xed\xa0\x80"
       "5",
       0},  // a surrogate
      {"\u2013"
       "5",
       0},  // a dash is no sign
      // Beyond a double.
      {"1e400", kInf},
      {"-1e400", -kInf},
      {std::string(400, '9'), kInf},
      {"1e-400", 0},
      {"1e99999999999999999999", kInf},
      {"0e99999999999", 0},
      {"1e308", 1e308},
      {"\u2212"
       "1e400",
       -kInf},
  };
  return cases;
}

}  // namespace tokei::testing
