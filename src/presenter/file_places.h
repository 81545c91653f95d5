#pragma once
// Where the file dialogs open. A dialog of a project that has a file opens in the project's
// folder: "Otwórz" and "Zapisz jako" with the project's file name filled in, so Enter takes it
// and typing replaces it; "Dołącz ścieżkę dźwiękową…" with the soundtrack's folder and name
// while the project has one. A project without a file opens them in the folder of the last file
// chosen in any of them in this run, or, before any, in the user's documents folder.

#include <optional>
#include <string>

#include "presenter/dialogs.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// Where dialog `which` opens for the project as `state` holds it.
FileStart FileStartFor(FileDialog which, const WindowState& state);

// Shows dialog `which` where FileStartFor says; the path chosen, nothing on cancel. A chosen
// file's folder becomes the state's LastFolder.
std::optional<std::string> AskFileFor(Dialogs& dialogs, WindowState& state, FileDialog which);

}  // namespace pelkor::presenter
