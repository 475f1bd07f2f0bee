"""Listens on the test's D-Bus session for what a program tells a dock about its task-bar entry
(com.canonical.Unity.LauncherEntry's Update signal) and writes each, with its sender and object
path, as a JSON line into the file named on the command line. Prints "ready" once it listens."""

import json
import sys

from gi.repository import Gio, GLib

log = open(sys.argv[1], "a", buffering=1)


def on_update(connection, sender, path, interface, signal, params):
    uri, properties = params.unpack()
    log.write(json.dumps({"sender": sender, "path": path, "uri": uri,
                          "properties": properties}) + "\n")


bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
bus.signal_subscribe(None, "com.canonical.Unity.LauncherEntry", "Update", None, None,
                     Gio.DBusSignalFlags.NONE, on_update)
# A round trip to the bus: the subscription is in place once it answers.
bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "GetId",
              None, None, Gio.DBusCallFlags.NONE, 5000, None)
print("ready", flush=True)
GLib.MainLoop().run()
