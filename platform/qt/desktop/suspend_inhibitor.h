// Holds off the desktop's idle suspend while a count runs, so that a count left alone rings on
// time: GNOME and Plasma put an idle session to sleep after some 15 to 20 minutes, on mains
// power too. For suspend only (the screen may still blank and lock), asked of the desktop with
// the program's desktop id and a reason, so that the desktop lists it by name:
//   - where gnome-session runs (GNOME), through its own interface, as GTK's applications do
//     outside a sandbox: it answers whether it took the inhibitor. Through the portal, a
//     program started from a shell reached gnome-session with no id, which it refused while the
//     portal answered success (checked with GNOME 48 and xdg-desktop-portal 1.20);
//   - elsewhere through the XDG desktop portal's Inhibit interface, on a connection of its own
//     that has first told the portal the program's id (its host registry, xdg-desktop-portal
//     1.19 and later; an older portal goes without the id). Plasma's power applet then names
//     the program. The portal does not say whether the desktop took it.
// Let go by Uninhibit or by closing the portal's request. Where neither is there, nothing is
// held and one line says why. A closed lid still sleeps: the count keeps its time by itself.
#pragma once

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>

class QDBusPendingCall;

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
  void AskSessionManager(QDBusConnection bus);
  void AskPortal();
  template <typename Reply, typename Keep>
  void WhenAnswered(const QDBusPendingCall& call, Keep keep);
  // What came back: held (`how` says through what), or not, with why.
  void Answered(bool held, const QString& how);
  void Close(bool at_exit);

  bool wanted_ = false;     // held, or asked for
  bool waiting_ = false;    // the desktop has not answered yet
  unsigned cookie_ = 0;     // gnome-session's number for the inhibitor held
  QDBusObjectPath handle_;  // the portal's request held
};

}  // namespace tokei
