#pragma once
// What the window says about a project file that was read with losses or doubts: the file, each
// kind of damage in a line, and what saving over the file would do.

#include "text/translate.h"
#include <string>
#include <vector>

#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"

namespace pelkor::presenter {

inline constexpr const char* kDamagedCaption = text::TrNoop("Uszkodzony plik projektu");
inline constexpr const char* kReplaceDamagedCaption = text::TrNoop("Zapisz");

// The message shown after opening `path` with `warnings` (not empty): names the file, lists what
// was dropped or is doubtful, and says that the project now counts as modified. Scenes are
// counted from 1, as the user sees them in the list.
std::string DamagedFileText(const std::string& path,
                            const std::vector<scenes::ReadWarning>& warnings);

inline constexpr const char* kDamagedSettingsCaption = text::TrNoop("Ustawienia projektu");
// The message shown when the settings beside the project at `path` were not read (`status` is
// kDamaged or kNewer): the project opened with the default settings.
std::string UnreadSettingsText(const std::string& path, scenes::SettingsStatus status);

// The message shown after the project was saved to `project_file` while the settings file
// `settings_file` beside it, written by a newer program, was left as it is: the settings were not
// written.
std::string KeptNewerSettingsText(const std::string& project_file,
                                  const std::string& settings_file);

// The yes/no question asked before a save replaces `path`, a file that was read with losses.
std::string ReplaceDamagedFileText(const std::string& path);

}  // namespace pelkor::presenter
