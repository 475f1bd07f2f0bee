"""`make bench`: what the program costs to start and to keep running, on X11 (a private Xvfb)
and on Wayland (a private weston), each beside the floors of an empty Qt window on the same
display server, and on X11 beside `xclock -update 1`. Prints one table; each figure is the
median of several runs.

    python3 bench/run_bench.py BUILD_DIR [--runs N] [--seconds S]

CPU time and wake-ups count every thread the process had in the measured span, ended ones
included (the kernel's taskstats, which needs root; without it, only threads alive at the end
of the span are counted, and the table says so).
"""

import argparse
import ctypes
import ctypes.util
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

from taskstats import Taskstats

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from harness import LABEL1, TEXT2, TITLE, TRACE_RULES, Image, XServer

TITLE_BLUE = (0, 0, 192)  # the title label's background, inside its one-pixel border
SETTLE = 12  # seconds: past start-up and the caret's first ten seconds


def centre(rect):
    left, top, width, height = rect
    return left + width // 2, top + height // 2


class Xvfb:
    """A private X server (the tests' own), and a watcher for top-level windows being mapped on
    it."""

    def __init__(self, screen="1280x1024"):
        self.server = XServer(screen).start()
        self.name = self.server.display
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("WAYLAND_DISPLAY", None)
        x11 = self.x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = x11.XOpenDisplay(self.name.encode())
        x11.XSelectInput(self.dpy, x11.XDefaultRootWindow(self.dpy), 1 << 19)  # SubstructureNotify
        x11.XSync(self.dpy, 0)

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

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def close(self):
        self.x11.XCloseDisplay(self.dpy)
        self.server.stop()


class X11:
    name = "X11 (Xvfb)"

    def __init__(self):
        self.display = Xvfb()
        # The floors run as the program runs itself on X11: without shared-memory images.
        self.env = dict(self.display.env, QT_QPA_PLATFORM="xcb", QT_XCB_NO_MITSHM="1")

    def before_start(self):
        self.display.drain()

    def mapped(self):
        return self.display.wait_mapped()

    def arm_countdown(self, minutes):
        d = self.display
        window = d.xdotool("search", "--name", f"^{TITLE}$").split()[0]
        # As a person arms it: typed, then Return, so that the count box has the focus.
        d.xdotool("mousemove", "--window", window, *centre(TEXT2), "click", "1")
        d.xdotool("type", "--window", window, minutes)
        d.xdotool("key", "--window", window, "Return")

    def close(self):
        self.display.close()


class Wayland:
    """weston on a private Xvfb of its own (its x11 backend, pixman renderer), so that the
    countdown can be armed as a person arms it: pointing, clicking and typing in weston's window.
    What is counted is the program's work, not weston's or the X server's."""
    name = "Wayland (weston)"

    def __init__(self):
        self.display = Xvfb("1380x1124")
        self.dir = tempfile.mkdtemp(prefix="tokei-bench-")
        os.chmod(self.dir, 0o700)
        socket = os.path.join(self.dir, "wayland-bench")
        self.weston = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", "--width=1280",
             "--height=1024", f"--socket={socket}", "--idle-time=0"],
            env=dict(self.display.env, XDG_RUNTIME_DIR=self.dir), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        end = time.time() + 20
        while not os.path.exists(socket):
            if self.weston.poll() is not None or time.time() > end:
                raise RuntimeError("weston did not start")
            time.sleep(0.05)
        self.window = self.until(lambda: self.display.xdotool(
            "search", "--classname", "^weston").split(), "weston's window")[0]
        self.env = dict(os.environ, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket,
                        XDG_RUNTIME_DIR=self.dir)
        self.env.pop("DISPLAY", None)

    @staticmethod
    def until(probe, what, timeout=20):
        end = time.time() + timeout
        while time.time() < end:
            try:
                found = probe()
            except subprocess.CalledProcessError:
                found = None
            if found:
                return found
            time.sleep(0.1)
        raise RuntimeError("no " + what)

    def before_start(self):
        pass

    def mapped(self):
        return None  # a Wayland client is not told; the first frame stands for it

    def client_corner(self):
        """The client area's top-left corner on the X screen: where its title label's blue
        begins, less the label's place in the window."""
        screen = Image(subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                                      env=self.display.env, check=True, capture_output=True).stdout)
        found = screen.find(TITLE_BLUE)
        return found and (found[0] - LABEL1[0] - 1, found[1] - LABEL1[1] - 1)

    def arm_countdown(self, minutes):
        d = self.display
        x, y = self.until(self.client_corner, "window on weston")
        # weston follows the pointer when it enters its window afresh. Typed, then Return, so
        # that the count box has the focus, as a person arms it.
        spot = centre(TEXT2)
        d.xdotool("mousemove", 1330, 1074)
        d.xdotool("mousemove", x + spot[0], y + spot[1], "sleep", "0.2", "click", "1")
        d.xdotool("sleep", "0.2", "type", "--delay", "15", minutes)
        d.xdotool("sleep", "0.2", "key", "Return")

    def close(self):
        self.weston.terminate()
        self.weston.wait()
        self.display.close()
        shutil.rmtree(self.dir, ignore_errors=True)


