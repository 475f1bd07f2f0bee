"""A screen reader listening to the test's display: Orca, speaking through speech-dispatcher and
espeak-ng into no sound device, with what it says read from its debug file (its "SPEECH OUTPUT"
lines), as a blind user would hear it. Accessibility is switched on in the test's D-Bus session
as a desktop does, and a notification service shows the desktop's notifications to it."""

import glob
import os
import pty
import re
import shutil
import signal
import subprocess
import tempfile
import threading

from accessibility import set_accessibility
from processes import end_process, wait_until

# SPEECH OUTPUT: 'what was said'{voice} (or [{voice}])
SPOKEN = re.compile(r"SPEECH OUTPUT: '(.*?)' ?[\[{]")


class ScreenReader:
    def start(self, display):
        self.dir = tempfile.mkdtemp(prefix="tokei-orca-")
        home = os.path.join(self.dir, "home")
        config = os.path.join(self.dir, "config")
        runtime = os.path.join(self.dir, "run")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        os.makedirs(home)
        os.makedirs(runtime, mode=0o700)
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write('DefaultModule espeak-ng\nAudioOutputMethod "libao"\n')
        # Its own runtime folder, where the speech server it starts keeps its socket and pid.
        self.env = dict(os.environ, DISPLAY=display, HOME=home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(self.dir, "data"), XDG_RUNTIME_DIR=runtime)
        self.env.pop("WAYLAND_DISPLAY", None)
        set_accessibility(True)
        # Orca writes its debug file through a buffer that a file fills only now and then, and
        # a terminal a line at a time: the file is a terminal, read here as Orca writes it.
        self.lines = []
        self.lock = threading.Lock()
        # The terminal stays open here too, so that it is there before Orca opens it and after.
        master, self.terminal = pty.openpty()
        self.reading = threading.Thread(target=self.read, args=(master,), daemon=True)
        self.reading.start()
        self.procs = [subprocess.Popen(["/usr/lib/notification-daemon/notification-daemon"],
                                       env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)]
        self.procs.append(subprocess.Popen(
            ["orca", "--replace", f"--debug-file={os.ttyname(self.terminal)}"], env=self.env,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        wait_until(lambda: self.said(), timeout=60, what="the screen reader to speak")

    def read(self, master):
        pending = b""
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:
                break
            if not chunk:
                break
            pending += chunk
            *complete, pending = pending.split(b"\n")
            with self.lock:
                self.lines.extend(line.decode("utf-8", "replace") for line in complete)
        os.close(master)

    def said(self, since=0):
        """What it has said, in order, from the `since`th utterance on."""
        with self.lock:
            lines = list(self.lines)
        return [m.group(1) for line in lines for m in [SPOKEN.search(line)] if m][since:]

    def mark(self):
        """A place in what it has said, for said(since=...)."""
        return len(self.said())

    def stop(self):
        for p in reversed(self.procs):
            end_process(p, timeout=5)
        os.close(self.terminal)  # the reading ends
        self.reading.join(timeout=5)
        # The speech server started itself for Orca, and stays until told.
        for pidfile in glob.glob(os.path.join(self.dir, "run", "**", "*.pid"), recursive=True):
            try:
                with open(pidfile) as f:
                    os.kill(int(f.read().strip()), signal.SIGTERM)
            except (OSError, ValueError):
                pass
        set_accessibility(False)
        shutil.rmtree(self.dir, ignore_errors=True)
