#pragma once
// The one way a project is kept on disk: its file NAME.srv and the settings kept beside it,
// NAME.srv.pelkor, saved as a pair. "Zapisz", "Zapisz jako", the copy a forced close keeps and
// pelkorctl build all save through here, and nothing else writes either file.
//
// Guarantees of every save:
//  - A path that is a symbolic link is followed once, before anything is written: both files are
//    kept beside the link's target, where the settings are looked for when the project is opened
//    through the link again (SettingsPathFor), and the soundtrack's path is written relative to
//    that folder.
//  - Both new files are written whole and flushed to disk beside their targets before either
//    takes its place; each then replaces its file by one rename (atomic_file.h), and when the
//    second rename fails the first file is put back as it was (or removed, when it was new).
//    Either both files are the new ones or both are the old ones; a file already on disk is never
//    damaged, and no temporary file is left behind.
//  - The project file holds exactly EncodeProject(table, options).
//  - The settings file is left alone when `settings` are the defaults and there is none (a
//    project that never had settings stays one file), and when the one there was written by a
//    newer program (it holds what this program cannot write, and it is not replaced):
//    `settings_left_newer` then says that the settings were not written. Otherwise it is written,
//    a damaged one replaced.
//  - A soundtrack's absolute path (the window's project holds it so) is written relative to the
//    folder the project file lands in, absolute when no way leads there from that folder; a
//    relative path is taken as relative to that folder already and is written as it is.

#include <functional>
#include <string>

#include "channels/channel_options.h"
#include "scenes/project_file.h"
#include "scenes/project_settings.h"
#include "scenes/scene_table.h"

namespace pelkor::scenes {

// The file a save is about.
enum class StoredFile {
  kNone,      // the save succeeded
  kProject,   // the project file (.srv)
  kSettings,  // the settings file beside it (.srv.pelkor)
};

// What a save did. On failure, the FileResult part says why (its text names the file, its code is
// the system's error number) and `failed` and `failed_path` which file it was.
struct SaveResult : FileResult {
  StoredFile failed = StoredFile::kNone;
  std::string failed_path;    // the file that could not be written, its links followed
  std::string project_file;   // on success: the project file written, its links followed
  std::string settings_file;  // the settings file beside it (written, left, or not there)
  // A settings file written by a newer program was there and was left as it is: the settings
  // given to the save were not written.
  bool settings_left_newer = false;
};

// Saves the project to `path` (a link's target replaced) and its settings beside it.
SaveResult SaveProject(const std::string& path, const SceneTable& table,
                       const channels::ChannelOptions& options, const ProjectSettings& settings);

// As SaveProject, and `between` runs once both new files are written and before either takes its
// place: the moment a test puts something in the way of a rename.
SaveResult SaveProject(const std::string& path, const SceneTable& table,
                       const channels::ChannelOptions& options, const ProjectSettings& settings,
                       const std::function<void()>& between);

// Saves the project to a new file in `folder` and never onto a file that exists: it is named
// stem + extension, or stem-2 + extension, stem-3 ... when that name, or its settings file's name,
// is taken (a settings file left there without its project is never taken for this one's). Each
// name is taken at once with the complete, flushed file, so two savers at the same moment get two
// projects and no reader ever sees a partial one. On success `project_file` is the new file's
// path; on failure no file is left behind.
SaveResult SaveNewProject(const std::string& folder, const std::string& stem,
                          const std::string& extension, const SceneTable& table,
                          const channels::ChannelOptions& options, const ProjectSettings& settings);

}  // namespace pelkor::scenes
