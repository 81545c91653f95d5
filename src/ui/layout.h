#pragma once
// The toolkit's side of the window's control rows (presenter/window_table.h): the wx style each
// kind of control gets, and the making of one control from its row. What a control is, where it
// sits and how it starts is the row's; only the wx flags and classes are here.

#include "presenter/window_table.h"

class wxWindow;

namespace pelkor::ui {

// The wx style of every control of this kind.
long StyleOf(presenter::ControlKind kind);

// Makes the control of `row` as a child of `parent`, in its first value, selection and check
// mark; nullptr for a row that is no control (the timer). Enabled state, font, colour,
// visibility and tooltip are the caller's to apply.
wxWindow* CreateControl(wxWindow* parent, const presenter::ControlRow& row);

}  // namespace pelkor::ui
