"""`make bench`: what the program costs to start and to keep running, side by side with
`xclock -update 1`, on a real (virtual) X display. Prints one table; each figure is the median of
several runs.

    python3 bench/run_bench.py BUILD_DIR [--runs N] [--seconds S]
"""

import argparse
import ctypes
import ctypes.util
import glob
import json
import os
import statistics
import subprocess
import sys
import time

TITLE = "時計とタイマー"
NO_MITSHM = {"QT_XCB_NO_MITSHM": "1"}


class Display:
    """A private Xvfb, and a watcher for top-level windows being mapped on it."""

    def __init__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24",
                                      "-nolisten", "tcp"], pass_fds=(w,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.name = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        self.x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.x11.XPending.argtypes = [ctypes.c_void_p]
        self.x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self.dpy = self.x11.XOpenDisplay(self.name.encode())
        root = self.x11.XDefaultRootWindow(self.dpy)
        self.x11.XSelectInput(self.dpy, root, 1 << 19)  # SubstructureNotifyMask
        self.x11.XSync(self.dpy, 0)

    def drain(self):
        event = ctypes.create_string_buffer(192)
        while self.x11.XPending(self.dpy):
            self.x11.XNextEvent(self.dpy, event)

    def wait_mapped(self, timeout=10):
        """Seconds since the epoch when the next top-level window was mapped."""
        event = ctypes.create_string_buffer(192)
        end = time.time() + timeout
        while time.time() < end:
            if self.x11.XPending(self.dpy):
                self.x11.XNextEvent(self.dpy, event)
                if ctypes.c_int.from_buffer(event).value == 19:  # MapNotify
                    return time.time()
            else:
                time.sleep(0.0005)
        raise RuntimeError("no window was mapped")

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def tasks(pid):
    return glob.glob(f"/proc/{pid}/task/*")


def per_thread(pid, read):
    """A figure of each of the process's threads, by thread id."""
    values = {}
    for t in tasks(pid):
        try:
            values[t] = read(t)
        except (OSError, ValueError, IndexError):
            pass
    return values


def cpu_ns(pid):
    """CPU time of each of the process's threads, in nanoseconds."""
    def read(t):
        with open(f"{t}/schedstat") as f:
            return int(f.read().split()[0])
    return per_thread(pid, read)


def wakeups(pid):
    """Voluntary context switches of each thread: how often it went to sleep."""
    def read(t):
        with open(f"{t}/status") as f:
            return next(int(line.split()[1]) for line in f
                        if line.startswith("voluntary_ctxt_switches"))
    return per_thread(pid, read)


def growth(before, after):
    """How much the threads' figures grew; a thread that ended in between counts for what it
    did while it was seen, a new one for all it did."""
    return sum(max(0, value - before.get(t, 0)) for t, value in after.items())


def memory_kib(pid):
    """Peak and present resident memory, and the present one's parts: the program's own
    (anonymous) pages, pages of files (libraries, fonts, caches) and shared memory."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"):
                values[key] = int(rest.split()[0])
    return values


def per_minute(pid, seconds):
    c0, w0 = cpu_ns(pid), wakeups(pid)
    time.sleep(seconds)
    c1, w1 = cpu_ns(pid), wakeups(pid)
    return growth(c0, c1) / 1e6 * 60 / seconds, growth(w0, w1) * 60 / seconds


def xdotool(env, *args):
    return subprocess.run(["xdotool", *map(str, args)], env=env, check=True, capture_output=True,
                          text=True).stdout


def run_ours(binary, display, seconds):
    env = dict(display.env, TOKEI_TIMER_TRACE="1", XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR", "/tmp"))
    display.drain()
    start = time.time()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    mapped = display.wait_mapped() - start
    first_frame = None
    for line in proc.stderr:
        if line.startswith("first-frame "):
            first_frame = int(line.split()[1]) / 1e6 - start
            break
    os.set_blocking(proc.stderr.fileno(), False)
    time.sleep(12)  # settle: past start-up and the caret's first ten seconds
    clock_cpu, clock_wake = per_minute(proc.pid, seconds)
    memory = memory_kib(proc.pid)
    peak, steady = memory["VmHWM"], memory["VmRSS"]
    # A long countdown: type 100 minutes and press the timer button.
    window = xdotool(display.env, "search", "--name", f"^{TITLE}$").split()[0]
    xdotool(display.env, "mousemove", "--window", window, 732, 112, "click", "1")
    xdotool(display.env, "type", "--window", window, "100")
    xdotool(display.env, "mousemove", "--window", window, 704, 76, "click", "1")
    time.sleep(12)
    countdown_cpu, countdown_wake = per_minute(proc.pid, seconds)
    peak = max(peak, memory_kib(proc.pid)["VmHWM"])
    proc.terminate()
    proc.wait()
    return {"mapped": mapped, "first_frame": first_frame, "clock_cpu": clock_cpu,
            "clock_wake": clock_wake, "countdown_cpu": countdown_cpu,
            "countdown_wake": countdown_wake, "peak": peak, "steady": steady,
            "anon": memory["RssAnon"], "file": memory["RssFile"], "shmem": memory["RssShmem"]}


def run_other(argv, display, seconds, env=None):
    display.drain()
    start = time.time()
    proc = subprocess.Popen(argv, env=dict(display.env, **(env or {})), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    mapped = display.wait_mapped() - start
    time.sleep(2)
    cpu, wake = per_minute(proc.pid, seconds)
    memory = memory_kib(proc.pid)
    proc.terminate()
    proc.wait()
    return {"mapped": mapped, "clock_cpu": cpu, "clock_wake": wake, "peak": memory["VmHWM"],
            "steady": memory["VmRSS"], "anon": memory["RssAnon"], "file": memory["RssFile"],
            "shmem": memory["RssShmem"]}


def tick_costs(build):
    out = subprocess.run([os.path.join(build, "tick_bench"), "--benchmark_format=json",
                          "--benchmark_repetitions=5", "--benchmark_report_aggregates_only=true"],
                         env=dict(os.environ, QT_QPA_PLATFORM="offscreen"), check=True,
                         capture_output=True, text=True).stdout
    result = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("aggregate_name") == "median":
            result[b["run_name"]] = b
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=int(os.environ.get("BENCH_RUNS", 3)))
    parser.add_argument("--seconds", type=float, default=float(os.environ.get("BENCH_SECONDS", 20)))
    args = parser.parse_args()
    binary = os.path.join(args.build, "tokei-timer")

    ticks = tick_costs(args.build)
    # The floor that repaints what a clock tick of ours repaints: the time box's width, and as
    # many rows as make the same area.
    area = ticks["ClockTick"]["repainted_px"] + ticks["ClockTick"]["box_repainted_px"]
    repaint_floor = [os.path.join(args.build, "idle_window"), "225", str(max(1, round(area / 225)))]
    # And the least any visible change a second costs: a strip of 225 x 4 pixels.
    strip_floor = [os.path.join(args.build, "idle_window"), "225", "4"]
    display = Display()
    try:
        ours, theirs, idle, repainting, strip = [], [], [], [], []
        for i in range(args.runs):
            print(f"run {i + 1} of {args.runs} ({args.seconds:g} s per mode)...", file=sys.stderr)
            ours.append(run_ours(binary, display, args.seconds))
            theirs.append(run_other(["xclock", "-update", "1"], display, args.seconds))
            # The floors as the program runs itself on X11: without shared-memory images.
            idle.append(run_other([os.path.join(args.build, "idle_window")], display, args.seconds,
                                  NO_MITSHM))
            repainting.append(run_other(repaint_floor, display, args.seconds, NO_MITSHM))
            strip.append(run_other(strip_floor, display, args.seconds, NO_MITSHM))
    finally:
        display.close()

    def med(runs, key):
        return statistics.median(r[key] for r in runs)

    rows = []

    def row(what, value, unit, xclock=None, fmt="{:.1f}"):
        ratio = f"{value / xclock:.2f}" if xclock else "–"
        rows.append((what, fmt.format(value) + " " + unit,
                     fmt.format(xclock) + " " + unit if xclock is not None else "–", ratio))

    row("start-up to first frame with the dial drawn", med(ours, "first_frame") * 1000, "ms")
    row("start-up to window mapped", med(ours, "mapped") * 1000, "ms", med(theirs, "mapped") * 1000)
    row("CPU per minute, clock mode", med(ours, "clock_cpu"), "ms", med(theirs, "clock_cpu"))
    row("CPU per minute, countdown mode", med(ours, "countdown_cpu"), "ms")
    row("CPU per minute, empty Qt window with a 600 ms timer", med(idle, "clock_cpu"), "ms",
        med(theirs, "clock_cpu"))
    row("CPU per minute, the same repainting our clock's area each second",
        med(repainting, "clock_cpu"), "ms", med(theirs, "clock_cpu"))
    row("CPU per minute, the same repainting only 225 x 4 pixels each second",
        med(strip, "clock_cpu"), "ms", med(theirs, "clock_cpu"))
    row("wake-ups per minute, clock mode", med(ours, "clock_wake"), "", med(theirs, "clock_wake"),
        fmt="{:.0f}")
    row("wake-ups per minute, countdown mode", med(ours, "countdown_wake"), "", fmt="{:.0f}")
    row("wake-ups per minute, empty Qt window with a 600 ms timer", med(idle, "clock_wake"), "",
        med(theirs, "clock_wake"), fmt="{:.0f}")
    row("wake-ups per minute, the same repainting our clock's area", med(repainting, "clock_wake"),
        "", med(theirs, "clock_wake"), fmt="{:.0f}")
    row("peak resident memory", med(ours, "peak") / 1024, "MiB", med(theirs, "peak") / 1024)
    row("steady resident memory (clock mode)", med(ours, "steady") / 1024, "MiB",
        med(theirs, "steady") / 1024)
    for key, label in (("anon", "the program's own (RssAnon)"), ("file", "files and libraries (RssFile)"),
                       ("shmem", "shared memory (RssShmem)")):
        row(f"  of which {label}", med(ours, key) / 1024, "MiB", med(theirs, key) / 1024)
    row("steady resident memory, empty Qt window", med(idle, "steady") / 1024, "MiB",
        med(theirs, "steady") / 1024)
    for name, label in (("ClockTick", "clock tick"), ("CountdownTick", "countdown tick")):
        b = ticks[name]
        row(f"cost of one {label}, drawing and repaint included", b["cpu_time"] / 1000, "µs")
        row(f"area of the window repainted per {label}", b["repainted_px"], "px", fmt="{:.0f}")
        row(f"  in rectangles ({label})", b["repainted_rects"], "", fmt="{:.1f}")
        row(f"area of its text box repainted per {label}", b["box_repainted_px"], "px",
            fmt="{:.0f}")
        row(f"  the whole text box ({label})", b["text_box_px"], "px", fmt="{:.0f}")
        row(f"  bounding rectangles of its strokes ({label})", b["stroke_rects_px"], "px",
            fmt="{:.0f}")
        row(f"  repainted beyond strokes and text box ({label})", b["beyond_px"], "px",
            fmt="{:.1f}")
    rows.append(("whole window", "453816 px", "–", "–"))

    print(f"\n{args.runs} runs, {args.seconds:g} s per mode; medians. Ratio: ours / xclock.\n")
    widths = [max(len(r[i]) for r in rows + [("figure", "tokei-timer", "xclock -update 1", "ratio")])
              for i in range(4)]
    header = ("figure", "tokei-timer", "xclock -update 1", "ratio")
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")


if __name__ == "__main__":
    main()
