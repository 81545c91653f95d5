#pragma once
// Where a key comes from, as GTK knows it. The frame's key hook sees every key, including keys
// meant for a menu, a list's pop-up or a dialog; only the keys pressed in the frame itself may act
// on the channels.

class wxWindow;

namespace pelkor::ui {

// True when the key GTK is delivering now was pressed in `frame`'s own window: no menu, pop-up or
// modal dialog holds the keyboard, the key arrived at a window of `frame` rather than of another
// top-level window, and it is not the desktop's key that opens the menu bar (F10 by default).
// False when no key event is being delivered.
bool KeyBelongsToFrame(const wxWindow& frame);

}  // namespace pelkor::ui
