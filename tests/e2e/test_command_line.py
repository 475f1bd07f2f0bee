"""The program started from a terminal or a script: --help and --version answer without a
display, a mistake on the command line and a display that cannot be opened are each told in one
line with a non-zero status, never an abort, and Qt's own options still reach Qt."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from gi.repository import GLib
from harness import BINARY, COUNTDOWN, DAY, WindowTest, XServer, end_process, wait_until

SOURCE = os.path.join(os.path.dirname(__file__), "..", "..")


def project_version():
    with open(os.path.join(SOURCE, "CMakeLists.txt"), encoding="utf-8") as f:
        return re.search(r"project\(tokei_timer VERSION ([0-9.]+)", f.read()).group(1)


def run(args, **env):
    """The program run to its end with `env` over an environment that has no display."""
    environment = {k: v for k, v in os.environ.items()
                   if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    environment.update(env)
    return subprocess.run([BINARY, *args], env=environment, capture_output=True, text=True,
                          timeout=60)


def desktop_actions(path):
    """The desktop entry's actions, in the order its Actions key lists them: (name, Japanese
    name, command line) each."""
    entry = GLib.KeyFile()
    entry.load_from_file(path, GLib.KeyFileFlags.KEEP_TRANSLATIONS)
    return [(entry.get_string(f"Desktop Action {action}", "Name"),
             entry.get_locale_string(f"Desktop Action {action}", "Name", "ja"),
             entry.get_string(f"Desktop Action {action}", "Exec"))
            for action in entry.get_string_list("Desktop Entry", "Actions")]


def cookie_entry():
    """An X authority file's entry: a cookie the server admits its holders by."""
    def counted(data):
        return len(data).to_bytes(2, "big") + data
    return ((256).to_bytes(2, "big") + counted(b"localhost") + counted(b"0") +
            counted(b"MIT-MAGIC-COOKIE-1") + counted(os.urandom(16)))


