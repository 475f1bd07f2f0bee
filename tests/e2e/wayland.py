"""The program on a Wayland desktop: weston on the test's X display through its x11 backend (one
X window shows the compositor's screen), so that xdotool can point, click and type at it as a
person would and ImageMagick can grab what it shows. The program speaks Wayland only."""

import os
import shutil
import subprocess
import tempfile

from picture import Image
from processes import end_process, wait_until
from session import Session

TITLE_BLUE = (0, 0, 192)  # Label1's background, at (9, 9) in the client area


class Weston:
    """weston with one output of the given size in logical pixels and scale."""

    def __init__(self, width=1280, height=1024, scale=1):
        self.width, self.height, self.scale = width, height, scale

    def start(self, display):
        self.dir = tempfile.mkdtemp(prefix="tokei-weston-")
        self.socket = os.path.join(self.dir, "wayland-tokei")
        with open(os.path.join(self.dir, "weston.ini"), "w") as f:
            f.write(f"[core]\nidle-time=0\n[shell]\nlocking=false\n"
                    f"[output]\nname=screen0\nscale={self.scale}\n")
        env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=self.dir)
        env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(self.dir, "weston.log"), "wb")
        self.proc = subprocess.Popen(
            ["weston", "--backend=x11-backend.so", "--use-pixman", f"--socket={self.socket}",
             f"--width={self.width}", f"--height={self.height}",
             f"--config={os.path.join(self.dir, 'weston.ini')}"],
            env=env, stdout=self.log, stderr=subprocess.STDOUT)
        wait_until(lambda: os.path.exists(self.socket) or self.proc.poll() is not None,
                   timeout=20, what="weston")
        if self.proc.poll() is not None:
            raise RuntimeError("weston ended: " + open(self.log.name, errors="replace").read())
        x_env = dict(os.environ, DISPLAY=display)
        self.window = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--classname", "^weston"], env=x_env, capture_output=True,
            text=True).stdout.split(), what="weston's window")[0]

    def stop(self):
        end_process(self.proc)
        self.log.close()
        shutil.rmtree(self.dir, ignore_errors=True)


class WestonSession(Session):
    """A Session whose program runs on weston. Positions given to click() are in the client
    area's pixels, as in the X sessions; grab() returns the client area in device pixels."""

    MARGIN = 100  # X screen beyond weston's window, where the pointer goes to leave it

    def __init__(self, weston=None, **kwargs):
        self.weston = weston or Weston()
        self.scale = self.weston.scale
        kwargs.setdefault("screen", "%dx%d" % (self.weston.width * self.scale + self.MARGIN,
                                               self.weston.height * self.scale + self.MARGIN))
        kwargs["services"] = [self.weston] + list(kwargs.get("services", []))
        super().__init__(**kwargs)

    def program_env(self):
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.update({"QT_QPA_PLATFORM": "wayland", "WAYLAND_DISPLAY": self.weston.socket})
        return env

    def locate(self):
        self.window = self.weston.window
        self.park_pointer()
        self.x, self.y = wait_until(self._find_client, timeout=15, what="the window on weston")
        self.size = (792 * self.scale, 573 * self.scale)

    def park_pointer(self):
        """Puts weston's pointer on its panel, above where any window goes. weston 14 draws its
        pointer where the X pointer already is when it starts (the middle of the screen, on the
        dial), and on a busy machine it has been seen to keep drawing it wherever it last was
        inside its window after the pointer left; on the panel it is out of every picture."""
        self.xdotool("mousemove", self.weston.width // 2, 2)

    def _find_client(self):
        if self.app.poll() is not None:
            raise AssertionError("the program ended")
        corner = self.find_label(self.grab_screen())
        return corner and (corner[0] - 9 * self.scale, corner[1] - 9 * self.scale)

    @staticmethod
    def find_label(image):
        """The top-left corner of the title label (its blue inside the border) in a picture."""
        for y in range(image.height):
            row = image.data[3 * y * image.width:3 * (y + 1) * image.width]
            i = row.find(bytes(TITLE_BLUE))
            while i >= 0 and i % 3:
                i = row.find(bytes(TITLE_BLUE), i + 1)
            if i >= 0:
                x = i // 3
                while x > 0 and image.pixel(x - 1, y) == TITLE_BLUE:
                    x -= 1
                return x, y
        return None

    def grab_screen(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                             env=self.x_env, check=True, capture_output=True).stdout
        return Image(ppm)

    def grab(self):
        w, h = self.size
        ppm = subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{self.x}+{self.y}",
                              "-depth", "8", "ppm:-"], env=self.x_env, check=True,
                             capture_output=True).stdout
        return Image(ppm)

    def point(self, x, y):
        """Moves the pointer to client-area pixel (x, y) (negative y: the title bar), entering
        weston's window afresh so that weston sees where it is."""
        self.xdotool("mousemove", self.screen_size()[0] - self.MARGIN // 2,
                     self.screen_size()[1] - self.MARGIN // 2)
        self.xdotool("mousemove", self.x + x * self.scale, self.y + y * self.scale)
        self.xdotool("sleep", "0.2")

    def screen_size(self):
        return tuple(map(int, self.screen.split("x")))

    def click(self, rect):
        left, top, width, height = rect
        self.point(left + width // 2, top + height // 2)
        self.xdotool("click", "1")

    def type(self, text):
        if text:
            self.xdotool("type", "--delay", "15", "--", text)

    def key(self, *keys):
        self.xdotool("key", *keys)
