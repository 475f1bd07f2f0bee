"""Minutes typed as our users type them: through a real Japanese input method (fcitx5 with mozc,
in hiragana mode), into the real window. Run as an ordinary user (mozc refuses root)."""

import unittest

from harness import CLOCK, COMMAND1, COMMAND2, COUNTDOWN, TEXT2, WindowTest, wait_until
from input_method import Fcitx

REFUSED = None  # the entry arms nothing: clock mode, the cursor back in the entry

# (keys typed in hiragana mode, what the input method commits, Text3 right after the click or
# REFUSED)
TYPED = [
    ("1.5", "１．５", "90"),
    ("3", "３", "180"),
    ("10hunn", "１０ふん", "600"),
    (".5", "。５", "30"),          # "." before any digit comes as the ideographic full stop
    ("-5", "\u2212５", REFUSED),  # "-" before a digit comes as the minus sign U+2212
    ("1:30", "１：３０", "90"),     # a time as m:ss, its colon full-width
]


class InputMethod(WindowTest):
    def setUp(self):
        self.ime = Fcitx()
        self.s = self.started("05:00:00", services=[self.ime], extra_env=Fcitx.ENV)
        self.s.click(TEXT2)
        wait_until(lambda: self.s.state("Text2")[2], what="the cursor in the entry")
        wait_until(self.ime.ready, what="the entry's input context")
        self.s.key("ctrl+space")  # the input method on, in hiragana mode
        wait_until(self.ime.active, what="the input method on")

    def compose(self, keys):
        """Empties the entry and types the keys; waits until the entry draws the composition,
        which stays open."""
        self.s.click(TEXT2)
        self.s.key("ctrl+a", "BackSpace")
        wait_until(lambda: self.s.text("Text2") == "", what="the entry empty")
        self.s.type(keys)
        wait_until(lambda: self.inked_columns() > 4, what="the composition drawn")

    def enter(self, keys, committed):
        self.compose(keys)
        self.assertEqual(self.s.text("Text2"), "", "the composition is not yet the entry's text")
        self.s.key("Return")  # commits the composition
        wait_until(lambda: self.s.text("Text2") == committed, what=f"the entry to read {committed!r}")

    def start_countdown(self, shown):
        self.s.click(COMMAND2)
        wait_until(lambda: self.s.state("Text3")[1], what="the countdown")
        self.assertEqual(self.s.text("Text3"), shown)
        self.assertMode(self.s, COUNTDOWN)

    def back_to_clock(self):
        self.s.click(COMMAND1)
        wait_until(lambda: self.s.state("Text1")[1], what="clock mode")

    def inked_columns(self):
        """How many columns inside the entry's border hold anything but white: one or two for
        the caret, more for a character."""
        columns = self.entry_picture()[3:-3]
        return sum(any(p != (255, 255, 255) for p in column[3:-3]) for column in columns)

    def entry_picture(self):
        """The minutes entry's pixels, column by column."""
        image = self.s.grab()
        left, top, width, height = TEXT2
        return [tuple(image.pixel(x, y) for y in range(top, top + height))
                for x in range(left, left + width)]

    def test_numbers_typed_in_hiragana_mode_arm_what_they_say(self):
        for keys, committed, shown in TYPED:
            with self.subTest(keys=keys):
                self.enter(keys, committed)
                if shown is REFUSED:
                    self.s.click(COMMAND2)
                    wait_until(lambda: self.s.state("Text2")[2], what="the cursor in the entry")
                    self.assertMode(self.s, CLOCK)
                    self.assertEqual(self.s.text("Text2"), committed)
                    continue
                self.start_countdown(shown)
                self.assertEqual(self.s.text("Text2"), committed)
                self.back_to_clock()

    def test_a_time_converted_to_its_kanji_unit_arms_its_seconds(self):
        # 「９０びょう」 converted (Space) to 「９０秒」, then committed: ninety seconds.
        self.compose("90byou")
        self.s.key("space")  # converts; the next key commits
        self.s.key("Return")
        wait_until(lambda: "秒" in self.s.text("Text2"), what="秒 committed")
        self.start_countdown("90")

    def test_half_a_unit_converted_arms_what_it_says(self):
        # 「１ぷんはん」 converted (Space) to 「１分半」: a minute and a half, not one minute; and
        # 「１じかんはん」 to 「１時間半」.
        for keys, committed, shown in (("1punnhann", "１分半", "90"),
                                       ("1jikannhann", "１時間半", "5400")):
            with self.subTest(keys=keys):
                self.compose(keys)
                self.s.key("space")  # converts; the next key commits
                self.s.key("Return")
                wait_until(lambda: self.s.text("Text2") == committed, what=f"{committed} committed")
                self.start_countdown(shown)
                self.back_to_clock()

    def test_a_composition_left_open_is_committed_and_read(self):
        self.compose("3")
        self.start_countdown("180")
        self.assertEqual(self.s.text("Text2"), "３")

    def test_return_starts_the_countdown(self):
        self.enter("2", "２")
        self.s.key("Return")
        wait_until(lambda: self.s.state("Text3")[1], what="the countdown")
        self.assertEqual(self.s.text("Text3"), "120")

    def test_the_entry_shows_the_first_character_typed(self):
        # The entry empty, then with the first character alone: left, and while a count runs.
        self.s.key("Tab")
        wait_until(lambda: not self.s.state("Text2")[2], what="the focus to leave the entry")
        empty = self.entry_picture()
        self.enter("1", "１")
        self.s.key("Tab")
        wait_until(lambda: not self.s.state("Text2")[2], what="the focus to leave the entry")
        alone = self.entry_picture()
        self.start_countdown("60")
        alone_disabled = self.entry_picture()
        self.back_to_clock()
        inked = [x for x in range(len(alone)) if alone[x] != empty[x]]
        columns = range(0, max(inked) + 2)  # the character and the room after it

        for keys, committed, shown in TYPED:
            if not committed.startswith("１") or len(committed) < 2:
                continue
            with self.subTest(keys=keys):
                self.enter(keys, committed)
                self.s.key("Tab")
                wait_until(lambda: not self.s.state("Text2")[2], what="the focus to leave")
                wait_until(lambda: all(self.entry_picture()[x] == alone[x] for x in columns),
                           timeout=3, what=f"{committed!r} to show its first character")
                self.assertNotEqual(self.entry_picture(), alone, "more than the first character")
                self.start_countdown(shown)
                picture = self.entry_picture()
                self.assertTrue(all(picture[x] == alone_disabled[x] for x in columns),
                                f"{committed!r} shows its first character in the countdown")
                self.back_to_clock()


if __name__ == "__main__":
    unittest.main()
