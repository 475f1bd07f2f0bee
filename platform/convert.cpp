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

// Digits, with a decimal point and more digits, read from `in`; nothing (and `in` where it was)
// where no digit starts it.
std::optional<double> ReadDecimal(Reader& in) {
  std::string number;
  for (; IsDigit(in.Peek()); in.Advance()) number += static_cast<char>(in.Peek());
  if (number.empty()) return std::nullopt;
  if (in.Peek() == U'.' && IsDigit(in.PeekSecond())) {
    number += '.';
    in.Advance();
    for (; IsDigit(in.Peek()); in.Advance()) number += static_cast<char>(in.Peek());
  }
  double value = 0;
  const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  return value;
}

// Exactly two digits, below 60, not followed by a third.
std::optional<int> ReadSixty(Reader& in) {
  const char32_t tens = in.Peek(), ones = in.PeekSecond();
  if (!IsDigit(tens) || !IsDigit(ones) || tens >= U'6') return std::nullopt;
  in.Advance();
  in.Advance();
  if (IsDigit(in.Peek())) return std::nullopt;
  return static_cast<int>((tens - U'0') * 10 + (ones - U'0'));
}

// "m:ss" or "h:mm:ss", in seconds.
std::optional<double> ReadClockForm(Reader& in) {
  std::optional<double> first = ReadDecimal(in);
  if (!first || *first != std::floor(*first) || in.Peek() != U':') return std::nullopt;
  in.Advance();
  const std::optional<int> second = ReadSixty(in);
  if (!second) return std::nullopt;
  if (in.Peek() != U':') return *first * 60 + *second;
  in.Advance();
  const std::optional<int> third = ReadSixty(in);
  if (!third) return std::nullopt;
  return *first * 3600 + *second * 60 + *third;
}

bool IsLatinLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// A unit after a number: its size in seconds, or 0 where none stands there.
double ReadUnit(Reader& in) {
  struct Unit {
    std::u32string_view name;
    double seconds;
  };
  // Longer names before the shorter ones they begin with.
  static constexpr Unit kUnits[] = {
      {U"時間", 3600}, {U"hours", 3600}, {U"hour", 3600}, {U"hrs", 3600},   {U"hr", 3600},
      {U"h", 3600},    {U"分間", 60},    {U"分", 60},     {U"minutes", 60}, {U"minute", 60},
      {U"mins", 60},   {U"min", 60},     {U"m", 60},      {U"秒間", 1},     {U"秒", 1},
      {U"seconds", 1}, {U"second", 1},   {U"secs", 1},    {U"sec", 1},      {U"s", 1},
  };
  const std::size_t start = in.Pos();
  for (const Unit& unit : kUnits) {
    in.Rewind(start);
    bool matches = true;
    for (const char32_t want : unit.name) {
      char32_t got = in.Peek();
      if (got >= U'A' && got <= U'Z') got += U'a' - U'A';
      if (got != want) {
        matches = false;
        break;
      }
      in.Advance();
    }
    // A Latin unit is a word of its own: "10 mo" is not ten minutes.
    if (matches && !(IsLatinLetter(unit.name.back()) && IsLatinLetter(in.Peek()))) {
      return unit.seconds;
    }
  }
  in.Rewind(start);
  return 0;
}

void SkipBlanks(Reader& in) {
  while (IsBlank(in.Peek())) in.Advance();
}

// Numbers with their units, hours before minutes before seconds, in seconds.
std::optional<double> ReadUnitForm(Reader& in) {
  double total = 0;
  double last_unit = 0;  // the size of the last unit read; 0 before the first
  for (;;) {
    const std::size_t mark = in.Pos();
    const std::optional<double> number = ReadDecimal(in);
    if (!number) break;
    SkipBlanks(in);
    const double unit = ReadUnit(in);
    if (unit == 0 || (last_unit != 0 && unit >= last_unit)) {
      // A last number without a unit, after hours or minutes, counts in the unit after them.
      if (unit == 0 && last_unit > 1) {
        total += *number * (last_unit / 60);
      } else {
        in.Rewind(mark);
      }
      break;
    }
    total += *number * unit;
    last_unit = unit;
    SkipBlanks(in);
  }
  if (last_unit == 0) return std::nullopt;
  return total;
}

}  // namespace

std::optional<double> TextToDuration(std::string_view text) {
  Reader in(text);
  SkipBlanks(in);
  const std::size_t start = in.Pos();
  if (std::optional<double> seconds = ReadClockForm(in)) return seconds;
  in.Rewind(start);
  return ReadUnitForm(in);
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

}  // namespace tokei
