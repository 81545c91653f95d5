#pragma once
// "Kontroler gier": one row per channel, naming the axis that moves it (with the range it spans
// and its direction) and the button that switches it (each press, or while held).

#include <wx/window.h>

#include <optional>
#include <string>
#include <vector>

#include "scenes/project_settings.h"

namespace pelkor::ui {

// Shows the dialog over `parent` with `mapping`; the mapping on OK, nothing on cancel. A channel
// keeps at most one axis and one button (the first `mapping` names for it).
std::optional<scenes::GamepadMapping> AskGameControllerMapping(
    wxWindow& parent, const scenes::GamepadMapping& mapping,
    const std::vector<std::string>& devices);

}  // namespace pelkor::ui
