"""The end of a countdown as it is heard: three bells recorded from a private sound server, and
the fallback where there is no sound server at all."""

import os
import signal
import time
import unittest

from harness import CLOCK, COMMAND1, COUNTDOWN, DAY, WindowTest, wait_until
from sound import PipeWireServer, PulseServer, SilentServer, bursts


class Sound(WindowTest):
    # An entry and what its count shows, from the click to its end.
    THREE_SECONDS = ("0.05", ["3", "2", "1", "0"])
    # 2.4 s: the count passes below zero at its third second, and ends there.
    WITH_A_FRACTION = ("0.04", ["2.4", "1.4", "0.4", "0"])

    def count_three_seconds(self, s, minute=0, count=THREE_SECONDS):
        """A count (by default of three seconds) from 11:mm:00, from the clock, to its end."""
        if minute > 0:
            s.click(COMMAND1)
            wait_until(lambda: s.state("Text1")[1], what="clock mode")
            s.set_time(f"{DAY} 11:{minute:02d}:00")
        entry, shown = count
        s.enter_minutes(entry)
        wait_until(lambda: s.text("Text3") == shown[0], what="the countdown")
        self.count_through(s, shown[1:], f"{DAY} 11:{minute:02d}:01")

    def test_three_bells_are_heard_apart(self):
        for server in (PulseServer, PipeWireServer):
            with self.subTest(server=server.__name__):
                self.three_bells_from(server)

    def test_a_count_with_a_fraction_of_a_second_is_heard_to_end(self):
        self.three_bells_from(PulseServer, self.WITH_A_FRACTION)

    def three_bells_from(self, server, count=THREE_SECONDS):
        with server() as sound:
            raw = os.path.join(sound.dir, "recording.raw")
            recorder = sound.record(raw)
            wait_until(lambda: os.path.exists(raw) and os.path.getsize(raw) > 8820,
                       what="the recorder")
            with self.running("11:00:00", extra_env={"PULSE_SERVER": sound.server,
                                                     "CANBERRA_DRIVER": "pulse"}) as s:
                self.count_three_seconds(s, count=count)
                wait_until(lambda: s.traced("sound: bell") == 3, what="three bells played")
                time.sleep(1.0)
                recorder.send_signal(signal.SIGINT)
                recorder.wait()
                count, runs = bursts(raw, raw + ".wav")
                self.assertEqual(count, 3, f"bursts recorded: {runs}")
                self.assertEqual(s.beeps(), 3)
                self.assertEqual(s.traced("sound: fallback"), 0)

    def test_no_sound_server_falls_back_and_nothing_hangs(self):
        s = self.started("11:00:00",
                         extra_env={"PULSE_SERVER": "unix:/nonexistent/pulse/native",
                                    "CANBERRA_DRIVER": "pulse"})
        self.count_three_seconds(s)
        wait_until(lambda: s.traced("sound: fallback") == 3, what="three fallback beeps")
        self.assertEqual(s.beeps(), 3)
        self.assertMode(s, COUNTDOWN)
        # Still answering: back to the clock.
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")

    def test_a_sound_server_that_never_answers_holds_nothing(self):
        with SilentServer() as silent:
            s = self.started("11:00:00", extra_env={"PULSE_SERVER": silent.server,
                                                    "CANBERRA_DRIVER": "pulse"})
            self.count_three_seconds(s)
            # The bell is not heard in time: the toolkit's beep stands in, while the sound
            # server still holds the bell's thread; the alert's other two come with it, not a
            # deadline apart each.
            wait_until(lambda: s.traced("sound: fallback") == 3, timeout=20,
                       what="three fallback beeps")
            self.assertEqual(s.traced("sound: bell"), 0)
            at = [int(m.split()[2]) for m in s.trace() if m.startswith("sound: fallback ")]
            self.assertLess(at[-1] - at[0], 1000, f"fallbacks at {at} ms")
            # The window answers: back to the clock, whose hands move on.
            s.click(COMMAND1)
            wait_until(lambda: s.state("Text1")[1], what="clock mode")
            self.assertMode(s, CLOCK)
            self.step(s, "11:00:30", shows="11:00:30")
            self.settled(s, lambda img: img.shows_hands(223, [180]), "the second hand at 30")
            # And ends at once when asked, however long the sound server would hold it.
            asked = time.monotonic()
            self.assertEqual(s.stop(signal.SIGTERM), 0, s.log())
            self.assertLess(time.monotonic() - asked, 5, "the program took long to end")

    def test_a_sound_server_started_later_or_restarted_is_used_at_the_next_count(self):
        sound = PulseServer()  # its socket is known before it runs
        s = self.started("11:00:00",
                         extra_env={"PULSE_SERVER": sound.server, "CANBERRA_DRIVER": "pulse"})
        self.count_three_seconds(s)
        wait_until(lambda: s.traced("sound: fallback") == 3, what="three fallback beeps")
        with sound:
            self.count_three_seconds(s, minute=1)
            wait_until(lambda: s.traced("sound: bell") == 3, timeout=30, what="three bells")
            sound.restart()
            self.count_three_seconds(s, minute=2)
            wait_until(lambda: s.traced("sound: bell") == 6, timeout=30,
                       what="three bells more")
        self.assertEqual(s.traced("sound: fallback"), 3, s.log())
        self.assertEqual(s.beeps(), 9)


if __name__ == "__main__":
    unittest.main()
