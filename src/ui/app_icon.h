#pragma once
// The window's own icon (title bar, task switcher, window list): the picture the desktop's menu
// shows for the program, built into it so it needs no installed icon theme.

#include <wx/iconbndl.h>

namespace pelkor::ui {

// One icon per rendered size (16 to 256 pixels, square). Needs the toolkit initialised.
wxIconBundle AppIconBundle();

}  // namespace pelkor::ui
