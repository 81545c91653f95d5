#pragma once
// The menu bar, made from the menu rows of presenter/window_table.h.

#include <wx/accel.h>

class wxMenuBar;

namespace pelkor::ui {

// Every menu, item, radio group and submenu of the rows, with the items the rows mark marked
// (marking a radio item unmarks the others of its group). A choice item is a check item drawn
// as a radio item: only the program ticks and unticks it.
wxMenuBar* BuildMenuBar();
// The shortcuts of the rows beyond the one each item shows, for the window's accelerator table.
wxAcceleratorTable ExtraShortcuts();

}  // namespace pelkor::ui
