"""The count on the task bar, as a dock sees it: the program's com.canonical.Unity.LauncherEntry
updates (progress, the minutes left, the call for attention at the end) recorded on the test's
D-Bus session, and its answer to Query, which a dock started later asks."""

import unittest

from gi.repository import Gio, GLib
from harness import APP_ID, COMMAND1, DAY, RecordingService, WindowTest, wait_until

URI = f"application://{APP_ID}.desktop"


class Watcher(RecordingService):
    """What a dock hears (launcher_watcher.py)."""

    def __init__(self):
        super().__init__("launcher_watcher.py")

    def updates(self):
        return self.records()


def shown(update):
    """What a dock shows for an update: (progress %, count) while visible, 'urgent', or None."""
    p = update["properties"]
    if p["urgent"]:
        return "urgent"
    if not p["progress-visible"]:
        return None
    return (round(p["progress"] * 100), p["count"])


class TaskBar(WindowTest):
    def query(self, update):
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync(update["sender"], update["path"], "com.canonical.Unity.LauncherEntry",
                              "Query", None, GLib.VariantType("(sa{sv})"),
                              Gio.DBusCallFlags.NONE, 5000, None).unpack()
        return reply

    def test_a_count_shows_its_progress_and_minutes_and_asks_for_attention_at_the_end(self):
        watcher = Watcher()
        self.addCleanup(watcher.stop)
        s = self.started("11:00:00")
        # 2.5 minutes: 150 s, three minutes rounded up.
        s.enter_minutes("2.5")
        wait_until(lambda: watcher.updates(), what="the first update")
        self.assertEqual(shown(watcher.updates()[0]), (0, 3))
        self.assertTrue(all(u["uri"] == URI for u in watcher.updates()))
        # One update a visible change, not one a second: the first second is 0.7 % of 150.
        self.count_through(s, ["149", "148", "147"], f"{DAY} 11:00:01")
        wait_until(lambda: len(watcher.updates()) == 3, what="two more updates")
        self.assertEqual([shown(u) for u in watcher.updates()], [(0, 3), (1, 3), (2, 3)])
        # Asleep till 120 s are left: two minutes.
        s.set_time(f"{DAY} 11:00:30")
        wait_until(lambda: shown(watcher.updates()[-1]) == (20, 2), what="20 %, two minutes")
        uri, properties = self.query(watcher.updates()[-1])
        self.assertEqual((uri, properties["progress-visible"], properties["count"]), (URI, True, 2))
        # The end: attention asked for until the user presses 「現在の時刻」; then nothing shows.
        s.set_time(f"{DAY} 11:02:30")
        wait_until(lambda: shown(watcher.updates()[-1]) == "urgent", what="urgent at the end")
        self.assertTrue(self.query(watcher.updates()[-1])[1]["urgent"])
        s.click(COMMAND1)
        wait_until(lambda: shown(watcher.updates()[-1]) is None, what="nothing in clock mode")
        self.assertFalse(self.query(watcher.updates()[-1])[1]["count-visible"])


if __name__ == "__main__":
    unittest.main()
