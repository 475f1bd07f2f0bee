// What the program makes of its command line, before any display is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace tokei {
namespace {

using Action = CommandLine::Action;

// One command line and what ReadCommandLine should make of it. The args leave out the program's
// name, which the test puts in front. The count defaults to empty, so a case that names no count
// expects none read.
struct CommandCase {
  std::vector<const char*> args;  // after the program's name
  Action action;
  // Empty when no mistake is expected. Otherwise it is the exact message the user is shown.
  std::string mistake;
  std::string count = {};
};

// The tail that each "is no count" message ends with, after "; ", listing the forms a count may
// take. The unknown-option, needs-a-value and more-than-one-count messages do not carry it.
const std::string kForms =
    "a count is minutes (5, 2.5), m:ss or h:mm:ss (1:30), or numbers with units, larger first "
    "(90秒, 1時間30分, 1分半, 2m30s, 1d)";

// Lets gtest name each case by the command line it stands for, such as "tokei-timer -platform
// xcb", instead of dumping the struct's bytes.
void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << "tokei-timer";
  for (const char* a : c.args) *os << ' ' << a;
}

class ReadCommandLineTest : public ::testing::TestWithParam<CommandCase> {};

// Checks the action, the mistake and the count together, so a case that gets the right action with
// a stray count or message still fails.
TEST_P(ReadCommandLineTest, TellsWhatIsAsked) {
  // The program's name goes first so the arguments start at index 1, as a real argv does. The
  // vector's size is passed as argc.
  std::vector<const char*> argv{"tokei-timer"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const CommandLine asked = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(asked.action, GetParam().action);
  EXPECT_EQ(asked.mistake, GetParam().mistake);
  // The count is compared as the text given, not as seconds: "10 please" is kept whole here, and
  // what it reads as is left to the entry's reading.
  EXPECT_EQ(asked.count, GetParam().count);
}

// The cases fix the precedence. Help wins over version whichever comes first. A count given with
// --help is still kept ("3 --help" keeps "3"). A mistake wins over help ("--help x" is a mistake).
// A Qt option takes the next argument as its value even when that looks like an option.
// "-platform" given last, with nothing after it, is a mistake.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLineTest,
    ::testing::Values(
        CommandCase{{}, Action::kRun, ""}, CommandCase{{"--help"}, Action::kHelp, ""},
        CommandCase{{"-h"}, Action::kHelp, ""}, CommandCase{{"--version"}, Action::kVersion, ""},
        CommandCase{{"--version", "--help"}, Action::kHelp, ""},
        // Qt's own, with their values, by one dash or two, are left to Qt.
        CommandCase{{"-platform", "xcb", "-session", "1234"}, Action::kRun, ""},
        CommandCase{{"--platform", "wayland"}, Action::kRun, ""},
        CommandCase{{"-style=Fusion", "-reverse", "-stylesheet", "a.qss"}, Action::kRun, ""},
        CommandCase{{"-display", ":1", "-name", "x"}, Action::kRun, ""},
        // A value that looks like an option is still the value.
        CommandCase{{"-qwindowtitle", "--help"}, Action::kRun, ""},
        CommandCase{{"-session", "1", "--version"}, Action::kVersion, ""},
        // A count to start with, read as the entry reads it; after "--", one that begins with a
        // dash.
        CommandCase{{"3分"}, Action::kRun, "", "3分"},
        CommandCase{{"1:30"}, Action::kRun, "", "1:30"}, CommandCase{{"5"}, Action::kRun, "", "5"},
        CommandCase{{"-platform", "xcb", "10 please"}, Action::kRun, "", "10 please"},
        CommandCase{{"--", "1分半"}, Action::kRun, "", "1分半"},
        CommandCase{{"--", "--5"},
                    Action::kMistake,
                    "'--5' is no count: it does not begin with a number; " + kForms},
        CommandCase{{"--"}, Action::kRun, ""},
        CommandCase{{"--", "-5"},
                    Action::kMistake,
                    "'-5' is no count: it gives no time to count; " + kForms},
        CommandCase{{"3", "--help"}, Action::kHelp, "", "3"},
        // Mistakes, told before anything else.
        CommandCase{{"--bogus"}, Action::kMistake, "unknown option '--bogus'"},
        CommandCase{{"-"}, Action::kMistake, "unknown option '-'"},
        CommandCase{{"-5"}, Action::kMistake, "unknown option '-5'"},
        CommandCase{{"3", "5"}, Action::kMistake, "more than one count: '5'"},
        CommandCase{{"--", "3", "--"}, Action::kMistake, "more than one count: '--'"},
        CommandCase{{"--help", "x"},
                    Action::kMistake,
                    "'x' is no count: it does not begin with a number; " + kForms},
        CommandCase{{"500ms"},
                    Action::kMistake,
                    "'500ms' is no count: a unit of time the timer does not count in; " + kForms},
        CommandCase{{"1:75"},
                    Action::kMistake,
                    "'1:75' is no count: only part of it reads as a time; " + kForms},
        CommandCase{{"30m1h"},
                    Action::kMistake,
                    "'30m1h' is no count: its units are out of order or repeated; " + kForms},
        CommandCase{
            {"0"}, Action::kMistake, "'0' is no count: it gives no time to count; " + kForms},
        CommandCase{{"1e15"}, Action::kMistake, "'1e15' is no count: too long a count; " + kForms},
        CommandCase{{""}, Action::kMistake, "'' is no count: empty; " + kForms},
        CommandCase{{"-reverse=1"}, Action::kMistake, "unknown option '-reverse=1'"},
        CommandCase{{"-platform"}, Action::kMistake, "option '-platform' needs a value"},
        CommandCase{{"--help=1"}, Action::kMistake, "unknown option '--help=1'"}));

// rfind(prefix, 0) == 0 holds only when the usage text begins with "Usage: tokei-timer". Each
// other phrase may appear anywhere.
TEST(UsageTest, NamesTheOptionsTheCountsAndTheManualPage) {
  const std::string usage = Usage("tokei-timer");
  EXPECT_EQ(usage.rfind("Usage: tokei-timer", 0), 0u);
  for (const char* said : {"--help", "--version", "-platform", "man tokei-timer", "[COUNT]", "1:30",
                           "1分半", "Anything else starts no count"}) {
    EXPECT_NE(usage.find(said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace tokei
