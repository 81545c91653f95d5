#pragma once
// What a screen reader says for a control: its accessible name and description. wxWidgets'
// wxAccessible exists on Windows only; on GTK the names go on the native widgets' ATK objects,
// which GTK publishes over AT-SPI. This header is the one place that knows how.
//
// Value and range need nothing from here: GTK reports them itself for scales, spin buttons and
// entries.

#include <wx/string.h>
#include <wx/window.h>

namespace pelkor::ui {

// Names `window` for assistive technologies: its own widget and every widget inside it that can
// take the focus (a slider's scale, a list's view, a field's entry). An empty description leaves
// the toolkit's own.
void SetAccessibleName(wxWindow& window, const wxString& name,
                       const wxString& description = wxString());

// The accessible name `window`'s focusable widget has now (empty when none): what tests read.
wxString AccessibleNameOf(wxWindow& window);

}  // namespace pelkor::ui
