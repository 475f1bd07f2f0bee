#include "platform/qt/startup/application_setup.h"

#include <QApplication>
#include <QFont>

#include "platform/qt/boxes/accessibility_setup.h"
#include "platform/qt/desktop/title_bar_face.h"
#include "platform/qt/desktop/wayland_buffers.h"
#include "platform/qt/identity.h"
#include "platform/qt/window/controls_face.h"
#include "platform/qt/window/window_accessible.h"

namespace tokei {

void SetUpApplication() {
  PreferRasterWaylandBuffers();
  // One name for the desktop entry, the Wayland app id and the X11 window class, so that docks
  // and task switchers tie the window to its entry and icon.
  QApplication::setApplicationName(AppId());
  QGuiApplication::setDesktopFileName(AppId());
  // The Japanese Gothic faces that stand in for the controls' face where it is not installed,
  // best first.
  QFont::insertSubstitutions(ControlsFace(),
                             {QStringLiteral("IPAPGothic"), QStringLiteral("IPAexGothic"),
                              QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic"),
                              QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")});
  UseForTitleBar(ControlsFace());
  SetUpTextBoxAccessibility();
  InstallWindowAccessibility();
}

}  // namespace tokei
