"""The X server of a test's own, and Xlib for what no command-line tool does."""

import ctypes
import ctypes.util
import os
import subprocess

from processes import end_process


def listens_alone(pid, number):
    """Whether the process is the only one listening on X display `number`'s sockets (the file
    one and the abstract one; /proc/net/unix lists those of every mount namespace)."""
    mine = set()
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            target = os.readlink(f"/proc/{pid}/fd/{fd}")
        except OSError:
            continue
        if target.startswith("socket:["):
            mine.add(target[len("socket:["):-1])
    names = {f"@/tmp/.X11-unix/X{number}", f"/tmp/.X11-unix/X{number}"}
    listening = []
    with open("/proc/net/unix") as f:
        next(f)
        for line in f:
            fields = line.split()
            # Num RefCount Protocol Flags Type St Inode Path; flag 0x10000: listening
            if len(fields) >= 8 and fields[7] in names and int(fields[3], 16) & 0x10000:
                listening.append(fields[6])
    return bool(listening) and all(inode in mine for inode in listening)


def reachable(display):
    """Whether an X client can open the display now."""
    x11 = xlib()
    dpy = x11.XOpenDisplay(display.encode())
    if dpy:
        x11.XCloseDisplay(dpy)
    return bool(dpy)


def xlib():
    """Xlib, for what no command-line tool does."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    x11.XDisplayKeycodes.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p]
    x11.XGetKeyboardMapping.restype = ctypes.POINTER(ctypes.c_ulong)
    x11.XGetKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_ubyte, ctypes.c_int,
                                        ctypes.c_void_p]
    x11.XChangeKeyboardMapping.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                           ctypes.c_void_p, ctypes.c_int]
    x11.XFree.argtypes = [ctypes.c_void_p]
    x11.XGetImage.restype = ctypes.POINTER(XImage)
    x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                              ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    return x11


class XImage(ctypes.Structure):
    """The start of Xlib's XImage, as far as its pixels."""
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int)]


class RegionWatch:
    """Reads a rectangle of a window's pixels straight from the X server, many times a second
    (ImageMagick's import takes a tenth of a second or more a grab)."""

    def __init__(self, display, window, rect):
        self.x11 = xlib()
        self.dpy = self.x11.XOpenDisplay(display.encode())
        self.window, self.rect = int(window), rect

    def pixels(self):
        left, top, width, height = self.rect
        image = self.x11.XGetImage(self.dpy, self.window, left, top, width, height,
                                   0xFFFFFFFF, 2)  # all planes, ZPixmap
        data = ctypes.string_at(image.contents.data, image.contents.bytes_per_line * height)
        self.x11.XFree(image.contents.data)
        self.x11.XFree(image)
        return data

    def close(self):
        self.x11.XCloseDisplay(self.dpy)


class XServer:
    """An X server of the test's own (Xvfb), started with `start()` or as a context manager;
    `display` is its name (":N") and `proc` its process."""

    def __init__(self, screen="1280x1024"):
        self.screen = screen
        self.proc = self.display = None

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        if self.proc is not None:
            end_process(self.proc)
            self.proc = None

    def start(self):
        """Starts an X server of the test's own. `Xvfb -displayfd` takes the first display
        number whose sockets it can make (it writes no lock file): a server in another mount
        namespace (a chroot's, a nested desktop's Xwayland), or one started the same moment, may
        hold that number's abstract socket, which clients try first. Such a number is passed
        over, and so is one that a client cannot open at once (a program was once refused a
        display whose server had just started); a server passed over stays until another
        number is found, so that the next one does not get the same. The server never resets
        (an X server resets when its last client leaves, and refuses clients meanwhile)."""
        passed_over = []
        try:
            for _ in range(20):
                read_fd, write_fd = os.pipe()
                xvfb = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", self.screen + "x24",
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                os.close(write_fd)
                with os.fdopen(read_fd) as r:
                    number = r.readline().strip()
                if number and listens_alone(xvfb.pid, number) and reachable(":" + number):
                    self.proc, self.display = xvfb, ":" + number
                    return self
                passed_over.append(xvfb)
            raise RuntimeError("no display number of the test's own")
        finally:
            for xvfb in passed_over:
                end_process(xvfb)
