// Runs the Qt tests on the offscreen platform, with a screen at 1x and one at 2x, unless another
// platform is asked for, and with no session bus.
#include <gtest/gtest.h>

#include <QApplication>

#include "platform/qt/startup/application_setup.h"
#include "platform/qt/startup/session_bus_probe.h"

int main(int argc, char** argv) {
  // Nothing of the starting shell's desktop: how it scales and logs, which desktop it is. (The
  // platform and the screens' scales may be asked for: below.)
  for (const char* variable :
       {"QT_SCALE_FACTOR", "QT_SCALE_FACTOR_ROUNDING_POLICY", "QT_ENABLE_HIGHDPI_SCALING",
        "QT_FONT_DPI", "QT_LOGGING_RULES", "QT_QPA_PLATFORMTHEME", "QT_IM_MODULE",
        "QT_ACCESSIBILITY", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "XDG_CURRENT_DESKTOP",
        "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "PULSE_SERVER"}) {
    qunsetenv(variable);
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TOKEI_TESTS_DIR "/two_screens.json");
  }
  // The second screen at 2x, by Qt's own per-screen scale factors, which every Qt release
  // honours on the offscreen platform (the platform's own "dpr" setting only some).
  if (!qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
    qputenv("QT_SCREEN_SCALE_FACTORS", "1;2");
  }
  // No session bus, whatever the shell that started the tests has: none of them asks one, and with
  // a display but no bus address libdbus would start a bus for each (leaking as it does, which
  // fails every test under LeakSanitizer).
  qputenv("DBUS_SESSION_BUS_ADDRESS", tokei::kNoSessionBus);
  QApplication app(argc, argv);
  tokei::SetUpApplication();  // as the program does
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
