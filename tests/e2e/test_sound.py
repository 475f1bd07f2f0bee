"""The end of a countdown as it is heard: three bells recorded from a private sound server, and
the fallback where there is no sound server at all."""

import os
import signal
import time
import unittest

from harness import Session, wait_until
from sound import PipeWireServer, PulseServer, bursts
from test_window import COUNTDOWN, DAY, WindowTest, setUpModule, tearDownModule  # noqa: F401


class Sound(WindowTest):
    def count_three_seconds(self, s):
        wait_until(lambda: s.text("Text1") == "11:00:00", what="activation")
        s.enter_minutes("0.05")
        wait_until(lambda: s.text("Text3") == "3", what="the countdown")
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")

    def test_three_bells_are_heard_apart(self):
        for server in (PulseServer, PipeWireServer):
            with self.subTest(server=server.__name__):
                self.three_bells_from(server)

    def three_bells_from(self, server):
        with server() as sound:
            raw = os.path.join(sound.dir, "recording.raw")
            recorder = sound.record(raw)
            wait_until(lambda: os.path.exists(raw) and os.path.getsize(raw) > 8820,
                       what="the recorder")
            s = Session(start=f"{DAY} 11:00:00",
                        extra_env={"PULSE_SERVER": sound.server, "CANBERRA_DRIVER": "pulse"})
            try:
                s.start()
                self.count_three_seconds(s)
                wait_until(lambda: s.log().count("sound: bell") == 3, what="three bells played")
                time.sleep(1.0)
                recorder.send_signal(signal.SIGINT)
                recorder.wait()
                count, runs = bursts(raw, raw + ".wav")
                self.assertEqual(count, 3, f"bursts recorded: {runs}")
                self.assertEqual(s.beeps(), 3)
                self.assertNotIn("fallback", s.log())
            finally:
                self.assertEndsCleanly(s)

    def test_no_sound_server_falls_back_and_nothing_hangs(self):
        s = self.session(start=f"{DAY} 11:00:00",
                         extra_env={"PULSE_SERVER": "unix:/nonexistent/pulse/native",
                                    "CANBERRA_DRIVER": "pulse"})
        self.count_three_seconds(s)
        wait_until(lambda: s.log().count("sound: fallback") == 3, what="three fallback beeps")
        self.assertEqual(s.beeps(), 3)
        self.assertMode(s, COUNTDOWN)
        # Still answering: back to the clock.
        s.click((624, 8, 161, 41))
        wait_until(lambda: s.state("Text1")[1], what="clock mode")


if __name__ == "__main__":
    unittest.main()