class Costs:
    """CPU time and wake-ups of a process over a span. Wake-ups are the times its threads were
    put on a processor: each is a return from sleep, but for the rare preemption."""

    def __init__(self):
        try:
            self.taskstats = Taskstats()
        except OSError as e:
            print(f"taskstats unavailable ({e}): threads that end are not counted",
                  file=sys.stderr)
            self.taskstats = None
        self.all_threads = self.taskstats is not None

    def read(self, pid):
        if self.taskstats:
            return self.taskstats.group(pid)
        cpu = runs = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                    fields = f.read().split()
            except OSError:
                continue
            cpu, runs = cpu + int(fields[0]), runs + int(fields[2])
        return cpu, runs

    def per_minute(self, pid, seconds):
        cpu0, runs0 = self.read(pid)
        time.sleep(seconds)
        cpu1, runs1 = self.read(pid)
        return (cpu1 - cpu0) / 1e6 * 60 / seconds, (runs1 - runs0) * 60 / seconds


def memory_kib(pid):
    """Peak and present resident memory, and the present one's parts: the program's own
    (anonymous) pages, pages of files (libraries, fonts, caches) and shared memory (on Wayland,
    the window's buffers)."""
    values = {}
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            key, _, rest = line.partition(":")
            if key in ("VmHWM", "VmRSS", "RssAnon", "RssFile", "RssShmem"):
                values[key] = int(rest.split()[0])
    return values


def gl_stack(pid):
    """Whether a GL driver (a vendor's EGL library, a DRI or Gallium driver, LLVM) is mapped."""
    with open(f"/proc/{pid}/maps") as f:
        maps = f.read()
    return any(part in maps for part in ("/libEGL_", "_dri.so", "libgallium", "libLLVM"))


def stop(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def run_ours(binary, platform, costs, seconds, countdown=True, extra_env=None):
    env = dict(platform.env, QT_LOGGING_RULES=TRACE_RULES, QT_FORCE_STDERR_LOGGING="1",
               **(extra_env or {}))
    platform.before_start()
    start = time.time()
    proc = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                            text=True)
    try:
        mapped = platform.mapped()
        first_frame = None
        for line in proc.stderr:
            if line.startswith("tokei.window: first-frame "):
                first_frame = int(line.split()[2]) / 1e6 - start
                break
        os.set_blocking(proc.stderr.fileno(), False)
        time.sleep(SETTLE)
        clock_cpu, clock_wake = costs.per_minute(proc.pid, seconds)
        memory = memory_kib(proc.pid)
        gl = gl_stack(proc.pid)
        countdown_cpu = countdown_wake = None
        if countdown:
            platform.arm_countdown("100")  # a long countdown: 100 minutes
            time.sleep(SETTLE)
            countdown_cpu, countdown_wake = costs.per_minute(proc.pid, seconds)
        peak = max(memory["VmHWM"], memory_kib(proc.pid)["VmHWM"])
    finally:
        stop(proc)
    return {"mapped": mapped and mapped - start, "first_frame": first_frame,
            "clock_cpu": clock_cpu, "clock_wake": clock_wake, "countdown_cpu": countdown_cpu,
            "countdown_wake": countdown_wake, "peak": peak, "steady": memory["VmRSS"],
            "anon": memory["RssAnon"], "file": memory["RssFile"], "shmem": memory["RssShmem"],
            "gl": gl}


