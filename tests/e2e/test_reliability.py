"""Hostile entries, clock changes, a day of running and the ways the program ends: the real
program keeps working, shows what it should, and never crashes, hangs or grows."""

import os
import signal
import time
import unittest

from harness import (CLOCK, COMMAND1, COMMAND2, COUNTDOWN, DAY, SANITIZED, TEXT2,
                     WindowTest, wait_until)

REFUSED = None  # the entry arms nothing: clock mode, the cursor back in the entry

# (what is put into the entry, how: "type" or "paste", Text3 right after the click or REFUSED)
HOSTILE = [
    ("99999999999", "type", "5999999999940"),      # huge, still a count of seconds
    ("1e400", "type", REFUSED),                    # beyond a double
    ("1e307", "type", REFUSED),                    # its x 60 overflows
    ("-1e308", "type", REFUSED),
    ("1e15", "type", REFUSED),                     # too large to count down by one second
    ("9" * 400, "paste", REFUSED),                 # a long run of digits
    ("1" * 10000, "paste", REFUSED),               # 10,000 characters
    ("inf", "type", REFUSED),                      # no number: no time to count
    ("nan", "type", REFUSED),
    ("0x1A", "type", REFUSED),                     # hexadecimal: the 0 before the x
    ("1e2", "type", "6000"),                       # exponents
    ("2.5e-1", "type", "15"),
    ("1e-400", "type", REFUSED),
    ("+", "type", REFUSED),                        # signs alone
    ("-", "type", REFUSED),
    (".", "type", REFUSED),                        # a lone point
    ("  -0.5", "type", REFUSED),                   # less than zero
    ("  0.5", "type", "30"),
    ("１２", "paste", "720"),                      # full-width digits
    ("1２", "paste", "720"),                       # mixed widths
    ("１０分", "paste", "600"),
    ("\x013", "paste", REFUSED),                   # a control character first
    ("\U0001F600" "5", "paste", REFUSED),          # emoji
    ("5\U0001F600", "paste", "300"),
    ("\u0663", "paste", REFUSED),                  # an Arabic-Indic digit is not a digit here
    ("\u05e9\u05dc\u05d5\u05dd 4", "paste", REFUSED),  # right-to-left text
    ("\u202e12", "paste", "720"),                  # a right-to-left override first
    ("\u200f8", "paste", "480"),                   # a right-to-left mark first
    ("\u00a08", "paste", "480"),                   # a no-break space first
    ("888.88888", "type", "53333.3328"),           # a count wider than its box
]

# The entry takes this many characters; a longer paste is cut.
ENTRY_LENGTH = 512


class HostileEntries(WindowTest):
    def test_each_entry_gets_its_outcome_and_the_program_answers_on(self):
        s = self.started("05:00:00")
        for entry, how, shown in HOSTILE:
            with self.subTest(entry=entry[:20], length=len(entry)):
                if how == "type":
                    s.click(TEXT2)
                    s.key("ctrl+a", "BackSpace")
                    s.type(entry)
                else:
                    s.paste(entry)
                kept = entry[:ENTRY_LENGTH]
                wait_until(lambda: s.text("Text2") == kept, what="the entry as put in")
                s.click(COMMAND2)
                if shown is REFUSED:
                    wait_until(lambda: s.state("Text2")[2], what="the cursor back in the entry")
                    self.assertMode(s, CLOCK)
                else:
                    wait_until(lambda: s.state("Text3")[1], what="countdown mode")
                    self.assertEqual(s.text("Text3"), shown)
                    self.assertMode(s, COUNTDOWN)
                self.assertEqual(s.text("Text2"), kept, "the entry is kept as put in")
                if shown is not REFUSED:
                    s.click(COMMAND1)
                    wait_until(lambda: s.state("Text1")[1], what="clock mode")
                self.assertTrue(s.alive())
        # Still answering: the clock moves on.
        s.set_time(f"{DAY} 05:00:01")
        wait_until(lambda: s.text("Text1") == "5:00:01", what="the clock")


