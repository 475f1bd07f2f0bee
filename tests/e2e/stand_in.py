"""What every stand-in desktop service of the tests does: own its name on the test's D-Bus
session, serve the interfaces of its nodes at one object path, say "ready" once it owns the name,
and run until it is ended. The interfaces are the program's own interface XML
(platform/qt/dbus/), so that a call the program makes with other arguments than it says is
refused as the real service would refuse it."""

import os
import sys

from gi.repository import Gio, GLib

# Where the program's interface XML is: named by the test's environment, or beside the tests.
INTERFACES = os.environ.get("TOKEI_DBUS_INTERFACES", os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "../../platform/qt/dbus"))


def interface_xml(name):
    """The program's interface XML for `name` (the file's name without .xml)."""
    with open(os.path.join(INTERFACES, name + ".xml"), encoding="utf-8") as f:
        return f.read()


def interfaces_of(node_xml):
    """The interfaces of a node's XML, by name."""
    return {i.name: i for i in Gio.DBusNodeInfo.new_for_xml(node_xml).interfaces}


def program_interface(name, interface=None):
    """An interface of the program's interface XML `name` (the file's name without .xml): the one
    of the file's name, or `interface`."""
    return interfaces_of(interface_xml(name))[interface or name]


def serve(bus_name, path, interfaces, on_call):
    """Serves `interfaces` (Gio.DBusInterfaceInfo) at `path` under `bus_name`."""
    def on_bus(connection, name):
        for interface in interfaces:
            connection.register_object(path, interface, on_call)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, bus_name, Gio.BusNameOwnerFlags.NONE, on_bus, on_name,
                     lambda *a: sys.exit(1))
    GLib.MainLoop().run()
