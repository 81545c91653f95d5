#pragma once
// Makes GTK 3 draw the window's small controls whole inside their fixed rectangles.
//
// GTK's default theme gives entries, buttons, choices, check boxes and sliders minimum sizes larger
// than this window's 15 x 15 check boxes, 18 px fields and 23 px choices; a widget allocated less
// than its minimum is drawn clipped and GTK prints CRITICAL warnings. The window's labels are also
// laid out for an 8-point interface font and run into their neighbours at GTK's usual 10 or 11.
//
// UseCompactStyle() installs an application style sheet with zero minimum sizes, tight paddings and
// 8-point text, and applies it to one window's client area: every control inside it fits its
// rectangle and no warning is printed, while menus, dialogs and other windows keep the theme's
// look. Controls with a font of their own keep it.

class wxWindow;

namespace pelkor::ui {

// Call after the toolkit is initialised and before the window's first control is created. The
// style sheet is installed once per screen however often this is called.
void UseCompactStyle(wxWindow& window);

}  // namespace pelkor::ui
