"""A session: the program on an X server of its own (Xvfb, a free display number), under
libfaketime, read two ways, its pixels (grabbed with ImageMagick's import) and its controls
(through AT-SPI, as a screen reader does), and driven with xdotool.

Clock control:
  * stepped: the program's clock stands still at a time the test writes, and moves only when the
    test writes the next one (a libfaketime time-stamp file; timers keep the real pace). A step is
    time passing: the boot-time clock, which runs on through a sleep of the machine, moves with it
    (a preload library of the tests', boot_clock.cpp), as it does when the machine sleeps;
    `set_clock` is the user setting the clock instead, which leaves the boot-time clock alone;
  * speed: the clock starts at a given time and runs `speed` times faster, timers included.
"""

import ctypes
import ctypes.util
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import pyatspi

from picture import Image
from processes import end_process, libfaketime, replace_file, wait_until
from program import (BINARY, BOOT_CLOCK, COMMAND2, NAMES, ROLES, TEXT2, TIME_BOX_REFERENCE, TITLE,
                     TRACE_RULES)
from xserver import XServer, reachable, xlib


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
