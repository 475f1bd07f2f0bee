// Starts the clock: the command line, the window, its logic, and the event loop until the window
// closes.
#include <QApplication>
#include <cstdio>
#include <memory>
#include <string>

#include "app/command_line.h"
#include "app/form1.h"
#include "platform/qt/desktop/no_shared_memory_images.h"
#include "platform/qt/desktop/window_placement.h"
#include "platform/qt/identity.h"
#include "platform/qt/startup/application_setup.h"
#include "platform/qt/startup/display_failure.h"
#include "platform/qt/startup/quit_signals.h"
#include "platform/qt/startup/session_bus_probe.h"
#include "platform/qt/startup/standard_streams.h"
#include "platform/qt/window/caret_rest.h"
#include "platform/qt/window/qt_form.h"

namespace {

constexpr int kSessionBusAnswerMs = 500;

// The application and its window, until the window closes: the event loop's status.
int Run(int argc, char* argv[], const std::string& count) {
  tokei::AvoidSharedMemoryImages();
  auto display_failure = std::make_unique<tokei::DisplayFailure>(tokei::kProgramName);
  QApplication app(argc, argv);
  display_failure.reset();
  tokei::SetUpApplication();
  tokei::QuitOnTerminationSignals();
  tokei::CaretRest caret_rest;

  tokei::QtForm window;
  tokei::Form1 form(window);
  window.SetEvents(&form);
  tokei::CentreOnScreen(&window);
  window.show();
  // A count asked for on the command line starts as soon as the window is activated, which
  // showing it does.
  if (!count.empty()) window.StartCount(QString::fromStdString(count));
  return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) {
  tokei::OpenStandardStreams();
  // Asked of the program itself, these need no display.
  const tokei::CommandLine asked = tokei::ReadCommandLine(argc, argv);
  switch (asked.action) {
    case tokei::CommandLine::Action::kHelp:
      std::fputs(tokei::Usage(tokei::kProgramName).c_str(), stdout);
      return 0;
    case tokei::CommandLine::Action::kVersion:
      std::printf("%s %s\n", tokei::kProgramName, TOKEI_VERSION);
      return 0;
    case tokei::CommandLine::Action::kMistake:
      std::fprintf(stderr, "%s: %s (see %s --help)\n", tokei::kProgramName, asked.mistake.c_str(),
                   tokei::kProgramName);
      return 2;
    case tokei::CommandLine::Action::kRun:
      break;
  }
  // Nothing in the program may wait on a session bus that never answers; a healthy one answers
  // in a few milliseconds, a loaded machine's well within the time given here. A signal to end
  // meanwhile is taken up once the application runs.
  tokei::CatchTerminationSignals();
  tokei::SessionBusProbe().Settle(kSessionBusAnswerMs);
  return Run(argc, argv, asked.count);
}
