// The session bus, connected to on a thread of its own. QDBusConnection::sessionBus() waits
// without end for the bus to answer its first call (checked on Qt 6.4 and 6.8, in libdbus's
// dbus_bus_register): a bus that accepts the connection and never answers (a stopped
// dbus-daemon, a stale socket) would hold the window's thread, and no window would appear. Here
// only that thread waits; the desktop's services (the notice, idle suspend, the task bar) are
// reached once the bus has answered, and each goes without where it never does.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace tokei {

class SessionBus : public QObject {
  Q_OBJECT

 public:
  enum class State { kConnecting, kConnected, kNone };

  // The program's, made and asked to connect on first use (on the window's thread).
  static SessionBus& Instance();

  State Current() const { return state_; }
  // The connection; only where Current() is kConnected.
  QDBusConnection Connection() const;
  // A second connection, for the XDG desktop portal alone, made with the first: the portal
  // takes who a connection is from its first call, and Qt's platform themes may have called it
  // on the first already. Only where Current() is kConnected.
  QDBusConnection PortalConnection() const;
  // Runs `use` on the window's thread with the bus once it has answered: at once where it has,
  // never where there is none or `context` is gone. Returns false where there is none.
  bool WhenConnected(QObject* context, std::function<void(QDBusConnection)> use);
  // Whether a connection was asked for and the bus has not answered. Qt's connection thread
  // then still waits for it, and the end of the program would wait for that thread.
  static bool StillConnecting();

 signals:
  void Connected();

 private:
  SessionBus();
  void Settle(bool connected, const QString& error);

  State state_ = State::kConnecting;
};

}  // namespace tokei
