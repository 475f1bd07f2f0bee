"""A count one can walk away from: it keeps the time while the machine sleeps or the program
stands still, a count that ran out meanwhile rings on waking and says when it reached zero, and
idle suspend is held off while a count runs. A sleep is shown to the program as a process sees
one: the system and boot-time clocks jump together, the monotonic clock does not (a stepped
clock, session.Session). Stand-ins for the desktop portal and the notification service on the
test's D-Bus session record what the program asks of them."""

import signal
import time
import unittest

from harness import APP_ID, COMMAND1, DAY, RecordingService, WindowTest, wait_until
from test_notice import NotificationService


class PortalService(RecordingService):
    """The stand-in portal (portal_server.py), recording Inhibit and Close."""

    def __init__(self):
        super().__init__("portal_server.py")

    def calls(self, kind):
        return [c for c in self.records() if c["call"] == kind]


class SessionManagerService(RecordingService):
    """The stand-in gnome-session (session_manager_server.py), recording Inhibit and Uninhibit;
    with `refuse`, refusing every Inhibit."""

    def __init__(self, refuse=False):
        super().__init__("session_manager_server.py", *(["refuse"] if refuse else []))

    def calls(self, kind):
        return [c for c in self.records() if c["call"] == kind]


class Sleep(WindowTest):
    def test_a_sleep_is_counted_and_a_count_that_ran_out_rings_on_waking(self):
        notices = NotificationService()
        self.addCleanup(notices.stop)
        s = self.started("11:00:00")
        s.enter_minutes("0.5")
        wait_until(lambda: s.text("Text3") == "30", what="the countdown")
        self.count_through(s, ["29", "28"], f"{DAY} 11:00:01")
        # Fifteen seconds of sleep: all of them counted at the first tick after it.
        s.set_time(f"{DAY} 11:00:17")
        wait_until(lambda: s.text("Text3") == "13", what="the count after the sleep")
        # Hands where 13 s puts them: minutes-left one mark past 12, seconds-left at 13.
        self.settled(s, lambda img: img.shows_hands(200, [6, 78]), "the hands after the sleep")
        self.assertEqual(s.beeps(), 0)
        # Forty seconds of sleep, past zero (reached at 11:00:30): the end on waking.
        s.set_time(f"{DAY} 11:00:57")
        wait_until(lambda: s.beeps() == 3, what="three beeps on waking")
        self.assertEqual(s.text("Text3"), "0")
        self.settled(s, lambda img: img.shows_hands(200, [0, 6]), "the hands at the end")
        # Told in a notice however the bell did (the window is in front), with the time of zero.
        notice = wait_until(lambda: [c for c in notices.calls() if c["call"] == "Notify"],
                            what="the notice")
        self.assertEqual(len(notice), 1, notice)
        self.assertIn("11:00:30", notice[0]["body"])
        self.assertEqual(notice[0]["hints"].get("urgency"), 2)

    def test_a_stopped_program_counts_the_seconds_it_stood_still(self):
        # The system's own clock: the program is stopped for seven seconds of a 21-second count.
        s = self.session(fake_clock=False)
        wait_until(lambda: s.text("Text1") not in ("", "Text1"), what="activation")
        s.enter_minutes("0.35")
        wait_until(lambda: s.text("Text3") == "20", what="the first tick")
        first_tick = time.monotonic()
        wait_until(lambda: s.text("Text3") == "18", what="two more ticks")
        s.app.send_signal(signal.SIGSTOP)
        time.sleep(7)
        s.app.send_signal(signal.SIGCONT)
        # Once it has ticked again, what it shows is what is left of the count, give or take the
        # second it was read in: not seven seconds more.
        wait_until(lambda: int(s.text("Text3")) < 18, what="a tick after the stop")
        before = time.monotonic()
        shown = int(s.text("Text3"))
        after = time.monotonic()
        self.assertLessEqual(shown, 20 - (before - first_tick) + 1.5)
        self.assertGreaterEqual(shown, 20 - (after - first_tick) - 1.5)
        wait_until(lambda: s.beeps() == 3, timeout=30, what="three beeps")

    def test_idle_suspend_is_held_off_while_a_count_runs(self):
        portal = PortalService()
        self.addCleanup(portal.stop)
        s = self.started("11:00:00")
        self.assertEqual(portal.calls("Inhibit"), [], "held in clock mode")
        # A count that ends: held from its start, let go at its end.
        s.enter_minutes("0.05")
        held = wait_until(lambda: portal.calls("Inhibit"), what="the inhibitor")
        self.assertEqual(len(held), 1, held)
        self.assertEqual(held[0]["flags"], 4, "suspend only: the screen may blank and lock")
        self.assertTrue(held[0]["options"].get("reason"))
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: [c["handle"] for c in portal.calls("Close")] == [held[0]["handle"]],
                   what="the inhibitor let go at the end")
        # A count left by 「現在の時刻」.
        s.click(COMMAND1)
        wait_until(lambda: s.state("Text1")[1], what="clock mode")
        s.enter_minutes("1")
        held = wait_until(lambda: portal.calls("Inhibit")[1:], what="the second inhibitor")
        s.click(COMMAND1)
        wait_until(lambda: portal.calls("Close")[1:] == [{"call": "Close",
                                                          "handle": held[0]["handle"]}],
                   what="the inhibitor let go at 「現在の時刻」")
        # A count running when the program ends.
        s.enter_minutes("1")
        held = wait_until(lambda: portal.calls("Inhibit")[2:], what="the third inhibitor")
        self.assertEndsCleanly(s)
        self.assertEqual([c["handle"] for c in portal.calls("Close")[2:]], [held[0]["handle"]],
                         "let go as the program ends")

    def test_the_portal_is_told_who_asks_before_it_is_asked(self):
        portal = PortalService()
        self.addCleanup(portal.stop)
        s = self.started("11:00:00")
        s.enter_minutes("1")
        held = wait_until(lambda: portal.calls("Inhibit"), what="the inhibitor")[0]
        calls = portal.records()
        registered = [c for c in calls if c["call"] == "Register"]
        self.assertEqual([c["app_id"] for c in registered], [APP_ID])
        self.assertEqual(registered[0]["sender"], held["sender"], "one connection for both")
        self.assertLess(calls.index(registered[0]), calls.index(held))

    def test_where_gnome_session_runs_it_takes_the_inhibitor_by_name(self):
        portal = PortalService()
        self.addCleanup(portal.stop)
        manager = SessionManagerService()
        self.addCleanup(manager.stop)
        s = self.started("11:00:00")
        s.enter_minutes("0.05")
        held = wait_until(lambda: manager.calls("Inhibit"), what="the inhibitor")
        self.assertEqual(len(held), 1, held)
        self.assertEqual((held[0]["app_id"], held[0]["flags"]), (APP_ID, 4))
        self.assertTrue(held[0]["reason"])
        wait_until(lambda: s.traced(f"inhibit: held session manager {held[0]['cookie']}"),
                   what="held, as the session manager answered")
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: manager.calls("Uninhibit") == [{"call": "Uninhibit",
                                                           "cookie": held[0]["cookie"]}],
                   what="the inhibitor let go at the end")
        self.assertEqual(portal.calls("Inhibit"), [], "asked twice")

    def test_a_refusal_is_said_and_the_count_runs(self):
        manager = SessionManagerService(refuse=True)
        self.addCleanup(manager.stop)
        s = self.started("11:00:00")
        s.enter_minutes("0.05")
        wait_until(lambda: s.traced("inhibit: none (org.gnome.SessionManager.GeneralError"),
                   what="the refusal, said with its cause")
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() == 3, what="three beeps")
        self.assertEqual(s.traced("inhibit: held"), 0, "said held though refused")

    def test_without_a_portal_nothing_is_held_and_the_count_runs(self):
        s = self.started("11:00:00")
        s.enter_minutes("0.05")
        wait_until(lambda: s.traced("inhibit: none"), what="no portal, said in the trace")
        self.count_to_zero(s, 3, f"{DAY} 11:00:01")
        wait_until(lambda: s.beeps() == 3, what="three beeps")


if __name__ == "__main__":
    unittest.main()
