/*
 * Makes the given family the application's default font on Wayland only, keeping the current
 * font's size and other settings.
 */
#include "platform/qt/desktop/title_bar_face.h"

#include <QFont>
#include <QGuiApplication>

#include "platform/qt/desktop/running_platform.h"

namespace tokei {

void UseForTitleBar(const QString& family) {
  if (!OnWayland()) return;
  QFont font = QGuiApplication::font();
  font.setFamily(family);
  // Where the family is not installed, font matching falls back to a sans-serif face.
  font.setStyleHint(QFont::SansSerif);
  QGuiApplication::setFont(font);
}

}  // namespace tokei
