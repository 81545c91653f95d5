#pragma once
// The controls' and menu items' first states: which are disabled, checked or marked when the
// window has just been built, before the start-up actions run. The window's layout and the test
// view both read this one table, so the two cannot drift apart.

namespace pelkor::presenter {

// False for a control that starts disabled (the key labels, DeleteScene, SceneOrderControl,
// ExecAddress and its label); true for every other control.
bool FirstEnabled(int control_id);
// True for a check box that starts checked (SignalEnable).
bool FirstChecked(int control_id);
// True for a menu item that starts marked: the first port item, "9600 b/s", "Pamięci RAM".
bool FirstMarked(int menu_id);

}  // namespace pelkor::presenter
