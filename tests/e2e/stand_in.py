"""What every stand-in desktop service of the tests does: own its name on the test's D-Bus
session, serve the interfaces of one node at one object path, say "ready" once it owns the name,
and run until it is ended."""

import sys

from gi.repository import Gio, GLib


def serve(bus_name, path, interface_xml, on_call):
    def on_bus(connection, name):
        node = Gio.DBusNodeInfo.new_for_xml(interface_xml)
        for interface in node.interfaces:
            connection.register_object(path, interface, on_call)

    def on_name(connection, name):
        print("ready", flush=True)

    Gio.bus_own_name(Gio.BusType.SESSION, bus_name, Gio.BusNameOwnerFlags.NONE, on_bus, on_name,
                     lambda *a: sys.exit(1))
    GLib.MainLoop().run()
