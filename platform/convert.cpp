#include "platform/convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tokei {

std::string TimeToText(const TimeOfDay& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

namespace {

// Reads the code point at s[i] and moves i past it. A byte that does not start a well-formed
// UTF-8 sequence reads as U+FFFD and is skipped alone.
char32_t NextCodePoint(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
    ++i;
    return U'\uFFFD';
  }
  char32_t c = len == 1 ? b0 : b0 & (0x7F >> len);
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b >> 6) != 0x2) {
      ++i;
      return U'\uFFFD';
    }
    c = (c << 6) | (b & 0x3F);
  }
  // An overlong form (0xC0 0xAD for "-"), a surrogate or a code point beyond Unicode is no
  // character either.
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kLeast[len] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return U'\uFFFD';
  }
  i += static_cast<std::size_t>(len);
  return c;
}

// Full-width ASCII forms (U+FF01-U+FF5E), as a Japanese input method types them, read as ASCII;
// so does the minus sign U+2212, which one types for "-" before a digit.
char32_t Narrow(char32_t c) {
  if (c == U'\u2212') return U'-';
  return c >= 0xFF01 && c <= 0xFF5E ? c - 0xFEE0 : c;
}

// A cursor over the text that sees full-width forms as ASCII.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}
  char32_t Peek() const {
    if (pos_ >= s_.size()) return 0;
    std::size_t j = pos_;
    return Narrow(NextCodePoint(s_, j));
  }
  // The character after the next one.
  char32_t PeekSecond() const {
    if (pos_ >= s_.size()) return 0;
    std::size_t j = pos_;
    NextCodePoint(s_, j);
    return j < s_.size() ? Narrow(NextCodePoint(s_, j)) : 0;
  }
  void Advance() { NextCodePoint(s_, pos_); }
  std::size_t Pos() const { return pos_; }
  void Rewind(std::size_t pos) { pos_ = pos; }

 private:
  std::string_view s_;
  std::size_t pos_ = 0;
};

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// What may come before the number and not count: blanks of every width, and the invisible marks
// a paste brings along (direction marks, embeddings and isolates, joiners, the byte order mark),
// which would otherwise make an entry that shows "8" read as 0.
bool IsBlank(char32_t c) {
  return c == U' ' || (c >= U'\t' && c <= U'\r') || c == U'\u00A0' || c == U'\u061C' ||
         c == U'\u1680' || c == U'\u180E' || (c >= U'\u2000' && c <= U'\u200F') ||
         (c >= U'\u2028' && c <= U'\u202F') || (c >= U'\u205F' && c <= U'\u2064') ||
         (c >= U'\u2066' && c <= U'\u2069') || c == U'\u3000' || c == U'\uFEFF';
}

}  // namespace

