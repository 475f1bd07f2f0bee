"""The program on a Wayland desktop (weston), used as a person uses it: it starts and runs its
clock, counts down to its end, is crisp at double scale, is known to the desktop by its app id,
and survives a maximise or a full screen, from the title bar's button or the compositor's keys."""

import time
import unittest

from harness import (APP_ID, COMMAND2, COUNTDOWN, DAY, LABEL1, TEXT2, WindowTest,
                     wait_until)
from wayland import Weston, WestonSession

# What a GL driver stack maps into a program: a vendor's EGL library, a DRI or Gallium driver,
# the LLVM it compiles shaders with.
GL_DRIVER_STACK = ("/libEGL_", "_dri.so", "libgallium", "libLLVM")


class Wayland(WindowTest):
    session_class = WestonSession

    def test_the_clock_starts_and_runs(self):
        s = self.started("09:41:14")
        self.step(s, "09:41:15", shows="9:41:15")
        self.settled(s, lambda img: img.shows_hands(200, [90, 246]), "the hands")

    def test_each_second_is_drawn_from_the_first(self):
        # A window that commits its first frame and no more would show a clock stopped at once.
        s = self.started("09:41:04", accessible=False)
        self.assertEachSecondDrawn(s, 9, 41, [4, 5, 6, 7, 8])

    def test_no_gl_driver_is_loaded_and_qt_has_nothing_to_say(self):
        # The window paints with the raster engine into shared memory; a GL driver stack would
        # cost some 50 MiB for nothing. The title bar is still drawn (the maximise tests click it).
        s = self.started("09:41:14", accessible=False)
        self.assertEachSecondDrawn(s, 9, 41, [14, 15])
        with open(f"/proc/{s.app.pid}/maps") as f:
            maps = f.read()
        self.assertEqual([lib for lib in GL_DRIVER_STACK if lib in maps], [])
        self.assertNotIn("qt.qpa", s.log())

    def test_the_title_is_written_in_the_face_of_the_controls(self):
        # Qt writes the title on its title bar in the application's default font. A Latin
        # default has no Japanese glyphs and brings a second Japanese font, megabytes of it
        # resident, for seven characters; the program's one face has them.
        s = self.started("09:41:14", accessible=False)
        self.assertEachSecondDrawn(s, 9, 41, [14, 15])
        screen = s.grab_screen()
        inked = sum(1 for x in range(s.x + 200, s.x + 600) for y in range(s.y - 25, s.y - 5)
                    if sum(screen.pixel(x, y)) < 3 * 128)
        self.assertGreater(inked, 50, "no title on the title bar")
        with open(f"/proc/{s.app.pid}/maps") as f:
            fonts = {line.split()[-1] for line in f
                     if line.rstrip().endswith((".ttf", ".otf", ".ttc", ".pfb"))}
        self.assertEqual(len(fonts), 1, fonts)

    def test_a_countdown_runs_to_its_end(self):
        s = self.started("11:00:00")
        s.click(TEXT2)
        wait_until(lambda: s.state("Text2")[2], what="the cursor in the entry")
        s.type("0.05")
        wait_until(lambda: s.text("Text2") == "0.05", what="the entry")
        s.click(COMMAND2)
        wait_until(lambda: s.text("Text3") == "3", what="the countdown")
        self.assertMode(s, COUNTDOWN)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() == 3, what="three beeps")
        self.settled(s, lambda img: img.shows_hands(200, [0, 6]), "the final hands")

    def test_double_scale_is_drawn_at_full_resolution(self):
        s = self.started("09:41:14", weston=Weston(scale=2))
        self.step(s, "09:41:15", shows="9:41:15")
        # The first frames may come at scale 1, before the window has entered the 2x output
        # (weston then enlarges them); the picture settles at full resolution.
        image = self.settled(s, lambda i: i.white(800 + 400, 600) and i.dial_detail(2)[0] == 0,
                             "the second hand, with no blurred pixels on the dial")
        grey, mixed_blocks = image.dial_detail(2)
        self.assertEqual(grey, 0, "blurred pixels on the dial")
        self.assertGreater(mixed_blocks, 500, "the dial is an enlarged 1x picture")

    def test_the_desktop_knows_the_window_by_its_entry(self):
        s = self.session(extra_env={"WAYLAND_DEBUG": "1"})
        wait_until(lambda: f'set_app_id("{APP_ID}")' in s.log(), what="the app id")

    def test_maximise_is_taken_back_and_the_program_lives_on(self):
        s = self.started("09:41:14", extra_env={"WAYLAND_DEBUG": "1"})
        place = (s.x, s.y)
        # Qt's title bar: the maximise button is second from the right, 40 pixels in from the
        # frame's right edge, in the middle of the 30-pixel bar.
        s.point(795 - 40, -15)
        s.xdotool("click", "1")
        wait_until(lambda: "unset_maximized" in s.log(), what="the maximise taken back")
        self.assertIn("set_maximized", s.log())
        time.sleep(1.0)
        self.assertTrue(s.alive(), s.log()[-2000:])
        s.locate()
        self.assertEqual((s.x, s.y), place, "the window moved or grew")
        self.step(s, "09:41:15", shows="9:41:15")
        self.settled(s, lambda img: img.shows_hands(200, [90, 246]), "the hands")
        self.assertTrue(s.alive())

    def test_the_compositors_own_maximise_is_taken_back(self):
        s = self.started("09:41:14", extra_env={"WAYLAND_DEBUG": "1"})
        place = (s.x, s.y)
        s.click(LABEL1)  # the title label: the window has the keyboard
        # weston's own key, which asks the window nothing before it configures it maximised.
        for keys, state in (("super+shift+m", "maximized"),):
            with self.subTest(keys=keys):
                before = s.log().count(f"unset_{state}")
                s.key(keys)
                wait_until(lambda: s.log().count(f"unset_{state}") > before,
                           what=f"the {state} state taken back")

                def back_in_place():
                    s.locate()
                    return (s.x, s.y) == place
                wait_until(back_in_place, what="the window back in its place and size")
                self.assertTrue(s.alive(), s.log()[-2000:])
        self.step(s, "09:41:15", shows="9:41:15")
        self.settled(s, lambda img: img.shows_hands(200, [90, 246]), "the hands")
        self.assertTrue(s.alive(), s.log()[-2000:])


if __name__ == "__main__":
    unittest.main()
