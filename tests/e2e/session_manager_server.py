"""A stand-in for gnome-session's inhibitors (org.gnome.SessionManager) on the test's D-Bus
session: it answers Inhibit with a cookie and takes Uninhibit, writing each call, as a JSON line,
into the file named on the command line; with "refuse" after it, it refuses every Inhibit as
gnome-session refuses one without an application id. Prints "ready" once it owns its name."""

import itertools
import json
import sys

from gi.repository import GLib
from stand_in import program_interface, serve


log = open(sys.argv[1], "a", buffering=1)
refuse = sys.argv[2:] == ["refuse"]
cookies = itertools.count(1001)


def on_call(connection, sender, path, interface, method, params, invocation):
    if method == "Inhibit":
        app_id, window, reason, flags = params.unpack()
        record = {"call": "Inhibit", "app_id": app_id, "reason": reason, "flags": flags}
        if refuse:
            log.write(json.dumps(record) + "\n")
            invocation.return_dbus_error("org.gnome.SessionManager.GeneralError",
                                         "Application ID not specified")
            return
        record["cookie"] = next(cookies)
        log.write(json.dumps(record) + "\n")
        invocation.return_value(GLib.Variant("(u)", (record["cookie"],)))
    else:
        log.write(json.dumps({"call": "Uninhibit", "cookie": params.unpack()[0]}) + "\n")
        invocation.return_value(None)


serve("org.gnome.SessionManager", "/org/gnome/SessionManager",
      [program_interface("org.gnome.SessionManager")], on_call)
