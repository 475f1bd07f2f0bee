// Fuzzes the reader of the minutes entry, the one place outside input enters the program, and
// the writer of the numbers shown: arbitrary bytes must never crash, hang or trip a sanitizer,
// and what is read and written must hold to these properties:
//   - an ASCII text that both this reader and the C library's strtod take a number from gives
//     the same number (strtod also reads hexadecimal, "inf" and "nan": those texts are only
//     checked to read as 0 here);
//   - a text strtod takes no number from reads as 0;
//   - a time is never NaN, read as a count or refused, and never negative unless a sign leads;
//   - a finite double is written without an exponent, and a whole one reads back as itself; a
//     fraction reads back within the 15 significant digits it is written with.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/convert.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

bool IsAscii(const std::string& s) {
  for (unsigned char c : s) {
    if (c >= 0x80) return false;
  }
  return true;
}

bool Digit(char c) { return c >= '0' && c <= '9'; }

void CheckAgainstStrtod(const std::string& text, double read) {
  const char* p = text.c_str();  // strtod, like the reader, stops at a NUL byte
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;  // the blanks both skip
  const char* q = p + (*p == '+' || *p == '-');
  const bool hexadecimal = q[0] == '0' && (q[1] == 'x' || q[1] == 'X');
  const bool decimal = Digit(q[0]) || (q[0] == '.' && Digit(q[1]));
  if (decimal && !hexadecimal) {
    char* end = nullptr;
    const double expected = std::strtod(p, &end);
    if (end == p) Fail("strtod took no number from a decimal");
    if (!(read == expected && std::signbit(read) == std::signbit(expected))) {
      Fail("a different number from strtod's");
    }
  } else if (read != 0) {
    Fail("a number read from a text that does not start with one");
  }
}

void CheckWritten(double x) {
  if (!std::isfinite(x)) return;
  const std::string text = tokei::NumberToText(x);
  if (text.find_first_of("eE") != std::string::npos) Fail("an exponent in a written number");
  const double back = tokei::TextToNumber(text);
  if (x == std::trunc(x)) {
    if (back != x) Fail("a whole number does not read back as itself");
  } else if (std::fabs(back - x) > std::fabs(x) * 1e-14) {
    Fail("a fraction reads back too far from itself");
  }
}

// What is left of a count of `whole` seconds after whole seconds off it, as the count box shows
// it: no exponent, and no further from what is left than the whole's 15th significant digit.
void CheckCountWritten(double whole) {
  if (!std::isfinite(whole) || whole <= 0) return;
  for (const double off : {0.0, 1.0, std::floor(whole / 2), std::floor(whole)}) {
    const double left = whole - off;
    const std::string text = tokei::CountToText(left, whole);
    if (text.find_first_of("eE") != std::string::npos) Fail("an exponent in a count shown");
    const double back = tokei::TextToNumber(text);
    if (std::fabs(back - left) > std::fabs(whole) * 1e-14 + std::fabs(left) * 1e-14) {
      Fail("a count shown too far from what is left");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const double read = tokei::TextToNumber(text);
  if (std::isnan(read)) Fail("NaN read");
  if (IsAscii(text)) CheckAgainstStrtod(text, read);
  CheckWritten(read);
  CheckWritten(read * 60);  // the count of seconds the window shows
  const tokei::TimeText time = tokei::TextToSeconds(text);
  if (std::isnan(time.seconds)) Fail("a time read as NaN");
  if (time.problem != tokei::TimeTextProblem::kNone && time.seconds != 0) {
    Fail("a refused time with seconds");
  }
  if (time.seconds < 0 && text.find_first_of("-") == std::string::npos &&
      text.find("\u2212") == std::string::npos && text.find("\uFF0D") == std::string::npos) {
    Fail("a time read as negative with no minus sign");
  }
  CheckWritten(time.seconds);
  CheckCountWritten(time.seconds);
  if (size >= sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    CheckWritten(x);
  }
  return 0;
}
