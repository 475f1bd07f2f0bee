"""The program as a blind user hears it: Orca listening, keys typed, and what Orca says read from
its debug file. Each control is read once and whole, a focused time box is quiet while the time
changes, the start and the end of a count are heard, and the window's title is read by Orca's
title command. Asserted on what matters to the user (names, values, how often), not on Orca's
wording, which differs between releases."""

import os
import re
import unittest

from harness import DAY, SANITIZED, WindowTest, wait_until
from screen_reader import ScreenReader
from sound import PulseServer
from window_manager import Openbox

TIME = re.compile(r"\d{1,2}:\d\d:\d\d")


class Hearing(WindowTest):
    def listen(self, **kwargs):
        self.reader = ScreenReader()
        env = {"QT_ACCESSIBILITY": "1", **kwargs.pop("extra_env", {})}
        if SANITIZED:
            # Whole stacks, which the suppression of the key copies Qt leaves at exit needs
            # (tests/sanitizer/lsan.supp).
            env["ASAN_OPTIONS"] = os.environ.get("ASAN_OPTIONS", "") + ":fast_unwind_on_malloc=0"
        s = self.session(services=[Openbox(), self.reader], extra_env=env, **kwargs)
        # The window is read as it takes the focus, then the entry in it.
        wait_until(lambda: any("タイマーの分数の入力" in u for u in self.reader.said()),
                   timeout=30, what="the entry read")
        return s

    def heard_after(self, mark, what, check):
        """Waits until the reader has said something since `mark` for which `check` holds."""
        return wait_until(lambda: [u for u in self.reader.said(mark) if check(u)], timeout=20,
                          what=what)

    def settle(self, s):
        """Waits until the reader has caught up with everything so far: a key it echoes, pressed
        now, is said."""
        mark = self.reader.mark()
        s.key("shift")
        self.heard_after(mark, "the echo of shift", lambda u: "shift" in u)
        return self.reader.mark()

    def test_each_control_is_read_once_and_whole_and_a_focused_time_box_keeps_quiet(self):
        s = self.listen(start=f"{DAY} 05:00:00")
        said = self.reader.said()
        self.assertTrue(any("時計とタイマー" in u for u in said), f"the window: {said}")
        # To the time box: its name, and the time whole, once.
        mark = self.reader.mark()
        s.key("Tab")
        self.heard_after(mark, "the time box's name", lambda u: "現在時刻の表示" in u)
        times = self.heard_after(mark, "the time", lambda u: TIME.search(u))
        self.assertEqual([TIME.search(u).group() for u in times], ["5:00:00"], times)
        # The time changes three times under the focus: not a word of it.
        quiet = self.settle(s)
        for second in (1, 2, 3):
            self.step(s, f"05:00:{second:02d}", shows=f"5:00:{second:02d}")
        after = self.settle(s)
        heard = self.reader.said(quiet)[:after - quiet]
        self.assertFalse([u for u in heard if TIME.search(u)], f"heard while focused: {heard}")
        # Asked (where am I), the box is read again, whole.
        mark = self.reader.mark()
        s.key("KP_Enter")
        self.heard_after(mark, "the time read on asking", lambda u: "5:00:03" in u)
        # On to the button and back to the entry: each read once by name.
        for name in ("タイマー", "タイマーの分数の入力"):
            mark = self.reader.mark()
            s.key("Tab")
            self.heard_after(mark, name, lambda u: u.startswith(name))
            names = [u for u in self.reader.said(mark) if u.startswith(name)]
            self.assertEqual(len(names), 1, self.reader.said(mark))
        # The window's title, by Orca's title command (Insert+KP_Enter).
        mark = self.reader.mark()
        s.xdotool("keydown", "Insert", "key", "KP_Enter", "keyup", "Insert")
        self.heard_after(mark, "the title", lambda u: u.strip(". ") == "時計とタイマー")

    def test_a_count_started_and_ended_from_the_keyboard_is_heard(self):
        pulse = PulseServer().__enter__()
        self.addCleanup(pulse.__exit__, None, None, None)
        s = self.listen(start=f"{DAY} 11:00:00",
                        extra_env={"PULSE_SERVER": pulse.server, "CANBERRA_DRIVER": "pulse"})
        # Typed into the entry, which has the focus, and started with Return: the count is read,
        # name and value, and has the focus (a Space or Return typed next does not end it).
        mark = self.reader.mark()
        s.type("0.05")
        s.key("Return")
        self.heard_after(mark, "the count's name", lambda u: "残り秒数の表示" in u)
        self.heard_after(mark, "the count", lambda u: u.strip(". ") == "3")
        self.assertTrue(s.state("Text3")[2], "the focus on the count")
        self.assertNotIn("現在の時刻", " ".join(self.reader.said(mark)))
        # The end, with the bell ringing: told in words too.
        mark = self.reader.mark()
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.traced("sound: bell") == 3, what="three bells")
        self.heard_after(mark, "the end of the count", lambda u: "タイマー終了" in u)
        # Back to the clock from the keyboard: the entry is read with its whole text, selected.
        mark = self.reader.mark()
        s.key("shift+Tab")
        self.heard_after(mark, "現在の時刻", lambda u: u.startswith("現在の時刻"))
        mark = self.reader.mark()
        s.key("space")
        self.heard_after(mark, "the entry", lambda u: "タイマーの分数の入力" in u)
        self.heard_after(mark, "the entry's text, whole", lambda u: u.startswith("0.05"))


if __name__ == "__main__":
    unittest.main()
