#pragma once
// The window's small controls drawn whole and readable inside their fixed rectangles, whatever
// the desktop's theme and text scale.
//
// The main window places every control at a fixed pixel rectangle: 15 x 15 check boxes, 18 px
// fields, 23 px choices. A desktop theme may want more room than that (GTK's default theme gives
// its controls larger minimum sizes, and draws a control allocated less clipped, with CRITICAL
// warnings); text sized in points grows with the desktop's text scale while the rectangles do
// not; and the window paints its own light background, on which a dark theme's light text
// vanishes. Each port does what its toolkit needs so that these guarantees hold.
//
// Guarantees, inside the client area of the window given to UseCompactStyle() (menus, dialogs
// and other windows keep the desktop's theme and text size):
//  - every control fits its rectangle and the toolkit prints no warning about its size;
//  - text is kWindowFontPx pixels high, kFieldFontPx in the strip fields (the text fields placed
//    straight on the window), at every text scale; with an interface scale (GDK_SCALE) every pixel
//    is scaled alike, so the layout holds there too;
//  - text drawn straight on the window's background (static texts, box titles, check box labels)
//    is dark, or grey while disabled, on every theme; a colour the program sets on a control
//    still wins. Controls with backgrounds of their own (buttons, fields, lists, choices) keep the
//    theme's colours, which the theme makes readable on those backgrounds;
//  - a static text created without a size of its own and with wxST_NO_AUTORESIZE is measured in
//    the client area's font, so its rectangle fits its text at every text scale. (Without that
//    style wx measures it before placing it, in the theme's font at the desktop's text scale.)
//  - the drop-down arrows and check marks are drawn from pictures built into the program: no
//    picture file is read at run time.

#include <wx/font.h>

class wxWindow;

namespace pelkor::platform {

// 8 and 7 points at the usual 96 dpi, held at that many pixels.
constexpr double kWindowFontPx = 8.0 * 96.0 / 72.0;
constexpr double kFieldFontPx = 7.0 * 96.0 / 72.0;

// Gives `window`'s client area the compact style. Call after the toolkit is initialised and
// before the window's first control is created; calling it for several windows, or again, is
// harmless (what is shared between windows is installed once). Does nothing when there is no
// display to style.
void UseCompactStyle(wxWindow& window);

// The sans-serif font of the strip fields, kFieldFontPx pixels high at the screen's current
// resolution (7 points at 96 dpi), so that wx measures text as the toolkit draws it.
wxFont FieldFont();

}  // namespace pelkor::platform
