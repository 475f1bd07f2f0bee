"""Writes pictures of the real window into docs/: the clock at a fixed time, and a countdown.

Run under dbus-run-session with Debian's /usr/bin/python3 (`make screenshots` does)."""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))

from harness import Session, start_accessibility_bus, wait_until

DOCS = os.path.join(HERE, "..", "docs")
DAY = "2026-12-13"


def save(session, name):
    ppm = os.path.join(session.tmp, name + ".ppm")
    session.grab().save(ppm)
    subprocess.run(["convert", ppm, os.path.join(DOCS, name + ".png")], check=True)
    print("wrote", os.path.join("docs", name + ".png"))


def main():
    os.makedirs(DOCS, exist_ok=True)
    bus = start_accessibility_bus()
    try:
        with Session(start=f"{DAY} 10:08:36") as s:
            wait_until(lambda: s.text("Text1") == "10:08:36", what="activation")
            s.set_time(f"{DAY} 10:08:37")
            wait_until(lambda: s.grab().shows_hands(200, [48, 222]), what="the clock's hands")
            save(s, "clock")

            s.enter_minutes("5")
            wait_until(lambda: s.text("Text3") == "300", what="the countdown")
            for stamp, left in (("10:08:38", "299"), ("10:08:39", "298")):
                s.set_time(f"{DAY} {stamp}")
                wait_until(lambda: s.text("Text3") == left, what=left)
            wait_until(lambda: s.grab().shows_hands(200, [30, 348]), what="the countdown hands")
            save(s, "countdown")
    finally:
        bus.terminate()


if __name__ == "__main__":
    main()
