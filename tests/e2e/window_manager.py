"""A window manager on a test's display, as desktops have: openbox, which frames windows and
places them where they ask to be, by their frame."""

import subprocess

from harness import end_process, wait_until


class Openbox:
    def start(self, display):
        self.env = {"DISPLAY": display, "PATH": "/usr/bin:/bin"}
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.proc.poll() is not None or "window id" in self.root_property(
            "_NET_SUPPORTING_WM_CHECK"), timeout=20, what="openbox")
        if self.proc.poll() is not None:
            raise RuntimeError("openbox ended")

    def root_property(self, name):
        return subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True,
                              text=True).stdout

    def frame_extents(self, window):
        """The frame around a window: left, right, top, bottom."""
        out = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=self.env,
                             capture_output=True, text=True).stdout
        if "=" not in out:
            return None
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def stop(self):
        end_process(self.proc)
