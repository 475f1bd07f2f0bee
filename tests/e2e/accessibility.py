"""The accessibility bus of a test run's own, and the desktop's assistive technology switched on
or off as a screen reader does."""

import os
import shutil
import subprocess
import tempfile

from gi.repository import Gio, GLib
from processes import wait_until


def stop_accessibility_bus(bus):
    bus.terminate()
    bus.wait()
    shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)


def start_accessibility_bus():
    """Starts an AT-SPI bus of this test run's own in its D-Bus session (run the tests under
    dbus-run-session). Its socket goes into a runtime folder of its own, so that runs side by side
    do not meet."""
    os.environ["XDG_RUNTIME_DIR"] = tempfile.mkdtemp(prefix="tokei-e2e-run-")
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    proc = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(lambda: os.path.exists(os.path.join(os.environ["XDG_RUNTIME_DIR"], "at-spi", "bus")),
               what="the accessibility bus")
    # Off, as on a desktop where no assistive technology is on (the launcher starts it on): a
    # program then answers to assistive technology only when told to (`accessible`), or when a
    # screen reader turns it on.
    set_accessibility(False)
    return proc


def set_accessibility(on):
    """Turns the desktop's assistive technology on or off, as a screen reader does when it
    starts (org.a11y.Status.IsEnabled)."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
                  GLib.Variant("(ssv)", ("org.a11y.Status", "IsEnabled", GLib.Variant("b", on))),
                  None, Gio.DBusCallFlags.NONE, 5000, None)
