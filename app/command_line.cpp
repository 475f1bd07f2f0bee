/*
 * Turns the program's arguments into one CommandLine: at most one count, checked by CountOfEntry
 * as the window's entry checks it; --help or -h; --version; "--" ending options; and Qt's own
 * options, skipped along with their values so that Qt can read them later. Reading stops at the
 * first mistake, which is returned with a one-line reason. Help outranks version in either order.
 * Usage gives the text that --help prints.
 */
#include "app/command_line.h"

#include <array>
#include <string_view>

#include "app/entry.h"

namespace tokei {

namespace {

// A valued option not written with "=" takes the next argument as its value.
struct QtOption {
  std::string_view name;  // without its leading dash
  bool takes_value;
};

// The options Qt reads for itself (its core, GUI and widgets libraries and the X11 plugin), by
// one dash or two; a valued one takes its value from the next argument, or after "=".
constexpr std::array kQtOptions{QtOption{"platform", true},
                                QtOption{"platformpluginpath", true},
                                QtOption{"platformtheme", true},
                                QtOption{"plugin", true},
                                QtOption{"qwindowgeometry", true},
                                QtOption{"geometry", true},
                                QtOption{"qwindowtitle", true},
                                QtOption{"title", true},
                                QtOption{"qwindowicon", true},
                                QtOption{"icon", true},
                                QtOption{"session", true},
                                QtOption{"display", true},
                                QtOption{"name", true},
                                QtOption{"visual", true},
                                QtOption{"style", true},
                                QtOption{"stylesheet", true},
                                QtOption{"qmljsdebugger", true},
                                QtOption{"reverse", false},
                                QtOption{"testability", false},
                                QtOption{"widgetcount", false},
                                QtOption{"nograb", false},
                                QtOption{"dograb", false}};

// The count is left empty, so nothing is armed after a mistake.
CommandLine Mistake(std::string what) {
  return {CommandLine::Action::kMistake, std::move(what), {}};
}

// The forms a count is read in, for a mistake's line and the help.
constexpr std::string_view kCountForms =
    "a count is minutes (5, 2.5), m:ss or h:mm:ss (1:30), or numbers with units, larger first "
    "(90秒, 1時間30分, 1分半, 2m30s, 1d)";

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  CommandLine asked;
  bool options_ended = false;
  bool count_given = false;
  // Index 0 is the program's name.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // A bare "-" goes to the options path, where its name is empty and it is refused.
    if (options_ended || !arg.starts_with("-")) {
      // "5 10" stops at "10": only one count can be armed.
      if (count_given) return Mistake("more than one count: '" + std::string(arg) + "'");
      const EntryCount count = CountOfEntry(arg);
      if (count.refusal != EntryRefusal::kNone) {
        return Mistake("'" + std::string(arg) + "' is no count: " +
                       std::string(RefusalText(count.refusal)) + "; " + std::string(kCountForms));
      }
      count_given = true;
      // The text is kept as typed, not as seconds; the window reads it again when the count
      // starts.
      asked.count = arg;
      continue;
    }
    if (arg == "--") {
      options_ended = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      asked.action = CommandLine::Action::kHelp;
      continue;
    }
    if (arg == "--version") {
      // Only kRun gives way, so "--help --version" and "--version --help" both end in kHelp.
      if (asked.action == CommandLine::Action::kRun) asked.action = CommandLine::Action::kVersion;
      continue;
    }
    std::string_view name = arg;
    name.remove_prefix(name.starts_with("--") ? 2 : 1);
    const auto equals = name.find('=');
    const bool value_given = equals != std::string_view::npos;
    if (value_given) name = name.substr(0, equals);
    const QtOption* known = nullptr;
    for (const QtOption& option : kQtOptions) {
      if (option.name == name) known = &option;
    }
    // "-reverse=1" is refused because reverse takes no value.
    if (!known || name.empty() || (value_given && !known->takes_value)) {
      return Mistake("unknown option '" + std::string(arg) + "'");
    }
    if (known->takes_value && !value_given) {
      // "-platform" as the last argument has nothing to take as its value.
      if (i + 1 >= argc) return Mistake("option '" + std::string(arg) + "' needs a value");
      // The value is skipped, so "-session 5" does not read 5 as a count.
      ++i;
    }
  }
  // With no count given, count stays empty and action stays kRun unless help or version was asked.
  return asked;
}

std::string Usage(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]... [--] [COUNT]\n"
         "An analogue clock with a minutes countdown, in Japanese, in one window.\n"
         "Type a count beside 分 and press タイマー to count down; given as COUNT, the\n"
         "window opens counting it.\n"
         "\n"
         "A count is a number of minutes (5, 2.5, 1,000); m:ss or h:mm:ss (1:30);\n"
         "or numbers each with its unit, larger units first (90秒, 1時間30分, 1分半,\n"
         "2m30s, 1.5h, 1日): 日 d day, 時間 h hr hour, 分 m min minute, 秒 s sec\n"
         "second; 半 adds half the unit before it. Anything else starts no count.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the program's version and exit\n"
         "      --        what follows is the COUNT, even if it begins with a dash\n"
         "\n"
         "Qt's own options, such as -platform NAME or -session ID, are accepted.\n"
         "The manual page tells more: man tokei-timer\n";
}

}  // namespace tokei
