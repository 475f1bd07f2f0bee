// Holds off the desktop's idle suspend while a count runs, so that a count left alone rings on
// time: GNOME and Plasma put an idle session to sleep after some 15 to 20 minutes, on mains
// power too. Asked through the XDG desktop portal's Inhibit interface on the session bus, for
// suspend only (the screen may still blank and lock), and let go by closing the request the
// portal returned. Where there is no portal, nothing is held and nothing is said but a trace
// line. A closed lid still sleeps: the count keeps its time through that by itself.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

namespace tokei {

class SuspendInhibitor : public QObject {
  Q_OBJECT

 public:
  explicit SuspendInhibitor(QObject* parent = nullptr);
  ~SuspendInhibitor() override;

  // Asks for idle suspend to be held off, once until released; never waits for the answer.
  void Hold();
  // Lets go of it, or of the request on its way.
  void Release();

 private:
  void Ask(QDBusConnection bus);
  void Close(bool at_exit);

  bool wanted_ = false;   // held, or asked for
  bool waiting_ = false;  // the portal has not answered yet
  QDBusObjectPath handle_;
};

}  // namespace tokei
