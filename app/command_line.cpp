#include "app/command_line.h"

#include <array>
#include <string_view>

namespace tokei {

namespace {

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

CommandLine Mistake(std::string what) { return {CommandLine::Action::kMistake, std::move(what)}; }

}  // namespace

CommandLine ReadCommandLine(int argc, const char* const argv[]) {
  CommandLine asked;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      asked.action = CommandLine::Action::kHelp;
      continue;
    }
    if (arg == "--version") {
      if (asked.action == CommandLine::Action::kRun) asked.action = CommandLine::Action::kVersion;
      continue;
    }
    std::string_view name = arg;
    if (name.starts_with("--")) {
      name.remove_prefix(2);
    } else if (name.starts_with("-")) {
      name.remove_prefix(1);
    } else {
      return Mistake("unexpected argument '" + std::string(arg) + "'");
    }
    const auto equals = name.find('=');
    const bool value_given = equals != std::string_view::npos;
    if (value_given) name = name.substr(0, equals);
    const QtOption* known = nullptr;
    for (const QtOption& option : kQtOptions) {
      if (option.name == name) known = &option;
    }
    if (!known || name.empty() || (value_given && !known->takes_value)) {
      return Mistake("unknown option '" + std::string(arg) + "'");
    }
    if (known->takes_value && !value_given) {
      if (i + 1 >= argc) return Mistake("option '" + std::string(arg) + "' needs a value");
      ++i;
    }
  }
  return asked;
}

std::string Usage(const std::string& program) {
  return "Usage: " + program +
         " [OPTION]\n"
         "An analogue clock with a minutes countdown, in Japanese, in one window.\n"
         "Type a number of minutes beside 分 and press タイマー to count down.\n"
         "\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the program's version and exit\n"
         "\n"
         "Qt's own options, such as -platform NAME or -session ID, are accepted.\n"
         "The manual page tells more: man tokei-timer\n";
}

}  // namespace tokei
