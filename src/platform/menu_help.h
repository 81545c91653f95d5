#pragma once
// A menu item's help text where the user can see it. wx shows a menu item's help in the frame's
// status bar, and the main window has none: each port shows it where its desktop shows help for
// a menu item without one (on GTK, the item's tooltip). The port menu relies on it: two serial
// adapters of one kind are told apart by their help before one is chosen.

#include <string>

class wxMenuItem;

namespace pelkor::platform {

// Shows `text` (UTF-8) as `item`'s help from now on, where the desktop shows it; empty: no help
// is shown. wx's own help string (wxMenuItem::SetHelp) is the caller's to set as well.
void ShowMenuHelp(wxMenuItem& item, const std::string& text);

// Gives check item `item` the look of one of a group of choices (a radio item's), where the
// desktop has one: the port menu's items are ticked by the program alone, one or none, which a
// radio group cannot show (it always keeps one ticked).
void DrawAsChoice(wxMenuItem& item);

}  // namespace pelkor::platform
