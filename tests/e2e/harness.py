"""What every real-window test builds on: WindowTest, the fixture of a test of the real program,
and the names the tests use, gathered from the modules that hold them by concern:

  program.py         what the tests know of the program (its binary, names, controls, modes)
  session.py         the program on an X server of its own, its clock under the test's control
  picture.py         a picture of the window, read pixel by pixel
  xserver.py         the X server of a test's own, and Xlib
  accessibility.py   the accessibility bus, and assistive technology switched on or off
  services.py        the stand-in desktop services as a test starts and reads them
  processes.py       waiting for a condition, ending a process, replacing a file whole
"""

import contextlib
import os
import signal
import subprocess
import time
import unittest

from accessibility import start_accessibility_bus, stop_accessibility_bus
from processes import end_process, wait_until
from program import (APP_ID, BINARY, CLOCK, COMMAND1, COMMAND2, COUNTDOWN, DAY, LABEL1, SANITIZED,
                     TEXT1, TEXT2, TEXT3)
from services import RecordingService
from session import Session
from xserver import RegionWatch, XServer

# What the tests take from here: WindowTest, and the names they use from the modules that hold
# them.
__all__ = ["WindowTest", "end_process", "wait_until", "RecordingService", "Session", "RegionWatch",
           "XServer", "APP_ID", "BINARY", "CLOCK", "COMMAND1", "COMMAND2", "COUNTDOWN", "DAY",
           "LABEL1", "SANITIZED", "TEXT1", "TEXT2", "TEXT3"]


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
