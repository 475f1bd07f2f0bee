"""The end of a count told by a desktop notification when the bell may go unnoticed: the window
is behind another one, or no sound could be played. A stand-in notification service on the
test's D-Bus session records what the program asks of it."""

import os
import subprocess
import tempfile
import time
import unittest

from gi.repository import Gio, GLib
from harness import (APP_ID, CLOCK, COMMAND1, COUNTDOWN, DAY, TEXT2, TEXT3, RecordingService,
                     WindowTest, wait_until)
from sound import PulseServer, SilentServer
from window_manager import Openbox

NOWHERE = {"PULSE_SERVER": "unix:/nonexistent/pulse/native", "CANBERRA_DRIVER": "pulse"}


class NotificationService(RecordingService):
    def __init__(self, hold=False):
        """With `hold`, the service answers no post until release() is called."""
        handle, self.release_path = tempfile.mkstemp(prefix="tokei-release-")
        os.close(handle)
        os.remove(self.release_path)
        super().__init__("notification_server.py", *([self.release_path] if hold else []))

    def invoke(self, number, action, token=""):
        """The user clicks the notice (action "default") or one of its buttons."""
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        bus.call_sync("org.freedesktop.Notifications", "/org/freedesktop/Notifications",
                      "net.tokeitimer.test.NotificationControl", "InvokeAction",
                      GLib.Variant("(uss)", (number, action, token)), None,
                      Gio.DBusCallFlags.NONE, 5000, None)

    def calls(self):
        return self.records()

    def release(self):
        open(self.release_path, "w").close()

    def stop(self):
        super().stop()
        if os.path.exists(self.release_path):
            os.remove(self.release_path)


