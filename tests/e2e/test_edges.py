"""The program on a system that treats it badly: started with its standard streams closed, asked
to end while its window's thread is blocked, laid out right to left, and on a screen too small
for its window or one that shrinks under it."""

import os
import signal
import subprocess
import time
import unittest

from harness import BINARY, DAY, TEXT1, Session, WindowTest, end_process, wait_until
from sound import SilentServer
from window_manager import Openbox


def cpu_seconds(pid):
    """The user and system time a process has used."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def blocked(pid):
    """Whether the process's main thread waits with no time limit (poll or ppoll), or in a write:
    the event loop, whose timers run, always waits with one."""
    with open(f"/proc/{pid}/syscall") as f:
        fields = f.read().split()
    if not fields or not fields[0].isdigit():
        return False  # running
    number, args = int(fields[0]), fields[1:]
    if number == 7:  # poll(fds, count, timeout): -1, as the kernel shows it (32 or 64 bits)
        return int(args[2], 16) & 0xFFFFFFFF == 0xFFFFFFFF
    if number == 271:  # ppoll(fds, count, timeout, mask)
        return args[2] == "0x0"
    return number in (1, 20, 46)  # write, writev, sendmsg


class SilentBus(SilentServer):
    """A session bus that takes connections and never answers, as a hung one does."""

    def __enter__(self):
        super().__enter__()
        self.address = "unix:path=" + self.server[len("unix:"):]
        self.socket.setblocking(False)
        self.taken = []
        return self

    def connected(self):
        """Whether a client has connected (it then waits for an answer that never comes)."""
        try:
            self.taken.append(self.socket.accept()[0])
        except BlockingIOError:
            pass
        return bool(self.taken)

    def __exit__(self, *exc):
        for c in self.taken:
            c.close()
        super().__exit__(*exc)


class ClosedStreams(WindowTest):
    def test_started_with_its_standard_streams_closed_it_runs_and_ends_normally(self):
        # Something is said while the display opens: a Wayland display that is gone, tried
        # first, before the X display; no runtime folder (as under su or cron).
        said = {"XDG_SESSION_TYPE": "wayland", "WAYLAND_DISPLAY": "tokei-gone",
                "QT_QPA_PLATFORM": None, "XDG_RUNTIME_DIR": None}
        for closed in ((2,), (0, 1, 2)):
            with self.subTest(closed=closed):
                # On the system's clock: the clock library, loaded first, would take the
                # closed numbers itself.
                s = self.session(accessible=False, closed=closed, extra_env=said,
                                 fake_clock=False)
                # The window is up (found on the screen, not through what it says) and runs; it
                # neither spins nor grows.
                self.settled(s, lambda img: img.hands_at(223), "the hands")
                rss, cpu = s.rss_kib(), cpu_seconds(s.app.pid)
                time.sleep(2)
                self.assertLess(s.rss_kib() - rss, 4096, "KiB grown in 2 s")
                self.assertLess(cpu_seconds(s.app.pid) - cpu, 1.0, "CPU seconds used in 2 s")
                self.assertEqual(s.stop(), 0)


class EndingWhileBlocked(WindowTest):
    def assertEndsPromptly(self, proc, sig=signal.SIGTERM):
        asked = time.monotonic()
        proc.send_signal(sig)
        try:
            status = proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.fail("still running 20 s after it was asked to end")
        self.assertLess(time.monotonic() - asked, 5, "seconds taken to end")
        self.assertEqual(status, 0)

    def test_a_session_bus_that_never_answers_holds_nothing_up(self):
        # At start-up, before its window shows, the program asks the session bus and waits for
        # it a moment; a signal then is taken up as at any time.
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            with self.subTest(signal=sig.name), SilentBus() as bus:
                s = Session()
                s.start_xvfb()
                self.addCleanup(s.stop)
                env = s.program_env()
                env.update({"DBUS_SESSION_BUS_ADDRESS": bus.address, "XDG_RUNTIME_DIR": s.tmp,
                            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
                proc = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
                self.addCleanup(end_process, proc, signal.SIGKILL)
                wait_until(bus.connected, timeout=30, what="the program on the bus")
                self.assertIsNone(proc.poll())
                self.assertEndsPromptly(proc, sig)

    def test_on_a_session_bus_that_never_answers_the_clock_runs_and_a_count_rings(self):
        # Without waiting on the bus: the window appears, a count given on the command line
        # rings, and the program ends as usual.
        for way in ("SIGTERM", "closing the window"):
            with self.subTest(way=way), SilentBus() as bus:
                with Session(start=f"{DAY} 11:00:00", accessible=False, args=["3秒"],
                             extra_env={"DBUS_SESSION_BUS_ADDRESS": bus.address}) as s:
                    wait_until(lambda: s.traced("first-frame"), what="the first frame")
                    s.set_time(f"{DAY} 11:00:04")
                    wait_until(lambda: s.beeps() == 3, what="three beeps")
                    self.assertEqual(s.traced("session bus: no answer"), 1, s.log())
                    if way == "SIGTERM":
                        status = s.stop(signal.SIGTERM)
                    else:
                        s.close_window()
                        s.app.wait(timeout=10)
                        status = s.stop()
                    self.assertEqual(status, 0, s.log())

    def test_a_stalled_x_server_holds_nothing_up(self):
        # A display that stops reading (a stalled remote link): the program fills its
        # connection and waits on it.
        # Ended at once, it leaves the clock library's files behind: no session of the
        # fixture's, which would count them against it.
        with Session(start=f"{DAY} 05:00:00", accessible=False) as s:
            wait_until(lambda: s.traced("first-frame"), what="the first frame")
            s.xvfb.send_signal(signal.SIGSTOP)
            second = 0

            def drawing_blocks():
                nonlocal second
                second = (second + 1) % 60
                s.set_time(f"{DAY} 05:01:{second:02d}")
                return blocked(s.app.pid)

            try:
                wait_until(drawing_blocks, timeout=60, interval=0.7, what="drawing to block")
                self.assertEndsPromptly(s.app)
            finally:
                s.xvfb.send_signal(signal.SIGCONT)  # before the session ends its server


class Placement(WindowTest):
    def frame(self, s, wm):
        """The frame's place and size on the screen: x, y, width, height."""
        left, right, top, bottom = wait_until(lambda: wm.frame_extents(s.window),
                                              what="the frame")
        x, y, width, height = s.absolute_geometry()
        return (x - left, y - top, width + left + right, height + top + bottom)

    # (screen, scale, where the frame's top-left stands: "centred" or 0 along each axis)
    TOO_LARGE = [
        ("1920x1080", "2", ("centred", 0)),      # 1584 x 1146: too tall
        ("1024x1280", "1.5", (0, "centred")),    # 1188 x 860: too wide
        ("1280x1024", "3", (0, 0)),              # 2376 x 1719: both
    ]

    def test_a_window_larger_than_the_screen_has_its_title_bar_on_it(self):
        for screen, scale, want in self.TOO_LARGE:
            with self.subTest(screen=screen, scale=scale):
                wm = Openbox()
                s = self.started("03:10:24", services=[wm], accessible=False,
                                 screen=screen, extra_env={"QT_SCALE_FACTOR": scale})
                x, y, width, height = self.frame(s, wm)
                sizes = [int(v) for v in screen.split("x")]
                for got, wanted, length, room in zip((x, y), want, (width, height), sizes):
                    if wanted == "centred":
                        self.assertLessEqual(abs(2 * got + length - room), 2,
                                             f"frame {x, y, width, height} on {screen}")
                    else:  # on the screen, to the device pixel a logical one falls on
                        self.assertTrue(0 <= got - wanted <= 2,
                                        f"frame {x, y, width, height} on {screen}")
                s.stop()

    def test_a_screen_that_shrinks_under_the_window_leaves_it_reachable(self):
        # The screen becomes 640 x 480 (a monitor of that size put in its place, as a change of
        # resolution or a smaller monitor does).
        wm = Openbox()
        s = self.started("03:10:24", services=[wm], accessible=False)
        x, y, width, height = self.frame(s, wm)
        self.assertEqual((2 * x + width, 2 * y + height), (1280, 1024), "centred at first")
        subprocess.run(["xrandr", "--setmonitor", "tokei-small", "640/169x480/127+0+0", "screen"],
                       env=s.x_env, check=True, capture_output=True)
        wait_until(lambda: self.frame(s, wm)[:2] == (0, 0), what="the frame at the top left")
        # And it still works: the clock moves on.
        s.set_time(f"{DAY} 03:10:25")
        self.settled(s, lambda img: img.shows_hands(223, [150]), "the second hand at 25")


class RightToLeft(WindowTest):
    def test_the_time_box_draws_its_time_where_the_line_edit_does(self):
        # Qt's -reverse lays the window out right to left; the time reads left to right still.
        s = self.started("07:20:04", accessible=False, args=["-reverse"])
        for sec in (4, 5):
            if sec == 5:
                s.set_time(f"{DAY} 07:20:05")
            box = s.time_box_reference(f"7:20:{sec:02d}", args=["-reverse"]).data
            self.settled(s, lambda img: img.region(TEXT1) == box,
                         f"the time box to show 7:20:{sec:02d} as the line edit draws it")


if __name__ == "__main__":
    unittest.main()
