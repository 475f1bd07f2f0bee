"""A stand-in for the XDG desktop portal's Inhibit interface and its host registry on the test's
D-Bus session: it answers Inhibit with a request object, as the portal does, takes Register, and
writes each Register, Inhibit and Close of a request it gets, with the connection it came from, as
a JSON line, into the file named on the command line. Prints "ready" once it owns its name."""

import itertools
import json
import sys

from gi.repository import GLib
from stand_in import program_interface, serve

# The portal's interfaces as the program calls them: the registry and Inhibit at the portal's
# path, Close on each request at the request's own.
XML = "org.freedesktop.portal.Inhibit"
PORTAL = [program_interface(XML), program_interface(XML, "org.freedesktop.host.portal.Registry")]
REQUEST = program_interface(XML, "org.freedesktop.portal.Request")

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
    requests[handle] = connection.register_object(handle, REQUEST, on_request_call)
    log.write(json.dumps({"call": "Inhibit", "window": window, "flags": flags,
                          "options": options, "handle": handle, "sender": sender}) + "\n")
    invocation.return_value(GLib.Variant("(o)", (handle,)))


serve("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop", PORTAL, on_call)