class CommandLine(WindowTest):
    def assertOneLine(self, result, status, says):
        self.assertEqual(result.returncode, status, result.stderr)
        self.assertEqual(result.stdout, "")
        lines = result.stderr.splitlines()
        self.assertEqual(len(lines), 1, result.stderr)
        self.assertRegex(lines[0], r"^tokei-timer: " + says)

    def test_help_and_version_answer_without_a_display(self):
        for args in (["--help"], ["-h"], ["--help", "-platform", "xcb"]):
            with self.subTest(args=args):
                result = run(args)
                self.assertEqual(result.returncode, 0, result.stderr)
                self.assertEqual(result.stderr, "")
                self.assertTrue(result.stdout.startswith("Usage: tokei-timer"), result.stdout)
                self.assertIn("--version", result.stdout)
                self.assertIn("man tokei-timer", result.stdout)
        result = run(["--version"])
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        self.assertEqual(result.stdout, f"tokei-timer {project_version()}\n")

    def test_a_mistake_is_told_in_one_line_before_any_window(self):
        with tempfile.TemporaryDirectory() as runtime:
            with XServer() as x:
                for args, says in ((["--bogus"], "unknown option '--bogus'"),
                                   (["-x"], "unknown option '-x'"),
                                   (["-reverse=1"], "unknown option '-reverse=1'"),
                                   (["-platform"], "option '-platform' needs a value"),
                                   # Counts the entry would refuse, with what was wrong and the
                                   # forms a count is read in.
                                   (["500ms"], "'500ms' is no count: a unit of time the timer "
                                               "does not count in; a count is minutes"),
                                   (["1:75"], "'1:75' is no count: only part of it"),
                                   (["--", "-5"], "'-5' is no count: it gives no time to count"),
                                   (["3", "5"], "more than one count: '5'")):
                    with self.subTest(args=args):
                        # With a display it could open: the mistake still opens nothing.
                        self.assertOneLine(run(args, DISPLAY=x.display, XDG_RUNTIME_DIR=runtime),
                                           2, says)
                        # And without one, the mistake is what is told.
                        self.assertOneLine(run(args), 2, says)

    def test_no_display_is_told_in_one_line(self):
        # A display no server holds: one of the test's own, ended.
        with XServer() as x:
            gone = x.display
        with tempfile.TemporaryDirectory() as runtime:
            cases = [({}, "cannot open a display .DISPLAY is not set, WAYLAND_DISPLAY is not set"),
                     ({"DISPLAY": gone}, f"cannot open a display .DISPLAY={gone}"),
                     ({"DISPLAY": gone, "XDG_RUNTIME_DIR": runtime, "QT_QPA_PLATFORM": "xcb"},
                      "cannot open a display"),
                     ({"WAYLAND_DISPLAY": "tokei-none", "XDG_RUNTIME_DIR": runtime,
                       "QT_QPA_PLATFORM": "wayland"}, "cannot open a display")]
            for env, says in cases:
                with self.subTest(env=env):
                    result = run([], **env)
                    # Not killed by a signal (an abort would be -6), and nothing else said.
                    self.assertOneLine(result, 1, says)

    def test_a_platform_qt_cannot_start_is_told_in_qts_words(self):
        # The display opens; the platform asked for does not exist, or is not the display's.
        with XServer() as x, tempfile.TemporaryDirectory() as runtime:
            for platform, says in (
                    ("xcbb", 'Could not find the Qt platform plugin "xcbb"'),
                    ("wayland", "cannot open a display .DISPLAY=:[0-9]+, WAYLAND_DISPLAY is "
                                "not set, QT_QPA_PLATFORM=wayland.")):
                with self.subTest(platform=platform):
                    result = run([], DISPLAY=x.display, XDG_RUNTIME_DIR=runtime,
                                 QT_QPA_PLATFORM=platform)
                    self.assertOneLine(result, 1, says)

    def test_a_display_that_refuses_the_connection_is_told_in_one_line(self):
        # An X server that admits only holders of its cookie; the program has none.
        with tempfile.TemporaryDirectory() as tmp:
            auth = os.path.join(tmp, "auth")
            with open(auth, "wb") as f:
                f.write(cookie_entry())
            read_fd, write_fd = os.pipe()
            xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-auth", auth,
                                     "-nolisten", "tcp"], pass_fds=(write_fd,),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write_fd)
            with os.fdopen(read_fd) as r:
                display = ":" + r.readline().strip()
            try:
                result = run([], DISPLAY=display, XAUTHORITY=os.path.join(tmp, "none"),
                             XDG_RUNTIME_DIR=tmp)
                self.assertOneLine(result, 1, f"cannot open a display .DISPLAY={display}")
            finally:
                end_process(xvfb)

    def test_a_count_given_opens_the_window_counting_and_rings(self):
        # As if 「5秒」 were typed beside 「分」 and 「タイマー」 pressed: the same first figure,
        # one second a tick, three beeps at zero.
        s = self.session(start=f"{DAY} 11:00:00", args=["-name", "tokei", "5秒"])
        wait_until(lambda: s.state("Text3")[1], what="the countdown")
        self.assertEqual(s.text("Text3"), "5")
        self.assertEqual(s.text("Text2"), "5秒")
        self.assertMode(s, COUNTDOWN)
        self.count_to_zero(s, 5, f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() >= 3, what="three beeps")
        self.assertEqual(s.beeps(), 3, s.log())

    def test_a_count_after_the_end_of_options(self):
        s = self.session(start=f"{DAY} 11:00:00", args=["--", "1分半"])
        wait_until(lambda: s.state("Text3")[1], what="the countdown")
        self.assertEqual(s.text("Text3"), "90")

    def test_the_desktop_entrys_actions_start_the_counts_they_name(self):
        entry = os.path.join(SOURCE, "data", "net.tokeitimer.TokeiTimer.desktop")
        result = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((result.returncode, result.stdout), (0, ""), result.stdout)
        actions = desktop_actions(entry)
        self.assertEqual([ja for _, ja, _ in actions], ["3分タイマー", "5分タイマー", "10分タイマー"])
        for name, _, command in actions:
            with self.subTest(action=name):
                minutes = int(name.split("-")[0])
                program, *args = GLib.shell_parse_argv(command)[1]
                self.assertEqual(program, "tokei-timer")
                with self.running("11:00:00", args=args) as s:
                    wait_until(lambda: s.state("Text3")[1], what="the countdown")
                    self.assertEqual(s.text("Text3"), str(minutes * 60))

    def test_qt_options_reach_qt_and_the_window_opens(self):
        # A session manager's restart command and a window name; -reverse lays the window out
        # right to left, which Qt alone can do.
        s = self.session(args=["-session", "1234abcd", "--name", "tokei", "-reverse"])
        wait_until(lambda: s.text("Text1") not in ("", "Text1"), what="activation")
        self.assertEqual(s.stop(signal.SIGTERM), 0, s.log())


if __name__ == "__main__":
    unittest.main()
