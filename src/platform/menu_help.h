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

}  // namespace pelkor::platform
