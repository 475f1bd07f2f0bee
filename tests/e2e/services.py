"""The tests' stand-in desktop services, as a test starts and reads them."""

import json
import os
import signal
import subprocess
import sys
import tempfile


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
