"""A window manager on a test's display, as desktops have: openbox, which frames windows and
places them where they ask to be, by their frame."""

import subprocess

from processes import end_process, wait_until


class Openbox:
    def start(self, display):
        self.env = {"DISPLAY": display, "PATH": "/usr/bin:/bin"}
        self.proc = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: self.proc.poll() is not None or "_NET_REQUEST_FRAME_EXTENTS" in
                   self.root_property("_NET_SUPPORTED"), timeout=20, what="openbox")
        if self.proc.poll() is not None:
            raise RuntimeError("openbox ended")
        # It says what it supports before its start-up is over, and a window shown during the
        # rest of it is never framed. It is ready, as a desktop's window manager is long before
        # a program starts, once it frames a window shown to it: a probe, shown anew until one
        # is framed.
        wait_until(self.frames_a_probe, timeout=30, interval=0, what="openbox framing windows")

    def frames_a_probe(self):
        probe = subprocess.Popen(["xlogo", "-name", "tokei-probe"], env=self.env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            try:
                return wait_until(self.probe_framed, timeout=2, what="the probe framed")
            except AssertionError:
                return False
        finally:
            end_process(probe)

    def root_property(self, name):
        return subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True,
                              text=True).stdout

    def probe_framed(self):
        found = subprocess.run(["xdotool", "search", "--classname", "^tokei-probe$"], env=self.env,
                               capture_output=True, text=True).stdout.split()
        return any(self.frame_extents(w) for w in found)

    def frame_extents(self, window):
        """The frame around a window: left, right, top, bottom."""
        out = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=self.env,
                             capture_output=True, text=True).stdout
        if "=" not in out:
            return None
        return tuple(int(v) for v in out.split("=", 1)[1].split(","))

    def stop(self):
        end_process(self.proc)
