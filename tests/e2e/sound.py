"""Private sound servers (PulseAudio, or PipeWire with its PulseAudio server) with a null sink,
and a recorder of what is played into it."""

import os
import shutil
import socket
import subprocess
import tempfile
import wave

from processes import end_process, wait_until

RATE = 44100


class PulseServer:
    """A private PulseAudio server."""

    def __init__(self):
        self.dir = tempfile.mkdtemp(prefix="tokei-pulse-")
        self.socket = os.path.join(self.dir, "native")
        self.server = f"unix:{self.socket}"
        self.procs = []

    def __enter__(self):
        self.env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                        XDG_CONFIG_HOME=os.path.join(self.dir, "config"))
        self.start_daemon()
        self.keep_sink_awake()
        return self

    def restart(self):
        """Ends the server and starts another on the same socket, as after a crash or an
        update: connections to the old one break."""
        end_process(self.daemon, timeout=5)
        wait_until(lambda: not os.path.exists(self.socket), what="the old server gone")
        self.start_daemon()

    def start_daemon(self):
        self.daemon = subprocess.Popen(
            ["pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
             "--use-pid-file=no", "--log-target=stderr",
             "-L", "module-null-sink sink_name=tokei_null",
             "-L", f"module-native-protocol-unix socket={self.socket} auth-anonymous=1"],
            env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.daemon)
        wait_until(lambda: os.path.exists(self.socket), what="the sound server")

    def keep_sink_awake(self):
        # An idle null sink records nothing: keep a silent stream playing into it.
        self.zeros = open("/dev/zero", "rb")
        self.spawn(["pacat", "--playback", "--device=tokei_null", "--format=s16le",
                    f"--rate={RATE}", "--channels=2"], stdin=self.zeros)

    def spawn(self, argv, **kwargs):
        p = subprocess.Popen(argv, env=dict(self.env, PULSE_SERVER=self.server),
                             stdout=kwargs.pop("stdout", subprocess.DEVNULL),
                             stderr=subprocess.DEVNULL, **kwargs)
        self.procs.append(p)
        return p

    def record(self, path):
        """Starts recording the sink into a raw file (s16le, mono); returns the recorder."""
        return self.spawn(["parecord", "--latency-msec=20", "--device=tokei_null.monitor",
                           "--raw", "--format=s16le", f"--rate={RATE}", "--channels=1", path])

    def __exit__(self, *exc):
        for p in reversed(self.procs):
            end_process(p, timeout=5)
        if hasattr(self, "zeros"):
            self.zeros.close()
        shutil.rmtree(self.dir, ignore_errors=True)


class PipeWireServer(PulseServer):
    """A private PipeWire with its session manager and its PulseAudio server, as today's
    desktops run them, with a null sink made through the PulseAudio interface."""

    def __init__(self):
        self.procs = []
        self.dir = tempfile.mkdtemp(prefix="tokei-pipewire-")
        os.chmod(self.dir, 0o700)
        self.socket = os.path.join(self.dir, "pulse", "native")
        self.server = f"unix:{self.socket}"

    def __enter__(self):
        self.env = dict(os.environ, HOME=self.dir, XDG_RUNTIME_DIR=self.dir,
                        XDG_CONFIG_HOME=os.path.join(self.dir, "config"),
                        XDG_STATE_HOME=os.path.join(self.dir, "state"))
        self.env.pop("PULSE_SERVER", None)
        for argv in (["pipewire"], ["wireplumber"], ["pipewire-pulse"]):
            self.procs.append(subprocess.Popen(argv, env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=subprocess.DEVNULL))
            if argv == ["pipewire"]:
                wait_until(lambda: os.path.exists(os.path.join(self.dir, "pipewire-0")),
                           what="pipewire")
        wait_until(lambda: os.path.exists(self.socket), what="pipewire-pulse")
        pactl = ["pactl", "--server", self.server]
        subprocess.run(pactl + ["load-module", "module-null-sink", "sink_name=tokei_null"],
                       env=self.env, check=True, stdout=subprocess.DEVNULL)
        wait_until(lambda: "tokei_null" in subprocess.run(
            pactl + ["list", "short", "sinks"], env=self.env, capture_output=True,
            text=True).stdout, what="the null sink")
        self.keep_sink_awake()
        return self


class SilentServer:
    """A sound server that takes connections and never answers, as one that is stopped or hung
    does: the socket listens and nothing ever reads from it or writes to it."""

    def __enter__(self):
        self.dir = tempfile.mkdtemp(prefix="tokei-silent-")
        path = os.path.join(self.dir, "native")
        self.server = f"unix:{path}"
        self.socket = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self.socket.bind(path)
        self.socket.listen(64)  # connections complete in the backlog, and wait there
        return self

    def __exit__(self, *exc):
        self.socket.close()
        shutil.rmtree(self.dir, ignore_errors=True)


def bursts(raw_path, wav_path, window_ms=10, threshold=0.02, min_gap_ms=30):
    """Counts the bursts of sound in a raw recording, after sox has made a WAV of it: runs of
    10 ms windows whose peak passes the threshold, apart by at least min_gap_ms of quiet.
    Returns (count, [(start_s, end_s), ...])."""
    subprocess.run(["sox", "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1",
                    raw_path, wav_path], check=True)
    with wave.open(wav_path) as w:
        frames = w.readframes(w.getnframes())
    samples = memoryview(frames).cast("h")
    per_window = RATE * window_ms // 1000
    loud = []
    for start in range(0, len(samples) - per_window + 1, per_window):
        peak = max(abs(v) for v in samples[start:start + per_window])
        loud.append(peak / 32768 > threshold)
    runs, begin, quiet = [], None, 0
    for i, on in enumerate(loud):
        if on:
            if begin is None:
                begin = i
            quiet = 0
            end = i
        elif begin is not None:
            quiet += 1
            if quiet * window_ms >= min_gap_ms:
                runs.append((begin * window_ms / 1000, (end + 1) * window_ms / 1000))
                begin = None
    if begin is not None:
        runs.append((begin * window_ms / 1000, (end + 1) * window_ms / 1000))
    return len(runs), runs