double TextToNumber(std::string_view text) {
  Reader in(text);
  while (IsBlank(in.Peek())) in.Advance();

  bool negative = false;
  if (in.Peek() == U'+' || in.Peek() == U'-') {
    negative = in.Peek() == U'-';
    in.Advance();
  }

  std::string digits;  // integer and fraction digits, without the point
  int int_digits = 0;
  for (; IsDigit(in.Peek()); in.Advance(), ++int_digits) digits += static_cast<char>(in.Peek());
  // The ideographic full stop, which an input method types for "." before any digit, is a
  // decimal point where a digit follows it.
  if (in.Peek() == U'.' || (in.Peek() == U'\u3002' && IsDigit(in.PeekSecond()))) {
    in.Advance();
    for (; IsDigit(in.Peek()); in.Advance()) digits += static_cast<char>(in.Peek());
  }
  if (digits.empty()) return 0.0;

  // The exponent counts only when at least one digit follows the e and its sign.
  long long exponent = 0;
  if (in.Peek() == U'e' || in.Peek() == U'E') {
    const std::size_t mark = in.Pos();
    in.Advance();
    bool exp_negative = false;
    if (in.Peek() == U'+' || in.Peek() == U'-') {
      exp_negative = in.Peek() == U'-';
      in.Advance();
    }
    if (IsDigit(in.Peek())) {
      for (; IsDigit(in.Peek()); in.Advance()) {
        // Saturate far beyond any double's range; the value is then 0 or infinite anyway.
        exponent = std::min(exponent * 10 + (in.Peek() - U'0'), 1'000'000'000LL);
      }
      if (exp_negative) exponent = -exponent;
    } else {
      in.Rewind(mark);
    }
  }

  const std::size_t first_nonzero = digits.find_first_not_of('0');
  if (first_nonzero == std::string::npos) return negative ? -0.0 : 0.0;

  // Hand the validated number to the locale-independent converter as d.ddd...e<n>.
  const long long magnitude = int_digits - 1 - static_cast<long long>(first_nonzero) + exponent;
  std::string normal = digits.substr(first_nonzero, 1) + "." + digits.substr(first_nonzero + 1) +
                       "e" + std::to_string(magnitude);
  double value = 0.0;
  const auto [ptr, ec] = std::from_chars(normal.data(), normal.data() + normal.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) {
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

namespace {

bool IsLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

void SkipBlanks(Reader& in) {
  while (IsBlank(in.Peek())) in.Advance();
}

// A number as people write one: digits, grouped by commas in threes ("1,000"; a comma not
// followed by exactly three digits ends the number), or none before a decimal point; a decimal
// point (or an ideographic full stop) with digits after it; an exponent with at least one digit.
struct WrittenNumber {
  double value;
  bool whole;  // digits and groups only: no point, no exponent
};

std::optional<WrittenNumber> ReadNumber(Reader& in) {
  std::string ascii;  // the number without its groups' commas, for TextToNumber
  int group = 0;      // digits since the last comma, or since the start
  bool grouped = false;
  for (;;) {
    if (IsDigit(in.Peek())) {
      ascii += static_cast<char>(in.Peek());
      ++group;
      in.Advance();
      continue;
    }
    // A comma groups the digits only after one to three of them (or a whole group), before
    // exactly three more.
    if (in.Peek() == U',' && group > 0 && (grouped ? group == 3 : group <= 3)) {
      const std::size_t mark = in.Pos();
      in.Advance();
      int digits = 0;
      for (Reader ahead = in; IsDigit(ahead.Peek()) && digits < 4; ahead.Advance()) ++digits;
      if (digits == 3) {
        grouped = true;
        group = 0;
        continue;
      }
      in.Rewind(mark);
    }
    break;
  }
  bool whole = true;
  if ((in.Peek() == U'.' || in.Peek() == U'\u3002') && IsDigit(in.PeekSecond())) {
    whole = false;
    ascii += '.';
    in.Advance();
    for (; IsDigit(in.Peek()); in.Advance()) ascii += static_cast<char>(in.Peek());
  }
  if (ascii.empty()) return std::nullopt;
  if (in.Peek() == U'e' || in.Peek() == U'E') {
    Reader ahead = in;
    ahead.Advance();
    std::string exponent = "e";
    if (ahead.Peek() == U'+' || ahead.Peek() == U'-') {
      exponent += static_cast<char>(ahead.Peek());
      ahead.Advance();
    }
    if (IsDigit(ahead.Peek())) {
      for (; IsDigit(ahead.Peek()); ahead.Advance()) exponent += static_cast<char>(ahead.Peek());
      ascii += exponent;
      in = ahead;
      whole = false;
    }
  }
  return WrittenNumber{TextToNumber(ascii), whole};
}

// Exactly two digits, below 60, not followed by a third.
std::optional<int> ReadSixty(Reader& in) {
  const char32_t tens = in.Peek(), ones = in.PeekSecond();
  if (!IsDigit(tens) || !IsDigit(ones) || tens >= U'6') return std::nullopt;
  Reader ahead = in;
  ahead.Advance();
  ahead.Advance();
  if (IsDigit(ahead.Peek())) return std::nullopt;
  in = ahead;
  return static_cast<int>((tens - U'0') * 10 + (ones - U'0'));
}

// A colon, with blanks on either side, and where it is followed by a digit.
enum class Colon { kNone, kBeforeDigit, kTrailing };

Colon ReadColon(Reader& in) {
  Reader ahead = in;
  SkipBlanks(ahead);
  if (ahead.Peek() != U':') return Colon::kNone;
  ahead.Advance();
  SkipBlanks(ahead);
  in = ahead;
  return IsDigit(ahead.Peek()) ? Colon::kBeforeDigit : Colon::kTrailing;
}

// The parts after the first of "m:ss" or "h:mm:ss", with a trailing colon allowed: the seconds,
// or nothing (and `in` where it was) where they do not follow.
std::optional<TimeText> ReadClockForm(Reader& in, double first) {
  Reader ahead = in;
  if (ReadColon(ahead) != Colon::kBeforeDigit) return std::nullopt;
  const std::optional<int> second = ReadSixty(ahead);
  if (!second) return std::nullopt;
  double seconds = first * 60 + *second;
  in = ahead;
  switch (ReadColon(ahead)) {
    case Colon::kNone:
      return TimeText{seconds};
    case Colon::kTrailing:
      in = ahead;
      return TimeText{seconds};
    case Colon::kBeforeDigit:
      break;
  }
  const std::optional<int> third = ReadSixty(ahead);
  if (!third) return TimeText{seconds};  // what follows is left over
  seconds = first * 3600 + *second * 60 + *third;
  in = ahead;
  switch (ReadColon(ahead)) {
    case Colon::kNone:
      break;
    case Colon::kTrailing:
      in = ahead;
      break;
    case Colon::kBeforeDigit:
      return TimeText{0, TimeTextProblem::kTooManyParts};
  }
  return TimeText{seconds};
}

// Whether `name` stands at `in`, in either case and, a Latin one, as a word of its own ("10 mo"
// is not ten minutes); `in` is moved past it where it does, and stays where it was otherwise.
bool ReadName(Reader& in, std::u32string_view name) {
  const std::size_t start = in.Pos();
  for (const char32_t want : name) {
    char32_t got = in.Peek();
    if (got >= U'A' && got <= U'Z') got += U'a' - U'A';
    if (got != want) {
      in.Rewind(start);
      return false;
    }
    in.Advance();
  }
  if (IsLatinLetter(name.back()) && IsLatinLetter(in.Peek())) {
    in.Rewind(start);
    return false;
  }
  return true;
}

constexpr double kDay = 86400, kHour = 3600, kMinute = 60, kSecond = 1;

// The unit that stands at `in`: its size in seconds; 0 for a unit of time, or a time of day, that
// a count is not given in (a number followed by one is no count, whatever its number); nothing,
// and `in` where it was, where none does. Longer names come before the shorter ones they begin
// with.
std::optional<double> ReadUnit(Reader& in) {
  static constexpr struct {
    std::u32string_view name;
    double seconds;
  } kCounted[] = {
      {U"時間", kHour},      {U"hours", kHour},     {U"hour", kHour},     {U"hrs", kHour},
      {U"hr", kHour},        {U"h", kHour},         {U"日間", kDay},      {U"日", kDay},
      {U"days", kDay},       {U"day", kDay},        {U"d", kDay},         {U"分間", kMinute},
      {U"分", kMinute},      {U"minutes", kMinute}, {U"minute", kMinute}, {U"mins", kMinute},
      {U"min", kMinute},     {U"m", kMinute},       {U"秒間", kSecond},   {U"秒", kSecond},
      {U"seconds", kSecond}, {U"second", kSecond},  {U"secs", kSecond},   {U"sec", kSecond},
      {U"s", kSecond}};
  static constexpr std::u32string_view kNotCounted[] = {
      U"ミリ秒",      U"マイクロ秒", U"ナノ秒",      U"週間",   U"週",           U"ヶ月",
      U"ヵ月",        U"カ月",       U"ケ月",        U"か月",   U"箇月",         U"月",
      U"年間",        U"年",         U"時",          U"午前",   U"午後",         U"milliseconds",
      U"millisecond", U"msecs",      U"msec",        U"ms",     U"microseconds", U"us",
      U"\u00B5s",     U"\u03BCs",    U"nanoseconds", U"ns",     U"weeks",        U"week",
      U"wks",         U"wk",         U"w",           U"months", U"month",        U"mons",
      U"mon",         U"mo",         U"years",       U"year",   U"yrs",          U"yr",
      U"y",           U"am",         U"pm",          U"o'clock"};
  for (const auto& unit : kCounted) {
    if (ReadName(in, unit.name)) return unit.seconds;
  }
  for (const std::u32string_view name : kNotCounted) {
    if (ReadName(in, name)) return 0.0;
  }
  return std::nullopt;
}

// Numbers with their units, larger units before smaller ones, from the first number on, in
// seconds; a number with no unit of its own counts in minutes where it stands alone, and in the
// unit after hours or minutes where it follows them ("1h15", 「2分30」); 半 after a unit adds half
// of it and ends the time.
TimeText ReadUnitForm(Reader& in, double first) {
  double total = 0;
  double last_unit = 0;  // the size of the last unit read; 0 before the first
  double number = first;
  std::size_t number_start = in.Pos();  // where the number being read began (the first: unused)
  for (;;) {
    const std::size_t after_number = in.Pos();
    SkipBlanks(in);
    const double unit = ReadUnit(in).value_or(0);
    if (unit == 0) {
      in.Rewind(after_number);
      if (last_unit == 0) {
        total = number * kMinute;
      } else if (last_unit == kHour || last_unit == kMinute) {
        total += number * (last_unit / 60);
      } else {
        in.Rewind(number_start);  // left over: a day or a second has no unit after it here
      }
      break;
    }
    if (last_unit != 0 && unit >= last_unit) return {0, TimeTextProblem::kUnitsOutOfOrder};
    total += number * unit;
    last_unit = unit;
    if (in.Peek() == U'半') {
      in.Advance();
      total += unit / 2;
      break;
    }
    number_start = in.Pos();
    SkipBlanks(in);
    const std::optional<WrittenNumber> next = ReadNumber(in);
    if (!next) {
      in.Rewind(number_start);
      break;
    }
    number = next->value;
  }
  return {total};
}

// What may follow a time and leave it as read: nothing, or text that is no part of a time ("10
// please"). A number, a unit or 半 there means the text was read only in part.
TimeTextProblem ProblemOfRest(Reader in) {
  SkipBlanks(in);
  const char32_t c = in.Peek();
  if (IsDigit(c) || c == U'半') return TimeTextProblem::kPartlyRead;
  if (c == U'.' || c == U',' || c == U':' || c == U'\u3002' || c == U'\u3001') {
    in.Advance();
    SkipBlanks(in);
    if (IsDigit(in.Peek())) return TimeTextProblem::kPartlyRead;
    return TimeTextProblem::kNone;
  }
  if (const std::optional<double> unit = ReadUnit(in)) {
    return *unit > 0 ? TimeTextProblem::kPartlyRead : TimeTextProblem::kUnknownUnit;
  }
  return TimeTextProblem::kNone;
}

}  // namespace

TimeText TextToSeconds(std::string_view text) {
  Reader in(text);
  SkipBlanks(in);
  double sign = 1;
  if (in.Peek() == U'+' || in.Peek() == U'-') {
    sign = in.Peek() == U'-' ? -1 : 1;
    in.Advance();
  }
  const std::optional<WrittenNumber> first = ReadNumber(in);
  if (!first) return {0, TimeTextProblem::kNoNumber};
  TimeText read{0};
  if (std::optional<TimeText> clock =
          first->whole ? ReadClockForm(in, first->value) : std::nullopt) {
    read = *clock;
  } else {
    read = ReadUnitForm(in, first->value);
  }
  if (read.problem == TimeTextProblem::kNone) read.problem = ProblemOfRest(in);
  if (read.problem != TimeTextProblem::kNone) return {0, read.problem};
  return {sign * read.seconds};
}

std::string NumberToText(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  if (x == 0.0) return "0";  // negative zero too

  char buf[400];
  if (x == std::trunc(x)) {
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return std::string(buf, r.ptr);
  }

  // 15 significant digits, written out in fixed notation without trailing zeros.
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, 14);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));  // -d.ddde+XX
  const std::size_t e = sci.find('e');
  const bool negative = sci.front() == '-';
  std::string digits;
  for (char c : sci.substr(negative ? 1 : 0, e - (negative ? 1 : 0))) {
    if (c != '.') digits += c;
  }
  int exp10 = 0;
  std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exp10);
  digits.erase(digits.find_last_not_of('0') + 1);

  std::string whole, fraction;
  if (exp10 >= 0) {
    const auto n = static_cast<std::size_t>(exp10) + 1;
    if (digits.size() < n) digits.append(n - digits.size(), '0');
    whole = digits.substr(0, n);
    fraction = digits.substr(n);
  } else {
    whole = "0";
    fraction = std::string(static_cast<std::size_t>(-exp10 - 1), '0') + digits;
  }
  return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

std::string CountToText(double left, double whole) {
  if (!std::isfinite(left) || !std::isfinite(whole) || whole == 0 || left == std::trunc(left)) {
    return NumberToText(left);
  }
  // The decimals the whole's 15th significant digit stands at; none beyond a whole number.
  const int decimals = 14 - static_cast<int>(std::floor(std::log10(std::fabs(whole))));
  if (decimals <= 0) return NumberToText(std::round(left));
  if (decimals > 300) return NumberToText(left);
  // |left| <= |whole| here, so the scaled count stays below 10^15: exact in a double.
  const double scale = std::pow(10.0, decimals);
  const double scaled = left * scale;
  if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return NumberToText(left);
  return NumberToText(std::round(scaled) / scale);
}

}  // namespace tokei
