#include "platform/qt/startup/session_bus_probe.h"

#include <dbus/dbus.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "platform/qt/tracing.h"

namespace tokei {

namespace {

// What the asking thread found, shared with the waiting one; the asking thread may outlive the
// wait, and holds its share until it is done.
struct Answer {
  std::mutex mutex;
  std::condition_variable done;
  bool answered = false;
};

std::shared_ptr<Answer> g_answer;

// Where the session bus is, as libdbus finds it short of starting one: empty where it would
// have to start one (autolaunch), which is then left to Qt, untouched by the probe.
std::string Address() {
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
    return address;
  }
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    struct stat st = {};
    if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + socket;
  }
  return {};
}

// Connects and says Hello, as any client of the bus does first, waiting as long as the bus
// takes: only this thread waits. Not through libdbus's shared bus connections, whose lock the
// wait would hold against every other connection in the process, Qt's among them.
void Ask(const std::string& address, std::shared_ptr<Answer> answer) {
  DBusError error;
  dbus_error_init(&error);
  if (DBusConnection* bus = dbus_connection_open_private(address.c_str(), &error)) {
    DBusMessage* hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                      DBUS_INTERFACE_DBUS, "Hello");
    if (hello) {
      if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(
              bus, hello, DBUS_TIMEOUT_INFINITE, &error)) {
        dbus_message_unref(reply);
      }
      dbus_message_unref(hello);
    }
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
  }
  dbus_error_free(&error);  // a bus that refuses is an answer too: nothing will wait for it
  {
    const std::lock_guard lock(answer->mutex);
    answer->answered = true;
  }
  answer->done.notify_all();
}

}  // namespace

SessionBusProbe::SessionBusProbe() {
  g_answer = std::make_shared<Answer>();
  const std::string address = Address();
  if (address.empty()) {
    g_answer->answered = true;
    return;
  }
  std::thread(Ask, address, g_answer).detach();
}

bool SessionBusProbe::Settle(int ms) {
  std::unique_lock lock(g_answer->mutex);
  if (g_answer->done.wait_for(lock, std::chrono::milliseconds(ms),
                              [] { return g_answer->answered; })) {
    return true;
  }
  // An address that fails at once, with no attempt to start a bus of its own.
  setenv("DBUS_SESSION_BUS_ADDRESS", kNoSessionBus, 1);
  qCInfo(lcDesktop, "session bus: no answer in %d ms; going on without one", ms);
  return false;
}

}  // namespace tokei
