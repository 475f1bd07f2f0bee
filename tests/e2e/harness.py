"""Runs the real program on its own virtual X display, with its clock under the test's control.

A Session starts Xvfb (a free display number), the program under libfaketime, and reads the
window two ways: its pixels (grabbed with ImageMagick's import) and its controls (through AT-SPI,
as a screen reader does). It drives the window with xdotool.

Clock control:
  * stepped: the program's clock stands still at a time the test writes, and moves only when the
    test writes the next one (a libfaketime time-stamp file; timers keep the real pace). A step is
    time passing: the boot-time clock, which runs on through a sleep of the machine, moves with it
    (a preload library of the tests', boot_clock.cpp), as it does when the machine sleeps;
    `set_clock` is the user setting the clock instead, which leaves the boot-time clock alone;
  * speed: the clock starts at a given time and runs `speed` times faster, timers included.

WindowTest, at the end, is what every real-window test builds on.
"""

import contextlib
import ctypes
import ctypes.util
import glob
import json
import math
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import pyatspi
from gi.repository import Gio, GLib

BINARY = os.environ.get("TOKEI_BINARY", os.path.join(os.path.dirname(__file__), "../../build/tokei-timer"))
# The preload library that makes the boot-time clock follow a stepped clock.
BOOT_CLOCK = os.environ.get("TOKEI_BOOT_CLOCK", os.path.join(
    os.path.dirname(BINARY), "tests", "libboot_clock.so"))
# Built with the sanitizers (CI's second pass)?
SANITIZED = os.environ.get("TOKEI_SANITIZED") == "1"
# Draws the time box as the line edit itself draws a text (tests/time_box_reference.cpp).
TIME_BOX_REFERENCE = os.environ.get("TOKEI_TIME_BOX_REFERENCE", os.path.join(
    os.path.dirname(BINARY), "tests", "time_box_reference"))
TITLE = "時計とタイマー"
# The desktop entry's id: the Wayland app id, the notice's icon and entry.
APP_ID = "net.tokeitimer.TokeiTimer"
# The program's trace, switched on: its logging categories' debug messages.
TRACE_RULES = "tokei.*.debug=true"

# Where the controls stand in the window (left, top, width, height).
LABEL1 = (8, 8, 305, 49)
TEXT1 = (296, 344, 225, 70)
TEXT2 = (712, 96, 41, 33)
TEXT3 = (296, 344, 225, 73)
COMMAND1 = (624, 8, 161, 41)
COMMAND2 = (624, 56, 161, 41)
CENTRE = (400, 300)

# The day every session's clock is set on.
DAY = "2026-12-13"
# Control states in each mode: (enabled, showing) of each control AT-SPI can see.
CLOCK = {"Command1": (False, True), "Command2": (True, True), "Text2": (True, True),
         "Label2": (True, True), "Text1": (True, True), "Text3": (True, False)}
COUNTDOWN = {"Command1": (True, True), "Command2": (False, True), "Text2": (False, True),
             "Label2": (False, True), "Text1": (True, False), "Text3": (True, True)}

# Accessible names of the controls.
NAMES = {
    "Command1": "現在の時刻",
    "Command2": "タイマー",
    "Text2": "タイマーの分数の入力",
    "Label2": "分",
    "Text1": "現在時刻の表示",
    "Text3": "残り秒数の表示",
}
# Roles by their numbers, which stay; their names change between AT-SPI releases ("push button"
# became "button").
ROLES = {"Command1": "ROLE_PUSH_BUTTON", "Command2": "ROLE_PUSH_BUTTON", "Label2": "ROLE_LABEL"}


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


def libfaketime():
    found = glob.glob("/usr/lib/*/faketime/libfaketime.so.1")
    if not found:
        raise RuntimeError("libfaketime not found: install the Debian package faketime")
    return found[0]


