#pragma once
// Where a key comes from. The main window's frame sees every key the program receives (its key
// hook), also keys meant for an open menu, a choice's pop-up list or a dialog; only the keys
// pressed in the frame itself may act on the channels. wx does not tell them apart; the
// toolkit underneath does.

class wxWindow;

namespace pelkor::platform {

// True exactly when the key being delivered now was pressed in `frame`'s own top-level window
// and is the frame's to use: no menu, pop-up list or modal dialog holds the keyboard, the key did
// not arrive at another top-level window, and it is not the desktop's key that opens the menu
// bar (F10 by default on GTK). False when no key event is being delivered. Call it from the
// frame's key hook, while the event is being handled.
bool KeyBelongsToFrame(const wxWindow& frame);

}  // namespace pelkor::platform
