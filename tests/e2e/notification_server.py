"""A stand-in for the desktop's notification service on the test's D-Bus session: it answers the
calls a notification service takes (Notify, CloseNotification, GetCapabilities,
GetServerInformation) and writes each call it gets, as a JSON line, into the file named on the
command line. It offers actions; a test invokes one as a user's click would with its own method,
InvokeAction(id, action, activation token), on an interface of the tests' own. Prints "ready" once it owns its name. With a second path on the command line, it
holds its answers to Notify until a file of that name exists, as a busy service is slow to
answer."""

import os

import itertools
import json
import sys

from gi.repository import GLib
from stand_in import interfaces_of, program_interface, serve

# The service's interface as the program calls it, and the tests' own control: a click on a
# notice's action, with the activation token the desktop would hand out.
SERVICE = "org.freedesktop.Notifications"
CONTROL = """
<node>
  <interface name="net.tokeitimer.test.NotificationControl">
    <method name="InvokeAction">
      <arg type="u" direction="in"/><arg type="s" direction="in"/><arg type="s" direction="in"/>
    </method>
  </interface>
</node>
"""

log = open(sys.argv[1], "a", buffering=1)
hold_until = sys.argv[2] if len(sys.argv) > 2 else None
ids = itertools.count(1)


def answer_when_released(invocation, number):
    def answer():
        if hold_until and not os.path.exists(hold_until):
            return True  # asked again shortly
        invocation.return_value(GLib.Variant("(u)", (number,)))
        return False
    if answer():
        GLib.timeout_add(20, answer)


def on_call(connection, sender, path, interface, method, params, invocation):
    args = params.unpack()
    if method == "Notify":
        number = next(ids)
        app, replaces, icon, summary, body, actions, hints, timeout = args
        log.write(json.dumps({"call": "Notify", "id": number, "app": app, "icon": icon,
                              "summary": summary, "body": body, "actions": actions,
                              "hints": hints, "timeout": timeout}) + "\n")
        answer_when_released(invocation, number)
    elif method == "CloseNotification":
        log.write(json.dumps({"call": "CloseNotification", "id": args[0]}) + "\n")
        invocation.return_value(None)
        connection.emit_signal(None, path, SERVICE, "NotificationClosed",
                               GLib.Variant("(uu)", (args[0], 3)))
    elif method == "GetCapabilities":
        invocation.return_value(GLib.Variant("(as)", (["actions", "body", "sound"],)))
    elif method == "InvokeAction":
        number, action, token = args
        # As a server does when the user clicks: the token first, then the action, then closed.
        if token:
            connection.emit_signal(None, path, SERVICE, "ActivationToken",
                                   GLib.Variant("(us)", (number, token)))
        connection.emit_signal(None, path, SERVICE, "ActionInvoked",
                               GLib.Variant("(us)", (number, action)))
        connection.emit_signal(None, path, SERVICE, "NotificationClosed",
                               GLib.Variant("(uu)", (number, 2)))
        invocation.return_value(None)
    else:
        invocation.return_value(GLib.Variant("(ssss)", ("stand-in", "tokei-timer tests", "1", "1.2")))


serve(SERVICE, "/org/freedesktop/Notifications",
      [program_interface(SERVICE), *interfaces_of(CONTROL).values()], on_call)
