// The window and the program as assistive technology meets them.
//
// Qt (6.4 and 6.8) gives a top-level widget of no particular class the role of a client area:
// AT-SPI's filler, which Orca's "read the title bar" cannot read. And it names the program by
// its application name, the reverse-domain id the desktop needs (Wayland app id, desktop entry),
// which a braille display would show as it is. Here the window is a frame named by its title,
// and the program is called by the name the user knows it by.
#pragma once

#include <QAccessibleObject>
#include <QAccessibleWidget>

namespace tokei {

// A top-level window: a frame, named by its title.
class WindowAccessible : public QAccessibleWidget {
 public:
  explicit WindowAccessible(QWidget* window);
  QString text(QAccessible::Text t) const override;
};

// The program, by the name it is known by.
class ApplicationAccessible : public QAccessibleApplication {
 public:
  explicit ApplicationAccessible(QString name) : name_(std::move(name)) {}
  QString text(QAccessible::Text t) const override;

 private:
  QString name_;
};

// Makes the program's windows, and the program itself, meet assistive technology through these;
// once at start-up, before anything asks.
void InstallWindowAccessibility(const QString& program_name);

}  // namespace tokei
