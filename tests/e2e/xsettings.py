"""An XSETTINGS manager of the test's own, as a desktop runs one (Xfce's, GNOME's on X11): it
publishes the screen's text scale as Xft/DPI, and changes it while programs run, as a user does
in the desktop's settings. Programs that follow it (Qt does) scale by Xft/DPI / 96."""

import ctypes
import struct

from xserver import xlib

PROP_MODE_REPLACE = 0
CLIENT_MESSAGE = 33
STRUCTURE_NOTIFY_MASK = 1 << 17
CURRENT_TIME = 0


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XSettings:
    """A service for Session(services=[...]): start(display), set_dpi(dpi), stop()."""

    def __init__(self, dpi=96):
        self.dpi = dpi
        self.serial = 0

    def start(self, display):
        x = self.x = xlib()
        x.XCreateSimpleWindow.restype = ctypes.c_ulong
        x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_int] * 4 + [
            ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XSetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                         ctypes.c_ulong]
        x.XGetSelectionOwner.restype = ctypes.c_ulong
        x.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong,
                                      ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_char_p,
                                      ctypes.c_int]
        x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.dpy = x.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError(f"cannot open {display}")
        self.root = x.XDefaultRootWindow(self.dpy)
        self.window = x.XCreateSimpleWindow(self.dpy, self.root, 0, 0, 1, 1, 0, 0, 0)
        self.settings_atom = x.XInternAtom(self.dpy, b"_XSETTINGS_SETTINGS", 0)
        selection = x.XInternAtom(self.dpy, b"_XSETTINGS_S0", 0)
        self.publish()
        x.XSetSelectionOwner(self.dpy, selection, self.window, CURRENT_TIME)
        if x.XGetSelectionOwner(self.dpy, selection) != self.window:
            raise RuntimeError("another XSETTINGS manager runs on this display")
        # Tells clients already running that a manager is here (ICCCM's MANAGER message).
        event = XClientMessageEvent(type=CLIENT_MESSAGE, window=self.root, format=32,
                                    message_type=x.XInternAtom(self.dpy, b"MANAGER", 0))
        event.data[0] = CURRENT_TIME
        event.data[1] = selection
        event.data[2] = self.window
        x.XSendEvent(self.dpy, self.root, 0, STRUCTURE_NOTIFY_MASK, ctypes.byref(event))
        x.XSync(self.dpy, 0)

    def publish(self):
        """Xft/DPI, an integer setting in 1024ths of a dot per inch, in the settings' wire
        format (little-endian)."""
        name = b"Xft/DPI"
        padded = name + b"\0" * (-len(name) % 4)
        entry = struct.pack("<BBH", 0, 0, len(name)) + padded + struct.pack(
            "<Ii", self.serial, int(self.dpi * 1024))
        data = struct.pack("<B3xII", 0, self.serial, 1) + entry
        self.x.XChangeProperty(self.dpy, self.window, self.settings_atom, self.settings_atom, 8,
                               PROP_MODE_REPLACE, data, len(data))
        self.x.XSync(self.dpy, 0)

    def set_dpi(self, dpi):
        self.dpi = dpi
        self.serial += 1
        self.publish()

    def stop(self):
        if getattr(self, "dpy", None):
            self.x.XDestroyWindow(self.dpy, self.window)
            self.x.XCloseDisplay(self.dpy)
            self.dpy = None
