// What the program is asked on its command line. It takes --help and --version of its own, a
// count to start with (one text, read as the minutes entry reads it; after "--" it may begin
// with a dash), and leaves Qt's options (-platform, -session from a session manager, ...) to Qt;
// anything else, a count the entry would refuse included, is a mistake the user hears of before
// any window or display is needed.
#pragma once

#include <string>

namespace tokei {

struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kMistake };
  Action action = Action::kRun;
  std::string mistake;  // with kMistake: what is wrong, in one line
  std::string count;    // with kRun: the count to start, as typed; empty: none
};

CommandLine ReadCommandLine(int argc, const char* const argv[]);

// What --help prints.
std::string Usage(const std::string& program);

}  // namespace tokei
