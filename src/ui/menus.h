#pragma once
// The menu bar, made from the menu rows of presenter/window_table.h.

#include <wx/accel.h>

class wxMenuBar;

namespace pelkor::ui {

// Every menu, item, radio group and submenu of the rows, with the radio items the rows mark
// marked (marking one unmarks the others of its group).
wxMenuBar* BuildMenuBar();
// The shortcuts of the rows beyond the one each item shows, for the window's accelerator table.
wxAcceleratorTable ExtraShortcuts();

}  // namespace pelkor::ui
