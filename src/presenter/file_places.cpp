#include "presenter/file_places.h"

#include "scenes/project_settings_file.h"

namespace pelkor::presenter {
namespace {

// The folder and the name of `path` ("/a/b.srv": "/a" and "b.srv"; "/b.srv": "/" and "b.srv").
FileStart Split(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {{}, path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

}  // namespace

FileStart FileStartFor(FileDialog which, const WindowState& state) {
  if (which == FileDialog::kSoundtrack && state.Settings.soundtrack) {
    return Split(scenes::SoundtrackFileFor(state.ProjectPath, state.Settings.soundtrack->path));
  }
  if (state.ProjectName.empty()) return {state.LastFolder, {}};
  FileStart start = Split(state.ProjectPath);
  // A sound file is never the project's own name.
  if (which == FileDialog::kSoundtrack) start.name.clear();
  return start;
}

std::optional<std::string> AskFileFor(Dialogs& dialogs, WindowState& state, FileDialog which) {
  std::optional<std::string> chosen = dialogs.AskFile(which, FileStartFor(which, state));
  if (chosen) {
    const FileStart place = Split(*chosen);
    if (!place.folder.empty()) state.LastFolder = place.folder;
  }
  return chosen;
}

}  // namespace pelkor::presenter
