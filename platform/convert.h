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

// The seconds a time written as people write one means, where the text begins with one (after
// the blanks and marks TextToNumber skips): "m:ss" or "h:mm:ss" (1:30 is 90 s), or numbers each
// followed by its unit, in the order hours, minutes, seconds ("1時間30分", "2m30s", "90秒",
// "1.5h"), where a last number without a unit counts in the unit after the one before it ("1h15"
// is 75 minutes). Units: 時間, h, hr, hour(s); 分, 分間, m, min, minute(s); 秒, 秒間, s, sec,
// second(s), the Latin ones in either case and not followed by a letter. Full-width digits,
// colons and letters read like ASCII ones. Nothing when the text begins with none of these forms.
std::optional<double> TextToDuration(std::string_view text);

// Plain decimal text: whole numbers as digits with no exponent or separators, fractions with a
// decimal point and at most 15 significant digits.
std::string NumberToText(double x);

}  // namespace tokei
