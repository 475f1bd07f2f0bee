// Time, number and entry text as the window shows and reads them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/convert.h"
#include "tests/case_names.h"
#include "tests/convert_cases.h"
#include "tests/time_text_cases.h"

namespace tokei {
namespace {

// The hour has no padding; the minutes and seconds always have two digits.
TEST(TimeToText, HourWithoutLeadingZero) {
  EXPECT_EQ(TimeToText({0, 0, 0}), "0:00:00");
  EXPECT_EQ(TimeToText({9, 5, 7}), "9:05:07");
  EXPECT_EQ(TimeToText({23, 59, 59}), "23:59:59");
}

using testing::ParseCase;
using testing::ParseCases;

class TextToNumberTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TextToNumberTest, ReadsTheLeadingNumber) {
  const ParseCase& c = GetParam();
  // Exactly the double nearest the decimal, as the compiler reads the same literal.
  EXPECT_EQ(TextToNumber(c.text), c.value) << c.text;
}

// What a run of digits too large for a double reads as.
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(Entries, TextToNumberTest, ::testing::ValuesIn(ParseCases()));

// Every digit counts, not just the first seventeen. 5000 zeros then a 1, scaled by e5001, is
// exactly 1. Ten thousand ones overflow to infinity. A 20-digit integer reads as its nearest
// double.
TEST(TextToNumber, LongRunsOfDigitsAreExact) {
  EXPECT_EQ(TextToNumber("0." + std::string(5000, '0') + "1e5001"), 1.0);
  EXPECT_EQ(TextToNumber(std::string(10000, '1')), kInf);
  EXPECT_EQ(TextToNumber("12345678901234567890"), 12345678901234567890.0);
}

using testing::TimeTextCase;
using testing::TimeTextCases;

class TextToSecondsTest : public ::testing::TestWithParam<TimeTextCase> {};

// Each case's problem is checked. The seconds are compared only when the text is accepted, since a
// refused text's seconds are not part of the case.
TEST_P(TextToSecondsTest, ReadsTheWholeTimeOrRefusesIt) {
  const TimeTextCase& c = GetParam();
  const TimeText read = TextToSeconds(c.text);
  EXPECT_EQ(read.problem, c.problem) << c.text;
  if (c.problem == TimeTextProblem::kNone) {
    EXPECT_EQ(read.seconds, c.seconds) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Entries, TextToSecondsTest, ::testing::ValuesIn(TimeTextCases()));

struct FormatCase {
  double value;
  std::string text;
};

// Names a failing case by its value and the text expected for it.
void PrintTo(const FormatCase& c, std::ostream* os) {
  *os << c.value << " is written " << testing::Quoted(c.text);
}

class NumberToTextTest : public ::testing::TestWithParam<FormatCase> {};

// No exponent is ever written. A value is rounded to 15 significant digits: 1.0/3 gives
// "0.333333333333333", and -0.0 gives "0", with no sign.
TEST_P(NumberToTextTest, WritesPlainDecimals) {
  EXPECT_EQ(NumberToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Values, NumberToTextTest,
    ::testing::Values(
        FormatCase{0, "0"}, FormatCase{-0.0, "0"}, FormatCase{60, "60"}, FormatCase{-1, "-1"},
        FormatCase{180, "180"}, FormatCase{1e20, "100000000000000000000"},
        FormatCase{-6e21, "-6000000000000000000000"}, FormatCase{0.6, "0.6"},
        FormatCase{0.6 - 1, "-0.4"}, FormatCase{0.6 - 1 - 1, "-1.4"}, FormatCase{89.5, "89.5"},
        FormatCase{1.0 / 3, "0.333333333333333"}, FormatCase{-2.0 / 3, "-0.666666666666667"},
        FormatCase{123456.789, "123456.789"}, FormatCase{6e-21, "0.000000000000000000006"},
        // Rounded to 15 digits, the largest double below 1 carries into the whole number.
        FormatCase{0.99999999999999989, "1"}, FormatCase{-9.9999999999999982, "-10"},
        FormatCase{0.099999999999999992, "0.1"}));

TEST(NumberToText, HugeWholeNumbersHaveEveryDigit) {
  EXPECT_EQ(NumberToText(1e22), "1" + std::string(22, '0'));
  const std::string text = NumberToText(-1.7e308);
  EXPECT_EQ(text.size(), 310u);
  EXPECT_EQ(text.find_first_not_of("0123456789", 1), std::string::npos);
  EXPECT_EQ(text.substr(0, 5), "-1699");
}

// "0.01" read and times 60 is not exactly 0.6 in binary. Subtracting 1 three times keeps that
// error, and rounding to 15 digits hides it at each step.
TEST(NumberToText, FractionalCountdownShowsNoBinaryNoise) {
  double jikan = TextToNumber("0.01") * 60;
  std::string shown = NumberToText(jikan);
  for (int i = 0; i < 3; ++i) shown += " " + NumberToText(jikan -= 1);
  EXPECT_EQ(shown, "0.6 -0.4 -1.4 -2.4");
}

// What is left of a count after whole seconds off it, shown to the precision the count was
// armed with: the error of its binary value does not show.
TEST(CountToText, ShowsWhatIsLeftToThePrecisionOfTheWhole) {
  // "whole" is the count as armed; "seconds_off" is the whole seconds already counted down from
  // it.
  const struct {
    double whole;
    double seconds_off;
    const char* shown;
  } cases[] = {
      {139.8, 139, "0.8"},  // 0.8000000000000114 left
      {139.8, 130, "9.8"},
      {60.6, 60, "0.6"},
      {1234567.125, 1234567, "0.125"},
      {60, 1, "59"},
      {0.0125 * 60, 0, "0.75"},
      {1e-20 * 60, 0, "0.0000000000000000006"},
      {9007199254740960.0, 1, "9007199254740959"},
  };
  // CountToText takes what is left along with the whole, and rounds to the decimals the whole
  // needs. For example, 139.8 less 139 leaves 0.8000000000000114, which shows as "0.8". A huge
  // whole number less 1 keeps every digit.
  for (const auto& c : cases) {
    EXPECT_EQ(CountToText(c.whole - c.seconds_off, c.whole), c.shown)
        << c.whole << " less " << c.seconds_off;
  }
}

}  // namespace
}  // namespace tokei
