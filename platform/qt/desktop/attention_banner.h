// GNOME Shell turns a window's call for attention into a banner of its own ("“時計とタイマー” is
// ready"), shown in place of the count's end notice, which then waits collapsed in the message
// list with its 「もう一度」 out of sight (checked with GNOME Shell 48 on X11). Plasma marks the
// task bar's entry and shows the notice as well (checked with Plasma 6.3).
#pragma once

namespace tokei {

// Whether the desktop's shell shows a call for attention as a banner that hides a notice.
bool AttentionHidesNotices();

}  // namespace tokei
