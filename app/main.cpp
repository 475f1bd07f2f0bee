// Starts the clock: the window, its logic, and the event loop until the window closes.
#include <QApplication>

#include "app/form1.h"
#include "platform/qt/caret_rest.h"
#include "platform/qt/qt_form.h"
#include "platform/qt/quit_signals.h"
#include "platform/qt/wayland_buffers.h"

int main(int argc, char* argv[]) {
  // On X11, shared-memory images make Qt wait for the X server on every repaint that overlaps
  // the last (ours always do), waking twice as often; a window this small gains nothing by them.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication app(argc, argv);
  tokei::WaylandBuffers::PreferRaster();
  // One name for the desktop entry, the Wayland app id and the X11 window class, so that docks
  // and task switchers tie the window to its entry and icon.
  QApplication::setApplicationName(QStringLiteral("net.tokeitimer.TokeiTimer"));
  QGuiApplication::setDesktopFileName(QStringLiteral("net.tokeitimer.TokeiTimer"));
  tokei::QuitOnTerminationSignals();
  tokei::CaretRest caret_rest;

  tokei::QtForm window;
  tokei::Form1 form(window);
  window.SetEvents(&form);
  window.Centre();
  window.show();
  return QApplication::exec();
}
