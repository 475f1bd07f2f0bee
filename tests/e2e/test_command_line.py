"""The program started from a terminal or a script: --help and --version answer without a
display, a mistake on the command line and a display that cannot be opened are each told in one
line with a non-zero status, never an abort, and Qt's own options still reach Qt."""

import os
import re
import signal
import subprocess
import tempfile
import unittest

from harness import BINARY, WindowTest, XServer, end_process, wait_until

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
                                   (["5"], "unexpected argument '5'"),
                                   (["-reverse=1"], "unknown option '-reverse=1'"),
                                   (["-platform"], "option '-platform' needs a value")):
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

    def test_qt_options_reach_qt_and_the_window_opens(self):
        # A session manager's restart command and a window name; -reverse lays the window out
        # right to left, which Qt alone can do.
        s = self.session(args=["-session", "1234abcd", "--name", "tokei", "-reverse"])
        wait_until(lambda: s.text("Text1") not in ("", "Text1"), what="activation")
        self.assertEqual(s.stop(signal.SIGTERM), 0, s.log())


if __name__ == "__main__":
    unittest.main()
