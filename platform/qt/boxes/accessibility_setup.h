// Makes the window's text boxes meet assistive technology through their own interfaces (the
// display boxes through DisplayAccessible, the entry through EntryAccessible), and the display
// boxes' changes go unannounced: their text, caret and selection (what the line edit reports as
// its text is set) are not passed on. A change passed on at the moment the focus arrived made
// Orca 43 take the box for the focus unannounced, and say nothing.
//
// The changes are held back by an update handler laid over Qt's
// (QAccessible::installUpdateHandler, public in Qt 6.4 and 6.8, which call it in place of the
// platform's when one is installed).
#pragma once

namespace tokei {

// Once, at start-up.
void SetUpTextBoxAccessibility();

}  // namespace tokei
