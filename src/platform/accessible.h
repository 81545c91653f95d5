#pragma once
// What a screen reader says for a control: its accessible name and description.
//
// wxWidgets' own wxAccessible exists on Windows only; each port puts the names where its
// assistive technologies read them (on GTK: the native widgets' ATK objects, which GTK publishes
// over AT-SPI). Value and range need nothing from here: the toolkits report them themselves for
// sliders, spin fields and text fields.
//
// Guarantees:
//  - After SetAccessibleName(window, name, description), a screen reader landing on `window` or
//    on any part of it that takes the keyboard focus (a slider's scale, a list's view, a field's
//    entry, the inner parts of a compound control) says `name`, and `description` when asked for
//    more. The names of `window`'s child windows are left as they are.
//  - A top-level window keeps its title as its own name: the name goes on its client area, where
//    the focus rests while no control holds it.
//  - Names can be set again at any time (a name that follows a selection); the last one holds.

#include <wx/string.h>

class wxWindow;

namespace pelkor::platform {

// Names `window` for assistive technologies. An empty description leaves the toolkit's own.
// A window that has no native widget yet is left alone.
void SetAccessibleName(wxWindow& window, const wxString& name,
                       const wxString& description = wxString());

// The accessible name the first part of `window` that takes the focus has now (of `window`
// itself when no part takes it); empty when it has none. What tests read.
wxString AccessibleNameOf(wxWindow& window);

}  // namespace pelkor::platform
