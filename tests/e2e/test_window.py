"""The real program in a real X window, used as a person uses it: typed into, clicked, its screen
read pixel by pixel and its controls read through AT-SPI.

Run under dbus-run-session with Debian's /usr/bin/python3 (for pyatspi); ctest does.
"""

import math
import subprocess
import time
import unittest

from harness import (CLOCK, COMMAND1, COMMAND2, COUNTDOWN, DAY, TEXT1, TEXT2, TEXT3,
                     RegionWatch, WindowTest, wait_until)
from window_manager import Openbox
from xsettings import XSettings

class StartUp(WindowTest):
    def test_window_is_centred_and_shows_the_face_then_the_hands(self):
        s = self.started("03:10:24")
        self.assertEqual(s.size, (792, 573))
        self.assertEqual((s.x, s.y), ((1280 - 792) // 2, (1024 - 573) // 2))
        self.assertMode(s, CLOCK)
        # Until the second changes: the face alone.
        time.sleep(0.8)
        face = s.grab()
        for radius in (100, 140, 200, 223):
            self.assertHands(face, radius, [])
        self.assertTrue(face.white(400, 300 - 248), "rim")
        self.assertTrue(face.white(400 + 240, 300), "minute mark at 3 o'clock")
        self.assertEqual(face.pixel(150, 20), (0, 0, 192), "title label")

    def test_under_a_window_manager_the_window_is_centred_with_its_frame(self):
        # Read as a person sees it: the frame's place on the screen, from the window's absolute
        # place (xwininfo) and the frame's extents, at the first sight of the window and again
        # later (no jump). At a fractional scale Qt places a window by logical pixels, and not
        # every device pixel has one: there the frame may stand one pixel off the centre.
        for scale, slack in (("1", 1), ("1.25", 2), ("1.5", 2)):
            with self.subTest(scale=scale):
                wm = Openbox()
                # Not waiting for activation: the place is read at the first sight of the window.
                s = self.session(start=f"{DAY} 03:10:24", services=[wm], accessible=False,
                                 extra_env={"QT_SCALE_FACTOR": scale})
                left, right, top, bottom = wait_until(lambda: wm.frame_extents(s.window),
                                                      what="the frame")
                self.assertGreater(top, 0, "openbox frames the window")
                first = s.absolute_geometry()
                wait_until(lambda: s.traced("first-frame"), what="the first frame")
                time.sleep(0.5)
                x, y, width, height = s.absolute_geometry()
                self.assertEqual((x, y, width, height), first, "the window moved after mapping")
                self.assertEqual((width, height), (int(792 * float(scale) + 0.5),
                                                   int(573 * float(scale) + 0.5)))
                frame = (x - left, y - top, width + left + right, height + top + bottom)
                for start, length, screen in ((frame[0], frame[2], 1280),
                                              (frame[1], frame[3], 1024)):
                    self.assertLessEqual(abs(2 * start + length - screen), slack,
                                         f"frame {frame} on a screen of 1280 x 1024")
                s.stop()

    # (time, hands crossing radius 200, hands crossing radius 140), clockwise from 12 o'clock.
    TIMES = [
        ("00:00:00", [0], [0]),              # all three hands up; the one at 11 is erased
        ("03:00:00", [0], [0, 90]),          # on the hour
        ("09:41:15", [90, 246], [90, 246, 270]),
        # The minute hand stands where the hour hand stood an hour ago: seen only beyond 160.
        ("03:10:25", [60, 150], [90, 150]),
        ("15:59:30", [180, 354], [90, 180, 354]),
    ]

    def test_hands_stand_where_the_time_says(self):
        for hms, at200, at140 in self.TIMES:
            with self.subTest(time=hms):
                h, m, sec = map(int, hms.split(":"))
                before = (h * 3600 + m * 60 + sec - 1) % 86400
                start = f"{before // 3600:02d}:{before // 60 % 60:02d}:{before % 60:02d}"
                with self.running(start) as s:
                    self.step(s, hms, shows=f"{h}:{m:02d}:{sec:02d}")
                    image = self.settled(s, lambda img: img.shows_hands(200, at200), "the hands")
                    self.assertHands(image, 140, at140)
                    self.assertHands(image, 223, [sec * 6])
                    # Each hand is erased before it is drawn, and the hour hand comes last: it is
                    # whole from the centre out.
                    self.assertTrue(all(image.polar_white(r, h % 12 * 30) for r in range(1, 160)),
                                    "the hour hand is cut")


class ClockTick(WindowTest):
    def test_second_hand_moves_once_per_second_and_the_text_follows(self):
        s = self.started("07:20:04")
        for sec in range(5, 9):
            self.step(s, f"07:20:{sec:02d}", shows=f"7:20:{sec:02d}")
            # The previous second's hand is gone.
            image = self.settled(s, lambda img: img.shows_hands(223, [sec * 6]), "the second hand")
            self.assertHands(image, 200, [sec * 6, 120])
        # More ticks in the same second change nothing.
        time.sleep(1.5)
        self.assertEqual(s.grab().data, image.data)
        self.assertEqual(s.text("Text1"), "7:20:08")

    def test_without_assistive_technology_each_second_is_drawn_from_the_first(self):
        # As most users run it: the time box draws its digits from glyphs of its own.
        s = self.started("07:20:04", accessible=False)
        self.assertEachSecondDrawn(s, 7, 20, [4, 5, 6, 7, 8])

    def test_each_second_shows_as_it_begins(self):
        # The system's own clock, watched on the screen: each new time of day shows in the box
        # within a small margin after its second begins, none early, none skipped.
        s = self.session(fake_clock=False, accessible=False)
        wait_until(lambda: s.traced("first-frame"), what="the first frame")
        watch = RegionWatch(s.display, s.window, TEXT1)
        self.addCleanup(watch.close)
        margin = 0.25  # seconds: the program wakes a few milliseconds after the turn
        changes, late = 0, []
        before, seen_at = watch.pixels(), time.time()
        while changes < 8:
            time.sleep(0.01)  # the program's share of the machine
            now = watch.pixels()
            at = time.time()
            if now != before:
                changes += 1
                # The old time still showed at `seen_at`; the second the new one belongs to began
                # at the whole second before `at`.
                turn = math.floor(at)
                if seen_at - turn > margin:
                    late.append(round(seen_at - turn, 3))
                before = now
            seen_at = at
        self.assertEqual(late, [], "seconds shown later than their turn (s after it)")

    def test_after_a_jump_only_the_current_hands_stand(self):
        """A second no tick saw, a sleep of the machine, the clock set back an hour: the hands
        drawn before are taken away, and only the current ones stand."""
        s = self.started("10:20:04")
        # (new time, set by the user?, hands crossing radius 140: clockwise degrees from 12)
        for stamp, set_by_user, hands in [
                ("10:20:05", False, [30, 120, 300]),
                ("10:20:07", False, [42, 120, 300]),    # 10:20:06 never seen
                ("12:45:31", False, [0, 186, 270]),     # a sleep from 10:20 to 12:45
                ("11:45:32", True, [192, 270, 330])]:   # the clock set back an hour
            with self.subTest(time=stamp):
                (s.set_clock if set_by_user else s.set_time)(f"{DAY} {stamp}")
                h, m, sec = map(int, stamp.split(":"))
                wait_until(lambda: s.text("Text1") == f"{h}:{m:02d}:{sec:02d}", what=stamp)
                self.settled(s, lambda img: img.shows_hands(140, hands), f"the hands at {stamp}")


class Countdown(WindowTest):
    def run_to_zero(self, entry, seconds):
        """Arms `entry` at 11:00:00 and counts it to 0 and its beeps: its first two seconds and its
        last three one at a time, the time between passing in one step (as a sleep passes it),
        since the seconds in the middle are counted as any other second is."""
        s = self.started("11:00:00")
        s.enter_minutes(entry)
        wait_until(lambda: s.state("Text3")[1], what="the countdown")
        self.assertEqual(s.text("Text3"), str(seconds))
        self.assertMode(s, COUNTDOWN)
        self.count_through(s, [str(seconds - 1), str(seconds - 2)], f"{DAY} 11:00:01")
        self.step(s, self.at(seconds - 3), box="Text3", shows="3")
        self.count_through(s, ["2", "1", "0"], f"{DAY} {self.at(seconds - 2)}")
        wait_until(lambda: s.beeps() >= 3, what="three beeps")
        return s

    @staticmethod
    def at(seconds):
        """The time of day `seconds` after 11:00:00."""
        return time.strftime("%H:%M:%S", time.gmtime(11 * 3600 + seconds))

    def test_one_minute_counts_down_to_zero_and_beeps_three_times(self):
        s = self.run_to_zero("1", 60)
        # Stopped: minutes-left hand one mark past 12, seconds-left hand at 12.
        image = self.settled(s, lambda img: img.shows_hands(200, [0, 6]), "the final hands")
        self.assertHands(image, 223, [0])
        s.set_time(f"{DAY} 11:01:05")
        time.sleep(1.5)
        self.assertEqual(s.text("Text3"), "0")
        self.assertEqual(s.beeps(), 3, s.log())
        self.assertMode(s, COUNTDOWN)
        # Back to the clock: the countdown's hands are gone, the clock's come back.
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertMode(s, CLOCK)
        self.settled(s, lambda img: not img.shows_hands(223, [0]), "the countdown hands gone")

    def test_a_count_with_a_fraction_of_a_second_ends_at_zero_and_rings(self):
        # 0.04 minutes is 2.4 s: 1.4 and 0.4 are left, and the next second ends the count.
        s = self.started("11:00:00")
        s.enter_minutes("0.04")
        wait_until(lambda: s.text("Text3") == "2.4", what="the countdown")
        self.count_through(s, ["1.4", "0.4", "0"], f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() == 3, what="three beeps")
        # Stopped where a whole count stops, with no hand left standing: minutes-left one mark
        # past 12, seconds-left at 12.
        image = self.settled(s, lambda img: img.shows_hands(200, [0, 6]), "the final hands")
        self.assertHands(image, 223, [0])
        self.assertMode(s, COUNTDOWN)
        s.set_time(f"{DAY} 11:00:06")
        time.sleep(1.5)
        self.assertEqual((s.text("Text3"), s.beeps()), ("0", 3), s.log())

    def test_an_entry_of_whole_seconds_that_binary_misses_still_rings(self):
        # 2.05 minutes x 60 is 122.99999999999999 in binary: it must count 123 whole seconds.
        s = self.run_to_zero("2.05", 123)
        self.assertEqual(s.beeps(), 3, s.log())

    def test_hands_count_down_and_the_clock_returns(self):
        s = self.started("03:10:24")
        s.enter_minutes("3")
        wait_until(lambda: s.text("Text3") == "180", what="180")
        self.assertMode(s, COUNTDOWN)
        time.sleep(0.8)
        self.assertHands(s.grab(), 200, [])  # the face without hands until the first tick
        # 179 s left: minutes-left hand at 3, seconds-left at 59.
        self.step(s, "03:10:25", box="Text3", shows="179")
        self.settled(s, lambda img: img.shows_hands(200, [18, 354]), "the countdown hands")
        self.step(s, "03:10:26", box="Text3", shows="178")
        image = self.settled(s, lambda img: img.shows_hands(200, [18, 348]), "the next second")
        self.assertHands(image, 223, [348])
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertMode(s, CLOCK)
        # At once, within the count's last second, the time of day and the clock's hands: not
        # the time the count began on a face without hands.
        wait_until(lambda: s.text("Text1") == "3:10:26", what="the time of day at once")
        self.settled(s, lambda img: img.shows_hands(200, [60, 156]), "the clock's hands at once")
        self.step(s, "03:10:27", shows="3:10:27")
        self.settled(s, lambda img: img.shows_hands(200, [60, 162]), "the clock's hands")


class Entries(WindowTest):
    # (entry, Text3 right after the click, Text3 one second later)
    ARMED = [
        ("3", "180", "179"),
        ("1.5", "90", "89"),
        ("10a", "600", "599"),
        ("１０", "600", "599"),
        ("2.33", "139.8", "138.8"),
    ]

    def test_entries_arm_the_countdown_they_read(self):
        s = self.started("05:00:00")
        clock = [5, 0, 0]
        for entry, first, second in self.ARMED:
            with self.subTest(entry=entry):
                s.enter_minutes(entry)
                wait_until(lambda: s.state("Text3")[1], what="the countdown")
                self.assertEqual(s.text("Text3"), first)
                self.assertEqual(s.text("Text2"), entry)  # kept as typed
                clock[2] += 1
                self.step(s, "%02d:%02d:%02d" % tuple(clock), box="Text3", shows=second)
                s.click(COMMAND1)
                wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertEqual(s.beeps(), 0)

    def assertEntrySelected(self, s, text):
        """The focus in the entry, its whole text selected (what the next key press replaces)."""
        wait_until(lambda: s.state("Text2")[2], what="the focus in the entry")
        entry = s.control("Text2").queryText()
        selected = [entry.getSelection(i) for i in range(entry.getNSelections())]
        self.assertEqual(selected, [(0, len(text))] if text else [], f"selected in {text!r}")

    def test_an_entry_with_no_time_to_count_arms_nothing(self):
        s = self.started("05:00:00")
        clock = 0
        for entry in ("abc", "   ", "0", "-5", "分"):
            with self.subTest(entry=entry):
                clock += 1
                self.step(s, f"05:00:{clock:02d}", shows=f"5:00:{clock:02d}")
                self.settled(s, lambda img: img.shows_hands(200, [0, 6 * clock]), "the hands")
                s.enter_minutes(entry)
                self.settled(s, lambda img: img.shows_hands(200, []), "the face redrawn")
                self.assertMode(s, CLOCK)
                self.assertEntrySelected(s, entry)
        # The clock ran on, and the next number typed replaces what was there.
        self.step(s, "05:00:10", shows="5:00:10")
        s.type("2")
        s.key("Return")
        wait_until(lambda: s.text("Text3") == "120", what="a count of 2 minutes")
        self.assertEqual(s.text("Text2"), "2")
        self.assertEqual(s.beeps(), 0)

    def test_a_new_number_typed_after_the_clock_returns_replaces_the_old(self):
        s = self.started("05:00:00")
        s.enter_minutes("3")
        wait_until(lambda: s.text("Text3") == "180", what="the countdown")
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertEntrySelected(s, "3")
        # From the keyboard alone: the number, then Return.
        s.type("5")
        s.key("Return")
        wait_until(lambda: s.state("Text3")[1], what="the countdown")
        self.assertEqual(s.text("Text3"), "300")
        # And BackSpace clears what the clock hands back.
        s.click(COMMAND1)
        self.assertEntrySelected(s, "5")
        s.key("BackSpace")
        wait_until(lambda: s.text("Text2") == "", what="the entry cleared")

    def test_empty_entry_redraws_the_face_and_keeps_the_clock(self):
        s = self.started("05:00:00")
        self.step(s, "05:00:01", shows="5:00:01")
        self.settled(s, lambda img: img.shows_hands(200, [0, 6]), "the clock's hands")
        s.click(TEXT2)
        s.key("ctrl+a", "BackSpace")
        s.click(COMMAND2)
        self.settled(s, lambda img: img.shows_hands(200, []), "the face redrawn")
        self.assertMode(s, CLOCK)
        wait_until(lambda: s.state("Text2")[2], what="the focus in the entry")
        self.step(s, "05:00:02", shows="5:00:02")
        self.settled(s, lambda img: img.shows_hands(200, [0, 12]), "the clock running on")


class DisplayBoxes(WindowTest):
    def type_into(self, s, rect, box):
        """Clicks into a box and types, deletes and pastes there as a person trying to edit it
        would."""
        subprocess.run(["xclip", "-selection", "clipboard"], input=b"42", env=s.x_env,
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if rect:
            s.click(rect)
        wait_until(lambda: s.state(box)[2], what=f"the focus in {box}")
        s.key("End", "BackSpace", "Home", "Delete")
        s.type("5abc")
        s.key("ctrl+a", "ctrl+v", "ctrl+x")

    def test_the_time_and_the_count_take_no_typing(self):
        s = self.started("05:00:00")
        self.type_into(s, TEXT1, "Text1")
        self.assertEqual(s.text("Text1"), "5:00:00")
        # A count takes the focus as it starts: what is typed next goes nowhere.
        s.enter_minutes("0.05")
        wait_until(lambda: s.text("Text3") == "3", what="the countdown")
        self.type_into(s, None, "Text3")
        self.assertEqual(s.text("Text3"), "3")
        self.count_to_zero(s, 3, f"{DAY} 05:00:01")
        self.type_into(s, TEXT3, "Text3")
        s.type("hello")
        self.assertEqual(s.text("Text3"), "0")
        # The focus can be seen there: a caret that goes with the focus.
        focused = s.grab().region(TEXT3)
        s.key("Tab")
        wait_until(lambda: not s.state("Text3")[2], what="the focus elsewhere")
        self.assertNotEqual(s.grab().region(TEXT3), focused, "nothing shows the focus")


class ModeSwitching(WindowTest):
    def test_every_control_follows_the_mode_back_and_forth(self):
        s = self.started("05:00:00")
        self.assertMode(s, CLOCK)
        for _ in range(3):
            s.enter_minutes("2")
            wait_until(lambda: s.state("Text3")[1], what="countdown mode")
            self.assertMode(s, COUNTDOWN)
            s.click(COMMAND1)
            wait_until(lambda: s.state("Text1")[1], what="clock mode")
            self.assertMode(s, CLOCK)
            wait_until(lambda: s.state("Text2")[2], what="the focus in the entry")


class Picture(WindowTest):
    def test_picture_survives_being_covered(self):
        s = self.started("09:41:14")
        self.step(s, "09:41:15", shows="9:41:15")
        before = self.settled(s, lambda img: img.shows_hands(200, [90, 246]), "the hands")
        cover = subprocess.Popen(["xlogo", "-geometry", "500x400+%d+%d" % (s.x + 150, s.y + 100)],
                                 env=s.x_env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            wait_until(lambda: s.grab().data != before.data, what="the cover")
        finally:
            cover.terminate()
            cover.wait()
        after = wait_until(lambda: (lambda img: img if img.data == before.data else None)(s.grab()),
                           what="the picture back")
        self.assertHands(after, 140, [90, 246, 270])


class Caret(WindowTest):
    def test_the_caret_blinks_while_in_use_and_rests_after_ten_seconds(self):
        s = self.started("05:00:00")
        s.click(TEXT2)
        wait_until(lambda: s.state("Text2")[2], what="the cursor in the entry")

        def entry_pictures(count, gap):
            pictures = set()
            for _ in range(count):
                image = s.grab()
                pictures.add(bytes(image.pixel(x, y)[0] for y in range(98, 127)
                                   for x in range(714, 751)))
                time.sleep(gap)
            return pictures

        self.assertGreater(len(entry_pictures(8, 0.2)), 1, "the caret blinks after a click")
        time.sleep(10.5)
        self.assertEqual(len(entry_pictures(8, 0.2)), 1, "the caret still blinks when idle")


class HiDpi(WindowTest):
    def test_double_scale_is_drawn_at_full_resolution(self):
        s = self.started("09:41:14", screen="2560x1600", extra_env={"QT_SCALE_FACTOR": "2"})
        self.assertEqual(s.size, (1584, 1146))
        self.step(s, "09:41:15", shows="9:41:15")
        # The second hand at 3 o'clock, two device pixels wide.
        image = wait_until(lambda: (lambda i: i if i.white(800 + 400, 600) else None)(s.grab()),
                           what="the second hand")
        self.assertEqual(image.pixel(2 * 150, 2 * 20), (0, 0, 192), "title label scaled")
        self.assertNotEqual(image.pixel(2 * 300, 2 * 350), (0, 0, 0), "time box scaled")
        grey, mixed_blocks = image.dial_detail(2)
        self.assertEqual(grey, 0, "blurred pixels on the dial")
        # A picture drawn at 1x and doubled would repeat every pixel in 2 x 2 blocks.
        self.assertGreater(mixed_blocks, 500, "the dial is an enlarged 1x picture")

    def test_a_change_of_the_desktops_scale_is_drawn_whole_at_the_new_scale_and_back(self):
        """The desktop's text scale changed while the program runs (Xft/DPI through an XSETTINGS
        manager, 96 -> 144 -> 96): the window takes its size at the new scale and shows, pixel
        for pixel, what a window started at that scale shows at the same time of day."""
        settings = XSettings(96)
        s = self.started("03:10:24", services=[settings], accessible=False,
                         screen="1600x1200")
        s.set_time(f"{DAY} 03:10:25")
        self.settled(s, lambda img: img.shows_hands(223, [150]), "the second hand at 25")
        for dpi, second in ((144, 26), (96, 28)):
            with self.subTest(dpi=dpi):
                scale = dpi / 96
                settings.set_dpi(dpi)
                size = (int(792 * scale + 0.5), int(573 * scale + 0.5))
                wait_until(lambda: s.absolute_geometry()[2:] == size,
                           what=f"the window at {size[0]} x {size[1]}")
                s.set_time(f"{DAY} 03:10:{second:02d}")
                self.settled(s, lambda img: img.shows_hands(223, [6 * second], scale=scale),
                             f"the second hand at {second}")
                # A window started at this scale, a second before, then both a second on: the
                # same hands stand in both (each second stepped, none left standing).
                fresh = self.started(f"03:10:{second:02d}", accessible=False,
                                     services=[XSettings(dpi)], screen="1600x1200")
                for window in (s, fresh):
                    window.set_time(f"{DAY} 03:10:{second + 1:02d}")
                # The entry, whose caret blinks in one and not the other, is left out.
                left, top, width, height = TEXT2
                entry = tuple(int(v * scale) for v in (left - 4, top - 4, width + 8, height + 8))
                try:
                    wait_until(lambda: s.grab().differing(fresh.grab(), entry) == 0,
                               timeout=15, what="the same picture as the fresh window's")
                except AssertionError:
                    raise AssertionError(f"{s.grab().differing(fresh.grab(), entry)} pixels "
                                         f"differ from a window started at {dpi} dpi")
                fresh.stop()


if __name__ == "__main__":
    unittest.main()
