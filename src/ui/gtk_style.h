#pragma once
// Makes GTK 3 draw the window's small controls whole and readable inside their fixed rectangles,
// whatever the desktop's theme and text scale.
//
// GTK's default theme gives entries, buttons, choices, check boxes and sliders minimum sizes larger
// than this window's 15 x 15 check boxes, 18 px fields and 23 px choices; a widget allocated less
// than its minimum is drawn clipped and GTK prints CRITICAL warnings. Text sized in points grows
// with the desktop's text scale (GDK_DPI_SCALE, "large text") while the rectangles do not. And the
// window paints its own light background, on which a dark theme's near-white text vanishes.
//
// UseCompactStyle() installs an application style sheet and applies it to one window's client
// area only; menus, dialogs and other windows keep the desktop's theme and text size. Inside the
// client area:
//  - minimum sizes are zero and paddings tight, so every control fits its rectangle and no
//    warning is printed;
//  - text is sized in pixels: kWindowFontPx everywhere, kFieldFontPx in the strip fields (the
//    text fields placed straight on the window), at every text scale; with GDK_SCALE every pixel
//    is scaled alike, so the layout holds there too;
//  - text drawn straight on the window's background (static texts, box titles, check box labels)
//    is dark, or grey while disabled, on every theme; a colour the program sets on a control
//    still wins. Controls with backgrounds of their own (buttons, fields, lists, choices) keep the
//    theme's colours, which the theme makes readable on those backgrounds;
//  - a static text created without a size of its own and with wxST_NO_AUTORESIZE is measured in
//    the client area's font, so its rectangle fits its text at every text scale. (Without that
//    style wx first measures it before placing it, in the theme's font at the desktop's text
//    scale.)

#include <wx/font.h>

class wxWindow;

namespace pelkor::ui {

// 8 and 7 points at the usual 96 dpi, held at that many pixels.
constexpr double kWindowFontPx = 8.0 * 96.0 / 72.0;
constexpr double kFieldFontPx = 7.0 * 96.0 / 72.0;

// Call after the toolkit is initialised and before the window's first control is created. The
// style sheet is installed once per screen however often this is called.
void UseCompactStyle(wxWindow& window);

// The sans-serif font of the strip fields, kFieldFontPx pixels high at the screen's current
// resolution (7 points at 96 dpi), so that wx measures text as GTK draws it.
wxFont FieldFont();

}  // namespace pelkor::ui
