"""A stand-in for the XDG desktop portal's Inhibit interface and its host registry on the test's
D-Bus session: it answers Inhibit with a request object, as the portal does, takes Register, and
writes each Register, Inhibit and Close of a request it gets, with the connection it came from, as
a JSON line, into the file named on the command line. Prints "ready" once it owns its name."""

import itertools
import json
import sys

from gi.repository import Gio, GLib
from stand_in import serve

INHIBIT = """
<node>
  <interface name="org.freedesktop.portal.Inhibit">
    <method name="Inhibit">
      <arg type="s" direction="in"/><arg type="u" direction="in"/>
      <arg type="a{sv}" direction="in"/><arg type="o" direction="out"/>
    </method>
  </interface>
  <interface name="org.freedesktop.host.portal.Registry">
    <method name="Register">
      <arg type="s" direction="in"/><arg type="a{sv}" direction="in"/>
    </method>
  </interface>
</node>
"""
REQUEST = """
<node>
  <interface name="org.freedesktop.portal.Request">
    <method name="Close"/>
  </interface>
</node>
"""

log = open(sys.argv[1], "a", buffering=1)
numbers = itertools.count(1)
requests = {}  # path: registration id


def on_request_call(connection, sender, path, interface, method, params, invocation):
    log.write(json.dumps({"call": "Close", "handle": path}) + "\n")
    connection.unregister_object(requests.pop(path))
    invocation.return_value(None)


def on_call(connection, sender, path, interface, method, params, invocation):
    if method == "Register":
        app_id, options = params.unpack()
        log.write(json.dumps({"call": "Register", "app_id": app_id, "sender": sender}) + "\n")
        invocation.return_value(None)
        return
    window, flags, options = params.unpack()
    handle = f"/org/freedesktop/portal/desktop/request/{sender[1:].replace('.', '_')}/t{next(numbers)}"
    node = Gio.DBusNodeInfo.new_for_xml(REQUEST)
    requests[handle] = connection.register_object(handle, node.interfaces[0], on_request_call)
    log.write(json.dumps({"call": "Inhibit", "window": window, "flags": flags,
                          "options": options, "handle": handle, "sender": sender}) + "\n")
    invocation.return_value(GLib.Variant("(o)", (handle,)))


serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", INHIBIT, on_call)
