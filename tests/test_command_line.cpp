// What the program makes of its command line, before any display is needed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace tokei {
namespace {

using Action = CommandLine::Action;

struct CommandCase {
  std::vector<const char*> args;  // after the program's name
  Action action;
  std::string mistake;
};

void PrintTo(const CommandCase& c, std::ostream* os) {
  *os << "tokei-timer";
  for (const char* a : c.args) *os << ' ' << a;
}

class ReadCommandLineTest : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ReadCommandLineTest, TellsWhatIsAsked) {
  std::vector<const char*> argv{"tokei-timer"};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  const CommandLine asked = ReadCommandLine(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(asked.action, GetParam().action);
  EXPECT_EQ(asked.mistake, GetParam().mistake);
}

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
        // Mistakes, told before anything else.
        CommandCase{{"--bogus"}, Action::kMistake, "unknown option '--bogus'"},
        CommandCase{{"-"}, Action::kMistake, "unknown option '-'"},
        CommandCase{{"--"}, Action::kMistake, "unknown option '--'"},
        CommandCase{{"10"}, Action::kMistake, "unexpected argument '10'"},
        CommandCase{{"--help", "x"}, Action::kMistake, "unexpected argument 'x'"},
        CommandCase{{"-reverse=1"}, Action::kMistake, "unknown option '-reverse=1'"},
        CommandCase{{"-platform"}, Action::kMistake, "option '-platform' needs a value"},
        CommandCase{{"--help=1"}, Action::kMistake, "unknown option '--help=1'"}));

TEST(UsageTest, NamesTheOptionsAndTheManualPage) {
  const std::string usage = Usage("tokei-timer");
  EXPECT_EQ(usage.rfind("Usage: tokei-timer", 0), 0u);
  for (const char* said : {"--help", "--version", "-platform", "man tokei-timer"}) {
    EXPECT_NE(usage.find(said), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace tokei
