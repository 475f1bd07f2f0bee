// Number and time-of-day text, as the window shows and reads them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tokei {

// "H:mm:ss", the hour without a leading zero.
std::string TimeToText(const TimeOfDay& t);

// The decimal number at the start of a UTF-8 text: leading blanks (spaces of any width, tabs and
// line breaks) and invisible marks (direction marks, embeddings, isolates, joiners) skipped,
// an optional sign, digits with an optional decimal point, an optional exponent. Full-width
// digits, signs, point and e read like ASCII ones, the minus sign U+2212 like "-", and the
// ideographic full stop U+3002 followed by a digit like ".". 0 when the text does not begin
// with a number ("inf", "nan" and hexadecimal included). A number too large for a double gives
// +/-infinity.
double TextToNumber(std::string_view text);

// Why a text is no time to count.
enum class TimeTextProblem {
  kNone,
  // It does not begin with a number ("abc", ":30").
  kNoNumber,
  // A unit of time a count is not given in ("500ms", 「2週間」, 「1時30分」).
  kUnknownUnit,
  // A unit after a smaller or the same one ("30m1h", "1h1h").
  kUnitsOutOfOrder,
  // More than three parts between colons ("1:00:00:00").
  kTooManyParts,
  // More of a time after what was read ("1:75", 「1,5分」, "10 20").
  kPartlyRead,
};

struct TimeText {
  double seconds = 0;  // with kNone: the seconds meant; any sign, possibly 0 or infinite
  TimeTextProblem problem = TimeTextProblem::kNone;
};

// The seconds a text typed as a count means, after the blanks and marks TextToNumber skips and
// an optional sign:
//   - a number alone, or followed by text that is no part of a time, counts in minutes ("10",
//     "2.5", "10 please"); its digits may be grouped in threes ("1,000"), and it may have a
//     decimal point and an exponent ("1e3");
//   - "m:ss" or "h:mm:ss", blanks allowed around the colons and a colon after the last part
//     ("1:30", "1 : 30", "1:30:" are 90 s);
//   - numbers each followed by its unit, larger units first ("1時間30分", "2m30s", "90秒",
//     "1.5h", "1日", "1e3s"); a last number without a unit after hours or minutes counts in
//     the next smaller unit ("1h15" is 75 minutes); 半 after a unit adds half of it and ends
//     the time (「1分半」 is 90 s). Units: 日, 日間, d, day(s); 時間, h, hr(s), hour(s); 分,
//     分間, m, min(s), minute(s); 秒, 秒間, s, sec(s), second(s); Latin ones in either case
//     and only as words of their own.
// Full-width digits, signs, colons, commas and letters read like ASCII ones. Anything else is no
// count, and the problem says why: the text is never read in part.
TimeText TextToSeconds(std::string_view text);

// Plain decimal text: whole numbers as digits with no exponent or separators, fractions with a
// decimal point and at most 15 significant digits.
std::string NumberToText(double x);

// The seconds `left` of a count armed with `whole` seconds, as NumberToText writes them, to the
// precision the whole was written with: 15 significant digits of the whole, so that what a
// fraction like 139.8 misses by in binary never shows as the count gets small (9.8, not
// 9.80000000000001).
std::string CountToText(double left, double whole);

}  // namespace tokei