class ClockChanges(WindowTest):
    def test_clock_mode_survives_jumps_and_leaves_only_the_current_hands(self):
        s = self.started("03:10:24")
        steps = [
            # (new time, hands crossing radius 140 afterwards: clockwise degrees from 12)
            ("2026-12-13 03:10:25", [90, 150]),  # the minute hand at 10 shows only beyond 160
            # Back an hour: the hands of 3:10:25 are taken away; the hour hand at 2 covers the
            # minute hand at 10.
            ("2026-12-13 02:10:26", [60, 156]),
            # Forward an hour: the hour hand at 2 taken away; its erase at 2 covers the minute hand.
            ("2026-12-13 03:10:27", [90, 162]),
            ("2026-12-14 03:10:28", [90, 168]),  # forward a day and a second: a normal tick
            # A jump within the hour: the second hand of 3:10:28 goes; the minute hand at 59
            # covers the second hand.
            ("2026-12-14 03:59:59", [90, 354]),
            ("2026-12-14 04:00:00", [0, 120]),  # across the hour: 3 erased, 4 drawn
            # Nineteen hours on: the hands at 12 and 4 go; 11 o'clock is drawn.
            ("2026-12-14 23:59:59", [330, 354]),
            ("2026-12-15 00:00:00", [0]),  # across midnight: every hand at 12
        ]
        for stamp, at140 in steps:
            with self.subTest(time=stamp):
                s.set_clock(stamp)
                h, m, sec = map(int, stamp.split()[1].split(":"))
                wait_until(lambda: s.text("Text1") == f"{h}:{m:02d}:{sec:02d}", what=stamp)
                self.settled(s, lambda img: img.shows_hands(140, at140), f"the hands at {stamp}")
        # Frozen: the same second for three seconds draws nothing new, then a minute later it
        # goes on.
        before = s.grab()
        time.sleep(3)
        self.assertEqual(s.grab().data, before.data)
        s.set_clock("2026-12-15 00:01:00")
        wait_until(lambda: s.text("Text1") == "0:01:00", what="the clock after the freeze")
        self.assertTrue(s.alive())

    def test_countdown_counts_each_new_second_whatever_the_clock_does(self):
        s = self.started("03:10:24")
        s.enter_minutes("3")
        wait_until(lambda: s.text("Text3") == "180", what="180")
        # Each new second counts one, whichever way the clock went. A jump of exactly a day
        # lands on the same time of day: no new second, nothing counted.
        for stamp, left in [("2026-12-13 03:10:25", "179"), ("2026-12-13 02:10:25", "178"),
                            ("2026-12-14 02:10:25", "178"), ("2026-12-14 23:59:59", "177"),
                            ("2026-12-15 00:00:00", "176")]:
            with self.subTest(time=stamp):
                s.set_clock(stamp)
                if left == "178" and stamp.startswith("2026-12-14"):
                    time.sleep(1.5)  # several ticks
                wait_until(lambda: s.text("Text3") == left, what=left)
        # 176 left: minutes-left hand at 3, seconds-left hand at 56.
        self.settled(s, lambda img: img.shows_hands(200, [18, 336]), "the countdown hands")


class DayOfRunning(WindowTest):
    SPEED = 1000

    def test_a_day_of_fake_time_without_growth(self):
        s = self.started("00:00:00", speed=self.SPEED)
        half_day = 12 * 3600 / self.SPEED  # real seconds

        def sample_half_a_day():
            samples, end = [], time.monotonic() + half_day
            while time.monotonic() < end:
                samples.append(s.rss_kib())
                time.sleep(2)
            return samples

        clock = sample_half_a_day()
        s.enter_minutes("1000")  # a long countdown for the second half
        wait_until(lambda: s.state("Text3")[1], what="the countdown")
        countdown = sample_half_a_day()
        self.assertTrue(s.alive())
        left = int(s.text("Text3"))
        self.assertLess(left, 60000 - 1000, "the countdown ran")
        # Each half against its own first samples: the first repaint of the whole window after
        # start-up (the countdown's new face) makes Qt keep a buffer the size of the window
        # (1.8 MiB) once; growth is what comes after.
        for half, samples in (("clock", clock), ("countdown", countdown)):
            warm = max(samples[2:6])
            print(f"\n{half}: resident memory warm {warm} KiB, end {samples[-1]} KiB, largest "
                  f"{max(samples)} KiB; {len(samples)} samples over half a day of fake time",
                  flush=True)
            if SANITIZED:
                # AddressSanitizer holds freed blocks back (up to 256 MiB) before reusing them,
                # so a healthy program's resident set climbs for hours there. LeakSanitizer
                # judges leaks at exit instead; the resident set means something only in the
                # normal build.
                print("sanitizer build: resident memory not judged", flush=True)
                continue
            self.assertLess(max(samples) - warm, 2048, f"resident memory grew ({half})")


class Ending(WindowTest):
    def end_by_closing(self, s):
        s.close_window()
        s.app.wait(timeout=10)
        return s.stop()

    def end_by_a_burst_of_signals(self, s):
        # More than the signal handler's socket holds, faster than the window reads them.
        for _ in range(5000):
            try:
                os.kill(s.app.pid, signal.SIGINT)
            except ProcessLookupError:
                break
        return s.stop()

    # The ways a running program is ended, mid-countdown: each ends it with status 0.
    WAYS = [
        ("closing the window", end_by_closing),
        ("SIGINT", lambda self, s: s.stop(signal.SIGINT)),
        ("SIGTERM", lambda self, s: s.stop(signal.SIGTERM)),
        ("SIGHUP", lambda self, s: s.stop(signal.SIGHUP)),  # its terminal closed
        ("a burst of SIGINTs", end_by_a_burst_of_signals),
    ]

    def test_each_way_to_end_mid_countdown_ends_the_program_cleanly(self):
        for way, end in self.WAYS:
            with self.subTest(way=way):
                with self.running("05:00:00") as s:
                    s.enter_minutes("1")
                    wait_until(lambda: s.state("Text3")[1], what="the countdown")
                    s.set_time(f"{DAY} 05:00:01")
                    wait_until(lambda: s.text("Text3") == "59", what="59")
                    self.assertEqual(end(self, s), 0, s.log())


if __name__ == "__main__":
    unittest.main()
