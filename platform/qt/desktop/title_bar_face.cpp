#include "platform/qt/desktop/title_bar_face.h"

#include <QFont>
#include <QGuiApplication>

namespace tokei {

void TitleBarFace::Use(const QString& family) {
  if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
  QFont font = QGuiApplication::font();
  font.setFamily(family);
  font.setStyleHint(QFont::SansSerif);
  QGuiApplication::setFont(font);
}

}  // namespace tokei
