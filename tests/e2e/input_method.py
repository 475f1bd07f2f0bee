"""A real Japanese input method for a test's display: fcitx5 with mozc, configured in a home
folder of its own, with mozc as the second input method (ctrl+space switches to it, in hiragana
mode). Programs reach it through the test's D-Bus session (QT_IM_MODULE=fcitx).

mozc's conversion server refuses to run as root: run such tests as an ordinary user
(as_user.sh does when ctest runs as root)."""

import os
import shutil
import signal
import subprocess
import tempfile

from processes import end_process, wait_until

PROFILE = """[Groups/0]
Name=Default
Default Layout=us
DefaultIM=mozc

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=mozc
Layout=

[GroupOrder]
0=Default
"""


def bus_has(name):
    r = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                        "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                        f"string:{name}"], capture_output=True, text=True)
    return r.returncode == 0 and "boolean true" in r.stdout


class Fcitx:
    ENV = {"QT_IM_MODULE": "fcitx"}  # what a program needs to use it

    def start(self, display):
        if os.geteuid() == 0:
            raise RuntimeError("mozc does not run as root: run this test as another user")
        if bus_has("org.fcitx.Fcitx5"):
            raise RuntimeError("an input method already runs on this D-Bus session")
        self.home = tempfile.mkdtemp(prefix="tokei-fcitx-")
        os.makedirs(os.path.join(self.home, ".config", "fcitx5"))
        with open(os.path.join(self.home, ".config", "fcitx5", "profile"), "w") as f:
            f.write(PROFILE)
        env = dict(os.environ, HOME=self.home, DISPLAY=display,
                   XDG_CONFIG_HOME=os.path.join(self.home, ".config"),
                   XDG_DATA_HOME=os.path.join(self.home, ".local", "share"))
        env.pop("WAYLAND_DISPLAY", None)
        self.log_path = os.path.join(self.home, "fcitx5.log")
        self.log = open(self.log_path, "wb")
        self.proc = subprocess.Popen(["fcitx5", "--disable=wayland,waylandim"], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        # Only once fcitx5 owns its name may anything ask it (fcitx5-remote would otherwise start
        # a second one).
        wait_until(lambda: bus_has("org.fcitx.Fcitx5") or self.proc.poll() is not None,
                   timeout=20, what="fcitx5 on the bus")
        if self.proc.poll() is not None:
            raise RuntimeError("fcitx5 ended:\n" + open(self.log_path, errors="replace").read())
        self.env = env

    def state(self):
        """fcitx5's state for the focused input context: "0" when there is none (fcitx5 5.1
        makes a widget's context a moment after the widget takes focus, and a key meant for
        the input method before then is lost), "1" the plain keyboard, "2" the input method."""
        r = subprocess.run(["fcitx5-remote"], env=self.env, capture_output=True, text=True)
        return r.stdout.strip()

    def ready(self):
        """Whether the focused widget has its input context, so that keys reach fcitx5."""
        return self.state() in ("1", "2")

    def active(self):
        """Whether the input method (not the plain keyboard) is on for the focused window."""
        return self.state() == "2"

    def stop(self):
        end_process(self.proc)
        self.log.close()
        # mozc's server outlives fcitx5: end the one that served this home.
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open(f"/proc/{pid}/environ", "rb") as f:
                    environ = f.read().split(b"\0")
                with open(f"/proc/{pid}/comm") as f:
                    name = f.read().strip()
            except OSError:
                continue
            if name.startswith("mozc") and f"HOME={self.home}".encode() in environ:
                os.kill(int(pid), signal.SIGTERM)
        shutil.rmtree(self.home, ignore_errors=True)