def end_process(proc, sig=signal.SIGTERM, timeout=10):
    """Asks a process to end, and kills it if it has not within `timeout` seconds."""
    if proc.poll() is None:
        proc.send_signal(sig)
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def replace_file(path, text):
    """Writes a file whole, so that a reader sees the old text or the new, never a part."""
    tmp = path + ".new"
    with open(tmp, "w") as f:
        f.write(text)
    os.replace(tmp, path)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Image:
    """An RGB picture of the window, from a binary PPM."""

    def __init__(self, ppm):
        parts = []
        pos = 0
        while len(parts) < 4:  # magic, width, height, maxval
            while ppm[pos:pos + 1].isspace():
                pos += 1
            if ppm[pos:pos + 1] == b"#":
                pos = ppm.index(b"\n", pos)
                continue
            end = pos
            while not ppm[end:end + 1].isspace():
                end += 1
            parts.append(ppm[pos:end])
            pos = end
        assert parts[0] == b"P6" and parts[3] == b"255", parts
        self.width, self.height = int(parts[1]), int(parts[2])
        self.data = ppm[pos + 1:]

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.data[i:i + 3])

    def find(self, colour):
        """The first pixel (x, y) of a colour, row after row; None where there is none."""
        i = self.data.find(bytes(colour))
        while i >= 0 and i % 3:
            i = self.data.find(bytes(colour), i + 1)
        return None if i < 0 else ((i // 3) % self.width, (i // 3) // self.width)

    def white(self, x, y):
        return self.pixel(x, y) == (255, 255, 255)

    def black(self, x, y):
        return self.pixel(x, y) == (0, 0, 0)

    def polar_white(self, radius, degrees_from_12, scale=1):
        """Whether the 2 x 2 pixels around a point on the dial hold white, or None under Text1/Text3.
        (A one-pixel line can slip between single samples taken along a circle.) `scale`: device
        pixels to the pixel of the picture."""
        a = math.radians(degrees_from_12 - 90)
        x = math.floor(scale * (CENTRE[0] + radius * math.cos(a)))
        y = math.floor(scale * (CENTRE[1] + radius * math.sin(a)))
        left, top, width, height = TEXT1
        if scale * (left - 2) <= x <= scale * (left + width) and scale * (top - 2) <= y <= scale * (top + 74):
            return None
        return any(self.white(x + dx, y + dy) for dx in (0, 1) for dy in (0, 1))

    def hands_at(self, radius, step=0.25, scale=1):
        """Clockwise angles from 12 o'clock (degrees) of the white runs crossing a circle."""
        runs, current = [], []
        samples = int(360 / step)
        for i in range(samples):
            if self.polar_white(radius, i * step, scale):
                current.append(i * step)
            elif current:
                runs.append(current)
                current = []
        if current:
            if runs and runs[0][0] == 0:
                runs[0] = [a - 360 for a in current] + runs[0]
            else:
                runs.append(current)
        return sorted(round((r[0] + r[-1]) / 2, 1) % 360 for r in runs)

    def shows_hands(self, radius, angles, tolerance=1.5, scale=1):
        """Whether the white runs crossing the circle are exactly the given angles (give or take),
        angles compared round the dial."""
        got = self.hands_at(radius, scale=scale)
        if len(got) != len(angles):
            return False
        left = list(got)
        for want in angles:
            match = next((g for g in left
                          if min(abs(g - want % 360), 360 - abs(g - want % 360)) <= tolerance), None)
            if match is None:
                return False
            left.remove(match)
        return True

    def dial_detail(self, scale):
        """On the dial (the time box left out) of a picture at `scale` device pixels to the
        pixel: how many pixels are neither black nor white (blur from enlarging), and how many
        scale x scale blocks are not of one colour (a picture drawn at 1x and enlarged has
        none)."""
        cx, cy, r = CENTRE[0] * scale, CENTRE[1] * scale, 252 * scale
        left, top, width, height = TEXT1
        grey = mixed = 0
        for y in range(cy - r, cy + r, scale):
            for x in range(cx - r, cx + r, scale):
                if (x - cx) ** 2 + (y - cy) ** 2 > r ** 2:
                    continue
                if (scale * (left - 2) <= x <= scale * (left + width + 2)
                        and scale * (top - 2) <= y <= scale * (top + 75)):
                    continue
                block = {self.pixel(x + dx, y + dy) for dx in range(scale) for dy in range(scale)}
                grey += len(block - {(0, 0, 0), (255, 255, 255)})
                mixed += len(block) > 1
        return grey, mixed

    def region(self, rect):
        """The pixels of a rectangle (left, top, width, height), row after row."""
        left, top, width, height = rect
        return b"".join(self.data[3 * ((top + y) * self.width + left):
                                  3 * ((top + y) * self.width + left + width)]
                        for y in range(height))

    def differing(self, other, left_out):
        """How many pixels differ from another picture of the same size (all, if the sizes
        differ), outside the rectangle `left_out` (left, top, width, height)."""
        if (self.width, self.height) != (other.width, other.height):
            return self.width * self.height
        x0, y0, w, h = left_out
        count = 0
        for y in range(self.height):
            row = slice(3 * y * self.width, 3 * (y + 1) * self.width)
            if self.data[row] == other.data[row]:
                continue
            for x in range(self.width):
                if (not (x0 <= x < x0 + w and y0 <= y < y0 + h)
                        and self.pixel(x, y) != other.pixel(x, y)):
                    count += 1
        return count

    def save(self, path):
        with open(path, "wb") as f:
            f.write(b"P6\n%d %d\n255\n" % (self.width, self.height) + self.data)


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


class Session:
    def __init__(self, start="2026-12-13 03:10:24", speed=None, extra_env=None, screen="1280x1024",
                 services=(), accessible=True, args=(), closed=(), fake_clock=True):
        """`args` are the program's command line. `services` start on the display before the
        program and stop after it: objects with start(display) and stop(). With `accessible`
        off, the program runs as most users run it, with no assistive technology to answer to:
        nothing can be read through it then, only the screen. `extra_env` is laid over the
        program's environment; a variable given as None is taken out of it. `closed`: standard
        streams (0, 1, 2) the program starts with closed; with 2 among them nothing it says can
        be read. Without `fake_clock` the program runs on the system's clock, and nothing
        loaded before it opens files of its own."""
        self.closed = tuple(closed)
        self.fake_clock = fake_clock
        self.services = list(services)
        self.accessible = accessible
        self.args = list(args)
        self.start_time = start
        self.speed = speed
        self.extra_env = extra_env or {}
        self.mapped_keys = set()  # characters given keys of their own (keep_keys_for)
        self.screen = screen
        self.tmp = tempfile.mkdtemp(prefix="tokei-e2e-")
        self.clock_file = os.path.join(self.tmp, "clock")
        self.boot_offset_file = os.path.join(self.tmp, "boot-offset")
        self.boot_offset = 0  # seconds the boot-time clock stands behind the stepped clock
        self.clock_now = None  # the stepped clock's time, in seconds since the epoch
        self.xvfb = self.app = self.stderr = None
        self.stderr_path = os.path.join(self.tmp, "stderr")

    # --- life -------------------------------------------------------------------------------
    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def start_xvfb(self):
        """Starts the session's X server (an XServer): self.xvfb is its process."""
        server = XServer(self.screen).start()
        self.xvfb, self.display = server.proc, server.display

    def start(self):
        self.start_xvfb()
        for service in self.services:
            service.start(self.display)
        env = self.program_env()
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        if self.accessible:
            env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        # The program's trace (its logging categories), on standard error however it is run.
        env.update({"QT_LOGGING_RULES": TRACE_RULES, "QT_FORCE_STDERR_LOGGING": "1",
                    "XDG_RUNTIME_DIR": self.tmp})
        env.pop("FAKETIME", None)
        if self.fake_clock:
            env["LD_PRELOAD"] = libfaketime()
            if self.speed:
                env["FAKETIME"] = f"@{self.start_time} x{self.speed}"
            else:
                self.set_time(self.start_time)
                self.write_boot_offset()
                env["LD_PRELOAD"] = BOOT_CLOCK + " " + env["LD_PRELOAD"]
                env.update({"FAKETIME_TIMESTAMP_FILE": self.clock_file, "FAKETIME_NO_CACHE": "1",
                            "FAKETIME_DONT_FAKE_MONOTONIC": "1",
                            "TOKEI_TEST_BOOT_OFFSET_FILE": self.boot_offset_file})
        env.update({k: v for k, v in self.extra_env.items() if v is not None})
        for k in [k for k, v in self.extra_env.items() if v is None]:
            env.pop(k, None)
        self.env = env
        self.x_env = dict(os.environ, DISPLAY=self.display)
        for attempt in (1, 2):
            self.stderr = open(self.stderr_path, "wb")
            self.app = subprocess.Popen([BINARY, *self.args], env=env, stdout=subprocess.DEVNULL,
                                        stderr=self.stderr, preexec_fn=self.close_streams)
            try:
                self.locate()
                break
            except AssertionError:
                log = self.log()
                if attempt == 1 and self.refused():
                    # Seen rarely on a busy machine, the server running and open to every other
                    # client before and after: not the program's doing. Said, and tried again,
                    # without the files libfaketime leaves behind a program that did not exit.
                    for path in glob.glob(f"/dev/shm/*faketime*_{self.app.pid}"):
                        os.remove(path)
                    print(f"\nnote: the program was refused {self.display}, which is running; "
                          "starting it once more", file=sys.stderr)
                    self.stderr.close()
                    continue
                server = ("running" if self.xvfb.poll() is None else "ended") + (
                    ", reachable" if reachable(self.display) else ", unreachable")
                status = self.stop()
                raise AssertionError(f"no window (exit status {status}; the X server "
                                     f"{self.display}: {server}); the program said:\n{log}")
        self._accessible = None

    def close_streams(self):
        """In the program's process, before it starts: the streams it is to start without."""
        for fd in self.closed:
            os.close(fd)

    def refused(self):
        """Whether the program has ended, refused by a display server that is running."""
        if self.app.poll() is None:
            return False
        return "cannot open a display" in self.log() and self.xvfb.poll() is None

    def program_env(self):
        """The program's environment: on the X display."""
        env = dict(os.environ)
        env.pop("WAYLAND_DISPLAY", None)
        env.update({"DISPLAY": self.display, "QT_QPA_PLATFORM": "xcb"})
        return env

    def locate(self):
        """Finds the program's window: self.window (for xdotool and import), the client area's
        place on the screen (self.x, self.y) and its size."""
        self.window = wait_until(self._find_window, timeout=15, what="the window")
        geometry = self.xdotool("getwindowgeometry", "--shell", self.window)
        g = dict(line.split("=") for line in geometry.split())
        self.x, self.y = int(g["X"]), int(g["Y"])
        self.size = (int(g["WIDTH"]), int(g["HEIGHT"]))

    def absolute_geometry(self):
        """The window's inside as it stands on the screen, in device pixels: x, y, width and
        height. (Under a reparenting window manager xdotool's geometry counts the frame's
        offset twice; xwininfo's absolute place does not.)"""
        out = subprocess.run(["xwininfo", "-id", self.window], env=self.x_env,
                             capture_output=True, text=True, check=True).stdout
        info = dict(line.strip().split(":", 1) for line in out.splitlines() if ":" in line)
        return tuple(int(info[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                            "Width", "Height"))

    def _find_window(self):
        # Only once it is mapped: before that it may not yet stand where the program puts it.
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{TITLE}$"],
                           env=self.x_env, capture_output=True, text=True)
        return r.stdout.split()[0] if r.returncode == 0 and r.stdout.strip() else None

    def stop(self, sig=signal.SIGTERM):
        """Ends the program as a session manager would; returns its exit status. Stopping again
        returns the same status."""
        if self.app is not None:
            end_process(self.app, sig)
            self.status = self.app.returncode
            # libfaketime's shared-memory files go with a clean exit; a crash leaves them behind.
            self.stale_files = glob.glob(f"/dev/shm/*faketime*_{self.app.pid}")
            for path in self.stale_files:
                os.remove(path)
            self.app = None
        for service in reversed(self.services):
            service.stop()
        self.services = []
        if self.xvfb is not None:
            self.final_log = self.log()
            self.xvfb.terminate()
            self.xvfb.wait()
            self.xvfb = None
            if self.stderr is not None:
                self.stderr.close()
            shutil.rmtree(self.tmp, ignore_errors=True)
        return getattr(self, "status", None)

    def alive(self):
        return self.app.poll() is None

    # --- clock ------------------------------------------------------------------------------
    def set_time(self, stamp):
        """Moves the program's clock (stepped sessions) to 'YYYY-MM-DD hh:mm:ss', as time passing
        (or a sleep of the machine) moves it: the boot-time clock moves with it."""
        self.clock_now = time.mktime(time.strptime(stamp, "%Y-%m-%d %H:%M:%S"))
        replace_file(self.clock_file, stamp + "\n")

    def set_clock(self, stamp):
        """Sets the program's clock (stepped sessions) to 'YYYY-MM-DD hh:mm:ss', as a user
        setting the system clock does: the boot-time clock stays where it is."""
        before = self.clock_now
        self.clock_now = time.mktime(time.strptime(stamp, "%Y-%m-%d %H:%M:%S"))
        self.boot_offset += round(self.clock_now - before)
        self.write_boot_offset()
        replace_file(self.clock_file, stamp + "\n")

    def write_boot_offset(self):
        replace_file(self.boot_offset_file, f"{self.boot_offset}\n")

    def log(self):
        """What the program has written to standard error."""
        try:
            with open(self.stderr_path, "rb") as f:
                return f.read().decode(errors="replace")
        except OSError:
            return ""

    def trace(self):
        """The program's trace messages, in order, each without its category: "beep",
        "sound: bell", "notice: posted 1", "first-frame 1765595424000000", ..."""
        return [line.split(": ", 1)[1] for line in self.log().splitlines()
                if line.startswith("tokei.") and ": " in line]

    def traced(self, prefix, since=0):
        """How many trace messages (from the `since`th on) begin with `prefix`."""
        return sum(m.startswith(prefix) for m in self.trace()[since:])

    def beeps(self):
        return self.traced("beep")

    # --- input ------------------------------------------------------------------------------
    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.x_env, check=True,
                              capture_output=True, text=True).stdout

    def click(self, rect):
        left, top, width, height = rect
        self.xdotool("mousemove", "--window", self.window, left + width // 2, top + height // 2,
                     "click", "1")

    def type(self, text):
        if text:
            self.keep_keys_for(text)
            self.xdotool("type", "--delay", "15", "--window", self.window, "--", text)

    def key(self, *keys):
        self.xdotool("key", "--window", self.window, *keys)

    def paste(self, text):
        """Puts the text on the clipboard and pastes it over the minutes entry."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=text.encode(), env=self.x_env,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.click(TEXT2)
        self.key("ctrl+a", "BackSpace", "ctrl+v")

    def close_window(self):
        """Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW)."""
        x11 = xlib()

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                        ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                        ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5),
                        ("pad", ctypes.c_char * 96)]

        dpy = x11.XOpenDisplay(self.display.encode())
        event = ClientMessage()
        event.type = 33  # ClientMessage
        event.window = int(self.window)
        event.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
        event.format = 32
        event.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
        event.data[1] = 0  # CurrentTime
        x11.XSendEvent(dpy, int(self.window), 0, 0, ctypes.byref(event))
        x11.XFlush(dpy)
        x11.XCloseDisplay(dpy)

    def keep_keys_for(self, text):
        """Gives each character of the text that no key types a spare key of its own, for the
        rest of the session. xdotool types such a character by mapping a spare key to it for the
        moment of the key press and mapping it back at once; the program, which reads the new
        keyboard map when told that it changed, may read it after it was mapped back (more so on
        a busy machine) and see another character or none."""
        wanted = {c for c in text if not (" " <= c <= "~")} - self.mapped_keys
        if not wanted:
            return
        x11 = xlib()
        dpy = x11.XOpenDisplay(self.display.encode())
        low, high = ctypes.c_int(), ctypes.c_int()
        x11.XDisplayKeycodes(dpy, ctypes.byref(low), ctypes.byref(high))
        per = ctypes.c_int()
        count = high.value - low.value + 1
        syms = x11.XGetKeyboardMapping(dpy, low.value, count, ctypes.byref(per))
        spare = [low.value + k for k in range(count)
                 if not any(syms[k * per.value + j] for j in range(per.value))]
        x11.XFree(syms)
        for c, code in zip(sorted(wanted), spare):
            keysym = (ctypes.c_ulong * 1)(ord(c) if ord(c) <= 0xFF else 0x01000000 | ord(c))
            x11.XChangeKeyboardMapping(dpy, code, 1, keysym, 1)
            self.mapped_keys.add(c)
        x11.XSync(dpy, 0)
        x11.XCloseDisplay(dpy)

    def rss_kib(self):
        with open(f"/proc/{self.app.pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
        return None

    def enter_minutes(self, text):
        """Clicks the minutes entry, replaces its text and presses the timer button."""
        self.click(TEXT2)
        self.key("ctrl+a", "BackSpace")
        self.type(text)
        wait_until(lambda: self.text("Text2") == text, what=f"the entry to read {text!r}")
        self.click(COMMAND2)

    # --- reading ----------------------------------------------------------------------------
    def grab(self):
        ppm = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.x_env,
                             check=True, capture_output=True).stdout
        return Image(ppm)

    def time_box_reference(self, text, args=()):
        """The time box holding `text`, as the line edit draws it on the program's display;
        `args`: Qt's options, as the program was given them."""
        env = dict(self.env)
        env.pop("QT_LOGGING_RULES", None)
        return Image(subprocess.run([TIME_BOX_REFERENCE, *args, text], env=env, check=True,
                                    capture_output=True, timeout=60).stdout)

    def _app_accessible(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == self.app.pid:
                    return app
            except Exception:
                continue
        return None

    def control(self, name):
        """The accessible object of a control, by its name in the code (Text1, Command2, ...)."""
        if self._accessible is None:
            self._accessible = wait_until(self._app_accessible, timeout=15, what="AT-SPI")
        app = self._accessible
        app.clear_cache()
        role = getattr(pyatspi, ROLES.get(name, "ROLE_TEXT"))

        def find(acc):
            for i in range(acc.childCount):
                child = acc.getChildAtIndex(i)
                if child.name == NAMES[name] and child.getRole() == role:
                    return child
                found = find(child)
                if found:
                    return found
            return None

        found = find(app)
        if found is None:
            raise AssertionError(f"no accessible {name}")
        return found

    def text(self, name):
        acc = self.control(name)
        return acc.queryText().getText(0, -1)

    def state(self, name):
        """(enabled, showing, focused) of a control."""
        s = self.control(name).getState()
        return (s.contains(pyatspi.STATE_ENABLED), s.contains(pyatspi.STATE_SHOWING),
                s.contains(pyatspi.STATE_FOCUSED))


class RecordingService:
    """A stand-in of the tests' for a desktop service (`script`, in this folder), started on the
    test's D-Bus session: it writes each thing it records as a JSON line into a file of its own,
    and says "ready" once it serves."""

    def __init__(self, script, *args):
        handle, self.path = tempfile.mkstemp(prefix=f"tokei-{script[:-3]}-")
        os.close(handle)
        self.proc = subprocess.Popen(
            [sys.executable, os.path.join(os.path.dirname(__file__), script), self.path, *args],
            stdout=subprocess.PIPE, text=True)
        if self.proc.stdout.readline().strip() != "ready":
            raise RuntimeError(f"the stand-in {script} did not start")

    def records(self):
        try:
            with open(self.path) as f:
                return [json.loads(line) for line in f]
        except FileNotFoundError:
            return []

    def stop(self):
        self.proc.send_signal(signal.SIGTERM)
        self.proc.wait()
        if os.path.exists(self.path):
            os.remove(self.path)


def stop_accessibility_bus(bus):
    bus.terminate()
    bus.wait()
    shutil.rmtree(os.environ["XDG_RUNTIME_DIR"], ignore_errors=True)


def wait_activated(s, hms):
    """Waits for the window of a session started at `hms` to be activated: its time box shows
    that time (any time, on a clock that runs fast), or, with no assistive technology to read the
    box, its first frame is drawn."""
    if not s.accessible:
        wait_until(lambda: s.traced("first-frame"), what="the first frame")
    elif s.speed:
        wait_until(lambda: s.text("Text1") not in ("", "Text1"), what="activation")
    else:
        h, m, sec = map(int, hms.split(":"))
        wait_until(lambda: s.text("Text1") == f"{h}:{m:02d}:{sec:02d}", what="activation")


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


class WindowTest(unittest.TestCase):
    """A test of the real window: each class has an accessibility bus of its own, each session
    opened through it is ended at the end of the test (or of its `with` block) and must end
    cleanly, and a failure leaves what the program said and a screenshot."""
    session_class = Session

    @classmethod
    def setUpClass(cls):
        bus = start_accessibility_bus()
        cls.addClassCleanup(stop_accessibility_bus, bus)

    def session(self, **kwargs):
        """A session started now, ended when the test ends."""
        s = self.session_class(**kwargs)
        self.addCleanup(self.assertEndsCleanly, s)
        s.start()
        self.addCleanup(self.keep_evidence, s)  # runs first, while the program still runs
        return s

    def started(self, hms="03:10:24", **kwargs):
        """A session whose clock starts at `hms` on DAY, once the window is activated: its time
        box shows that time (or, with no assistive technology to read it, its first frame is
        drawn)."""
        s = self.session(start=f"{DAY} {hms}", **kwargs)
        wait_activated(s, hms)
        return s

    @contextlib.contextmanager
    def running(self, hms="03:10:24", **kwargs):
        """A session for a part of a test (a subtest's own program): started and activated as
        `started`, ended when the block ends, and then it must end cleanly."""
        s = self.session_class(start=f"{DAY} {hms}", **kwargs)
        try:
            s.start()
            wait_activated(s, hms)
            yield s
        except BaseException:
            self.show_evidence(s)
            raise
        finally:
            self.assertEndsCleanly(s)

    def failed(self):
        """Whether this test (or one of its subtests) has failed so far."""
        result = getattr(self._outcome, "result", None)
        if result is None:
            return False
        return any(test is self or getattr(test, "test_case", None) is self
                   for test, _ in result.failures + result.errors)

    def keep_evidence(self, s):
        """After a failure: what the program said, in the test's output, and a screenshot of
        its display in the build's e2e-failures folder, named there."""
        if self.failed():
            self.show_evidence(s)

    def show_evidence(self, s):
        if s.app is None:
            return
        print(f"\n--- {self.id()}: the program said:\n{s.log()[-4000:]}", flush=True)
        folder = os.environ.get("TOKEI_FAILURE_DIR")
        if folder:
            os.makedirs(folder, exist_ok=True)
            path = os.path.join(folder, self.id() + ".png")
            subprocess.run(["import", "-window", "root", path], env=s.x_env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            print(f"--- {self.id()}: the screen at the failure: {path}", flush=True)

    def assertEndsCleanly(self, s, sig=signal.SIGTERM):
        status = s.stop(sig)
        self.assertEqual(status, 0, "exit status; the program said:\n" +
                         getattr(s, "final_log", "")[-4000:])
        self.assertEqual(getattr(s, "stale_files", []), [], "files left behind")

    def step(self, s, hms, box="Text1", shows=None):
        """Moves the clock to `hms` and waits for the box to show what the tick writes."""
        s.set_time(f"{DAY} {hms}")
        if shows is not None:
            wait_until(lambda: s.text(box) == shows, what=f"{box} to show {shows!r}")

    def settled(self, s, check, what):
        """A grab of the window once `check` holds for it."""
        return wait_until(lambda: (lambda img: img if check(img) else None)(s.grab()),
                          what=what)

    def count_to_zero(self, s, left, first):
        """Steps the clock a second at a time from `first` ('YYYY-MM-DD hh:mm:ss'), each once the
        countdown has shown the second before, until it shows 0."""
        self.count_through(s, [str(value) for value in range(left - 1, -1, -1)], first)

    def count_through(self, s, shown, first):
        """Steps the clock a second at a time from `first`, waiting each second for the countdown
        to show the next text of `shown`."""
        stamp = time.mktime(time.strptime(first, "%Y-%m-%d %H:%M:%S"))
        for value in shown:
            s.set_time(time.strftime("%Y-%m-%d %H:%M:%S", time.localtime(stamp)))
            wait_until(lambda: s.text("Text3") == value, what=f"Text3 to show {value}")
            stamp += 1

    def assertMode(self, s, states):
        for name, (enabled, showing) in states.items():
            got = s.state(name)[:2]
            self.assertEqual(got, (enabled, showing), f"{name}: (enabled, showing)")

    def assertEachSecondDrawn(self, s, hour, minute, seconds):
        """Steps the clock through `seconds` (the first being the time it started at) and waits,
        each second, for the screen alone to show it: the time box holding the time as the line
        edit draws it, and from the first tick on the second hand where it belongs (the first
        frame is the face without hands). For a program run without assistive technology, which
        nothing but the screen can be read from."""
        for sec in seconds:
            if sec != seconds[0]:
                s.set_time(f"{DAY} {hour:02d}:{minute:02d}:{sec:02d}")
            text = f"{hour}:{minute:02d}:{sec:02d}"
            box = s.time_box_reference(text).data
            hands = [sec * 6] if sec != seconds[0] else []
            self.settled(s, lambda img: img.region(TEXT1) == box and img.shows_hands(223, hands),
                         f"the time box to show {text} and the second hand at {hands}")

    def assertHands(self, image, radius, angles):
        self.assertTrue(image.shows_hands(radius, angles),
                        f"hands crossing radius {radius}: {image.hands_at(radius)}, not {angles}")