def run_other(argv, platform, costs, seconds):
    platform.before_start()
    start = time.time()
    proc = subprocess.Popen(argv, env=platform.env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        mapped = platform.mapped()
        time.sleep(2)
        cpu, wake = costs.per_minute(proc.pid, seconds)
        memory = memory_kib(proc.pid)
    finally:
        stop(proc)
    return {"mapped": mapped and mapped - start, "clock_cpu": cpu, "clock_wake": wake,
            "peak": memory["VmHWM"], "steady": memory["VmRSS"], "anon": memory["RssAnon"],
            "file": memory["RssFile"], "shmem": memory["RssShmem"]}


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
    idle = os.path.join(args.build, "idle_window")
    line_edit = os.path.join(args.build, "line_edit_clock")

    ticks = tick_costs(args.build)
    # The floor that repaints what a clock tick of ours repaints: the time box's width, and as
    # many rows as make the same area; and the least any visible change a second costs: a strip
    # of 225 x 4 pixels.
    area = ticks["ClockTick"]["repainted_px"] + ticks["ClockTick"]["box_repainted_px"]
    programs = {"idle": [idle], "repainting": [idle, "225", str(max(1, round(area / 225)))],
                "strip": [idle, "225", "4"]}
    costs = Costs()
    results = {}  # (platform, what) -> list of runs
    for i in range(args.runs):
        for platform_class in (X11, Wayland):
            print(f"run {i + 1} of {args.runs}, {platform_class.name} ({args.seconds:g} s per "
                  "mode)...", file=sys.stderr)
            platform = platform_class()
            try:
                results.setdefault((platform.name, "ours"), []).append(
                    run_ours(binary, platform, costs, args.seconds))
                # The same with the time box's text left to the line edit: what the box's own
                # drawing of it saves.
                results.setdefault((platform.name, "line edit"), []).append(
                    run_ours(line_edit, platform, costs, args.seconds, countdown=False))
                if platform_class is X11:
                    results.setdefault((platform.name, "xclock"), []).append(
                        run_other(["xclock", "-update", "1"], platform, costs, args.seconds))
                for what, argv in programs.items():
                    results.setdefault((platform.name, what), []).append(
                        run_other(argv, platform, costs, args.seconds))
            finally:
                platform.close()

    def med(platform, what, key):
        runs = [r[key] for r in results.get((platform.name, what), []) if r[key] is not None]
        return statistics.median(runs) if runs else None

    columns = [(X11, "ours"), (Wayland, "ours"), (X11, "xclock")]
    header = ("figure", "X11 (Xvfb)", "Wayland (weston)", "xclock -update 1, X11")
    rows = []

    def row(label, key, unit, what="ours", scale=1.0, fmt="{:.1f}", xclock=True):
        cells = []
        for platform, column_what in columns:
            w = what if column_what == "ours" else "xclock"
            value = med(platform, w, key) if (column_what == "ours" or xclock) else None
            cells.append("–" if value is None else fmt.format(value * scale) + unit)
        rows.append((label, *cells))

    def ratio_row(label, key, other, text):
        """Our figure against another run's, for the columns of our program."""
        cells = []
        for platform, column_what in columns:
            ours, theirs = med(platform, "ours", key), med(platform, other, key)
            cells.append(text(ours, theirs) if column_what == "ours" and theirs else "–")
        rows.append((label, *cells))

    row("start-up to window mapped", "mapped", " ms", scale=1000)
    row("start-up to first frame with the dial drawn", "first_frame", " ms", scale=1000,
        xclock=False)
    for kind, unit, fmt in (("cpu", " ms", "{:.1f}"), ("wake", "", "{:.0f}")):
        name = "CPU per minute" if kind == "cpu" else "wake-ups per minute"
        row(f"{name}, clock mode", f"clock_{kind}", unit, fmt=fmt)
        row(f"{name}, countdown mode", f"countdown_{kind}", unit, fmt=fmt, xclock=False)
        row(f"{name}, floor: empty Qt window, a timer at each second", f"clock_{kind}", unit, "idle",
            fmt=fmt, xclock=False)
        row(f"{name}, floor: the same repainting our clock's area each second", f"clock_{kind}",
            unit, "repainting", fmt=fmt, xclock=False)
        row(f"{name}, floor: the same repainting 225 x 4 pixels each second", f"clock_{kind}",
            unit, "strip", fmt=fmt, xclock=False)
        row(f"{name}, clock mode, the time box's text drawn by the line edit", f"clock_{kind}",
            unit, "line edit", fmt=fmt, xclock=False)
        ratio_row(f"  saved by the time box's own drawing ({kind})", f"clock_{kind}", "line edit",
                  lambda ours, other: f"{1 - ours / other:.0%}")
        ratio_row(f"  clock mode / floor repainting our area ({kind})", f"clock_{kind}",
                  "repainting", lambda ours, other: f"{ours / other:.2f}")
    row("peak resident memory", "peak", " MiB", scale=1 / 1024)
    row("steady resident memory (clock mode)", "steady", " MiB", scale=1 / 1024)
    for key, label in (("anon", "the program's own (RssAnon)"),
                       ("file", "files and libraries (RssFile)"),
                       ("shmem", "shared memory (RssShmem)")):
        row(f"  of which {label}", key, " MiB", scale=1 / 1024)
    row("steady resident memory, empty Qt window", "steady", " MiB", "idle", scale=1 / 1024,
        xclock=False)
    gl = [("yes" if any(r["gl"] for r in results[(p.name, "ours")]) else "no")
          if w == "ours" else "–" for p, w in columns]
    rows.append(("a GL driver stack loaded", *gl))
    for name, label in (("ClockTick", "clock tick"), ("CountdownTick", "countdown tick")):
        b = ticks[name]
        tick_rows = (
            (f"cost of one {label}, drawing and repaint included", b["cpu_time"] / 1000, " µs",
             "{:.1f}"),
            (f"area of the window repainted per {label}", b["repainted_px"], " px", "{:.0f}"),
            (f"  in rectangles ({label})", b["repainted_rects"], "", "{:.1f}"),
            (f"area of its text box repainted per {label}", b["box_repainted_px"], " px",
             "{:.0f}"),
            (f"  the whole text box ({label})", b["text_box_px"], " px", "{:.0f}"),
            (f"  bounding rectangles of its strokes ({label})", b["stroke_rects_px"], " px",
             "{:.0f}"),
            (f"  repainted beyond strokes and text box ({label})", b["beyond_px"], " px",
             "{:.1f}"))
        for label_, value, unit, fmt in tick_rows:
            rows.append((label_, fmt.format(value) + unit, "(any)", "–"))
    rows.append(("whole window", "453816 px", "(any)", "–"))

    counted = "every thread, ended ones included" if costs.all_threads else \
        "threads alive at the end of each span only (not root)"
    print(f"\n{args.runs} runs, {args.seconds:g} s per mode; medians; CPU and wake-ups of "
          f"{counted}.\n")
    widths = [max(len(r[i]) for r in rows + [header]) for i in range(len(header))]
    print("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for r in rows:
        print("| " + " | ".join(c.ljust(w) for c, w in zip(r, widths)) + " |")


if __name__ == "__main__":
    main()