class Notice(WindowTest):
    def start(self, service=True, extra_env=None, hold=False, services=()):
        if service:
            self.service = NotificationService(hold)
            self.addCleanup(self.service.stop)
        s = self.started("11:00:00", extra_env=extra_env, services=services)
        s.xdotool("windowfocus", "--sync", s.window)  # in front, as a window manager puts it
        s.enter_minutes("0.05")
        wait_until(lambda: s.text("Text3") == "3", what="the countdown")
        return s

    def go_behind(self, s):
        """Another window comes in front and takes the focus."""
        cover = subprocess.Popen(["xlogo", "-geometry", "400x300+20+20"], env=s.x_env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (cover.terminate(), cover.wait()))
        window = wait_until(lambda: subprocess.run(
            ["xdotool", "search", "--class", "xlogo"], env=s.x_env, capture_output=True,
            text=True).stdout.split(), what="the other window")[0]
        s.xdotool("windowfocus", "--sync", window)
        wait_until(lambda: not s.state("Text2")[2] and not s.state("Text3")[2],
                   what="the focus elsewhere")

    def still(self, s, rect):
        """The picture of a rectangle once it stays the same for a second (longer than a caret
        stays on or off)."""
        def unchanged():
            before = s.grab().region(rect)
            time.sleep(1.0)
            return before if s.grab().region(rect) == before else None
        return wait_until(unchanged, what="the picture still")

    def notifies(self):
        return [c for c in self.service.calls() if c["call"] == "Notify"]

    def closes(self):
        return [c["id"] for c in self.service.calls() if c["call"] == "CloseNotification"]

    def assertPosted(self):
        notice = wait_until(lambda: self.notifies(), what="the notification")
        self.assertEqual(len(notice), 1, notice)
        notice = notice[0]
        self.assertEqual(notice["summary"], "タイマー終了")
        self.assertEqual(notice["icon"], APP_ID)
        self.assertEqual(notice["hints"].get("desktop-entry"), APP_ID)
        self.assertIs(notice["hints"].get("suppress-sound"), True)
        # Critical: shown over a full-screen window and through "do not disturb".
        self.assertEqual(notice["hints"].get("urgency"), 2)
        self.assertEqual(notice["actions"][2:], ["again", "もう一度"])
        return notice["id"]

    def test_a_count_ending_behind_another_window_is_notified_until_the_user_returns(self):
        s = self.start()
        self.go_behind(s)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() == 3, what="three beeps")
        number = self.assertPosted()
        time.sleep(0.5)
        self.assertEqual(self.closes(), [], "withdrawn while the user is away")
        s.xdotool("windowfocus", "--sync", s.window)
        wait_until(lambda: self.closes() == [number], what="the notification withdrawn")
        self.assertMode(s, COUNTDOWN)

    def test_the_task_bar_is_called_only_where_that_does_not_hide_the_notice(self):
        # GNOME Shell shows a call for attention as a banner of its own in place of the notice;
        # Plasma marks the task bar's entry and shows the notice too.
        for desktop, called in (("GNOME", False), ("ubuntu:GNOME", False), ("KDE", True)):
            with self.subTest(desktop=desktop):
                s = self.start(services=[Openbox()], extra_env={"XDG_CURRENT_DESKTOP": desktop})
                self.go_behind(s)
                self.count_to_zero(s, 3, f"{DAY} 11:00:01")
                self.assertPosted()
                state = lambda: subprocess.run(  # noqa: E731
                    ["xprop", "-id", str(s.window), "_NET_WM_STATE"], env=s.x_env,
                    capture_output=True, text=True).stdout
                if called:
                    wait_until(lambda: "_NET_WM_STATE_DEMANDS_ATTENTION" in state(),
                               what="the call for attention")
                else:
                    wait_until(lambda: s.beeps() == 3, what="three beeps")
                    self.assertNotIn("_NET_WM_STATE_DEMANDS_ATTENTION", state())
                self.assertEndsCleanly(s)
                self.service.stop()  # the next desktop's stand-in takes the name

    def test_again_on_the_notice_starts_the_same_count(self):
        s = self.start()
        self.go_behind(s)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        number = self.assertPosted()
        self.service.invoke(number, "again")
        wait_until(lambda: s.state("Text3")[1] and s.text("Text3") == "3",
                   what="the same count again")
        self.assertMode(s, COUNTDOWN)
        self.count_to_zero(s, 3, f"{DAY} 11:00:04")
        wait_until(lambda: s.beeps() == 6, what="three more beeps")

    def test_a_click_on_the_notice_brings_the_window_to_the_front(self):
        # Under a window manager, which hands the focus to a window that asks for it.
        s = self.start(services=[Openbox()])
        self.go_behind(s)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        number = self.assertPosted()
        self.service.invoke(number, "default", "token-of-the-click")
        wait_until(lambda: s.state("Text3")[2], what="the window in front, the count focused")
        self.assertMode(s, COUNTDOWN)

    def test_current_time_withdraws_it(self):
        s = self.start()
        self.go_behind(s)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        number = self.assertPosted()
        # Pressed through the accessibility bus, as a screen reader would: the window stays
        # behind the other one.
        s.control("Command1").queryAction().doAction(0)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        wait_until(lambda: self.closes() == [number], what="the notification withdrawn")

    def test_no_notification_while_the_window_is_in_front_and_the_bell_rings(self):
        # As most users run it, with no assistive technology (which would be told in words):
        # nothing can be read but the screen, so each second is waited for there.
        pulse = PulseServer().__enter__()
        self.addCleanup(pulse.__exit__, None, None, None)
        self.service = NotificationService()
        self.addCleanup(self.service.stop)
        s = self.started("11:00:00", accessible=False,
                         extra_env={"PULSE_SERVER": pulse.server, "CANBERRA_DRIVER": "pulse"})
        s.xdotool("windowfocus", "--sync", s.window)
        s.click(TEXT2)
        s.type("0.05")
        clock = s.grab().region(TEXT3)
        s.key("Return")
        self.settled(s, lambda img: img.region(TEXT3) != clock, "the count")
        # The focus, which a count takes, on to 「現在の時刻」: no caret blinks in the count then,
        # and what changes there is the count.
        s.key("Tab")
        for second in (1, 2, 3):
            box = self.still(s, TEXT3)
            s.set_time(f"{DAY} 11:00:{second:02d}")
            self.settled(s, lambda img: img.region(TEXT3) != box, "the count to change")
        wait_until(lambda: s.traced("sound: bell") == 3, what="three bells")
        time.sleep(1.0)
        self.assertEqual(self.notifies(), [])

    def test_with_assistive_technology_the_end_is_told_in_a_notice_as_the_bell_rings(self):
        # Heard by a screen reader, read on a braille display, seen with the sound turned off.
        pulse = PulseServer().__enter__()
        self.addCleanup(pulse.__exit__, None, None, None)
        s = self.start(extra_env={"PULSE_SERVER": pulse.server, "CANBERRA_DRIVER": "pulse"})
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.traced("sound: bell") == 3, what="three bells")
        self.assertPosted()

    def test_a_bell_that_could_not_be_played_is_notified(self):
        s = self.start(extra_env=NOWHERE)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.traced("sound: fallback") == 3, what="three fallback beeps")
        self.assertPosted()

    def test_current_time_during_the_bells_ends_the_alert(self):
        # A sound server that never answers: each bell falls back only after a while, so the
        # button comes between the first and the next.
        with SilentServer() as silent:
            s = self.start(extra_env={"PULSE_SERVER": silent.server, "CANBERRA_DRIVER": "pulse"})
            self.count_to_zero(s, 3, f"{DAY} 11:00:01")
            wait_until(lambda: s.traced("sound: fallback"), timeout=20, what="the first fallback")
            self.assertPosted()
            s.click(COMMAND1)
            wait_until(lambda: s.traced("notice: withdrawn"), what="the notice withdrawn")
            after = len(s.trace())
            # Longer than the next bell would take to fall back.
            time.sleep(6)
            self.assertEqual(s.traced("sound: fallback", since=after), 0)
            self.assertEqual(s.traced("notice: posted", since=after), 0)
            self.assertEqual(len(self.notifies()), 1, "a second notice")

    def test_withdrawn_before_the_service_answered_the_post_it_is_closed_once_it_does(self):
        s = self.start(extra_env=NOWHERE, hold=True)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        posted = wait_until(lambda: self.notifies(), what="the post")[0]["id"]
        s.click(COMMAND1)  # before the service has answered
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertEqual(self.closes(), [])
        self.service.release()
        wait_until(lambda: self.closes() == [posted], what="the notice closed once answered")

    def test_a_notice_asked_for_while_an_earlier_one_is_unanswered_is_posted(self):
        # A slow service: the first count's notice is still unanswered when the user goes back to
        # the clock and counts again; the second end is notified all the same.
        s = self.start(extra_env=NOWHERE, hold=True)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        first = wait_until(lambda: self.notifies(), what="the first post")[0]["id"]
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        s.enter_minutes("0.05")
        wait_until(lambda: s.text("Text3") == "3", what="the second count")
        self.count_to_zero(s, 3, f"{DAY} 11:00:04")
        wait_until(lambda: len(self.notifies()) == 2, what="the second post")
        self.service.release()
        # The first, withdrawn while unanswered, is closed once the service numbers it; the
        # second, wanted, stays.
        wait_until(lambda: self.closes() == [first], what="the first notice closed")
        wait_until(lambda: s.traced("notice: posted") == 2, what="both answered")
        self.assertEqual(self.closes(), [first])

    def test_an_action_for_no_notice_of_ours_is_ignored(self):
        s = self.start(extra_env=NOWHERE, hold=True)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        posted = wait_until(lambda: self.notifies(), what="the post")[0]["id"]
        # Before the service has answered no number is ours, 0 least of all.
        self.service.invoke(0, "again")
        self.service.invoke(posted, "again")
        self.service.release()
        wait_until(lambda: s.traced("notice: posted"), what="the service's answer")
        # Another program's notice, and 0 again.
        self.service.invoke(posted + 1, "again")
        self.service.invoke(0, "again")
        # A click on the notice itself, last: the one action taken, and no count started.
        self.service.invoke(posted, "default")
        wait_until(lambda: s.traced("notice: action"), what="the notice's own action")
        self.assertEqual([m for m in s.trace() if m.startswith("notice: action")],
                         ["notice: action default"], s.log())
        self.assertEqual(s.text("Text3"), "0", "a count started")

    def test_without_a_notification_service_all_goes_on_as_before(self):
        s = self.start(service=False, extra_env=NOWHERE)
        self.go_behind(s)
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.traced("sound: fallback") == 3, what="three fallback beeps")
        wait_until(lambda: s.traced("notice: none"), what="the notification refused")
        s.xdotool("windowfocus", "--sync", s.window)
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        self.assertMode(s, CLOCK)


if __name__ == "__main__":
    unittest.main()
