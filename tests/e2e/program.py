"""What the tests know of the program: where it and its test helpers are, its names, where its
controls stand, and the states of its controls in each mode."""

import os


BINARY = os.environ.get("TOKEI_BINARY", os.path.join(os.path.dirname(__file__), "../../build/tokei-timer"))
# The preload library that makes the boot-time clock follow a stepped clock.
BOOT_CLOCK = os.environ.get("TOKEI_BOOT_CLOCK", os.path.join(
    os.path.dirname(BINARY), "tests", "libboot_clock.so"))
# Built with the sanitizers (CI's second pass)?
SANITIZED = os.environ.get("TOKEI_SANITIZED") == "1"
# Draws the time box as the line edit itself draws a text (tests/time_box_reference.cpp).
TIME_BOX_REFERENCE = os.environ.get("TOKEI_TIME_BOX_REFERENCE", os.path.join(
    os.path.dirname(BINARY), "tests", "time_box_reference"))
TITLE = "時計とタイマー"
# The desktop entry's id: the Wayland app id, the notice's icon and entry.
APP_ID = "net.tokeitimer.TokeiTimer"
# The program's trace, switched on: its logging categories' debug messages.
TRACE_RULES = "tokei.*.debug=true"

# Where the controls stand in the window (left, top, width, height).
LABEL1 = (8, 8, 305, 49)
TEXT1 = (296, 344, 225, 70)
TEXT2 = (712, 96, 41, 33)
TEXT3 = (296, 344, 225, 73)
COMMAND1 = (624, 8, 161, 41)
COMMAND2 = (624, 56, 161, 41)
CENTRE = (400, 300)

# The day every session's clock is set on.
DAY = "2026-12-13"
# Control states in each mode: (enabled, showing) of each control AT-SPI can see.
CLOCK = {"Command1": (False, True), "Command2": (True, True), "Text2": (True, True),
         "Label2": (True, True), "Text1": (True, True), "Text3": (True, False)}
COUNTDOWN = {"Command1": (True, True), "Command2": (False, True), "Text2": (False, True),
             "Label2": (False, True), "Text1": (True, False), "Text3": (True, True)}

# Accessible names of the controls.
NAMES = {
    "Command1": "現在の時刻",
    "Command2": "タイマー",
    "Text2": "タイマーの分数の入力",
    "Label2": "分",
    "Text1": "現在時刻の表示",
    "Text3": "残り秒数の表示",
}
# Roles by their numbers, which stay; their names change between AT-SPI releases ("push button"
# became "button").
ROLES = {"Command1": "ROLE_PUSH_BUTTON", "Command2": "ROLE_PUSH_BUTTON", "Label2": "ROLE_LABEL"}
