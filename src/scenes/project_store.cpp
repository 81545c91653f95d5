// A project's two files saved as a pair: both written aside, then both put in place, or neither.

#include "scenes/project_store.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

#include "scenes/atomic_file.h"
#include "scenes/project_settings_file.h"
#include "text/tool_text.h"

namespace pelkor::scenes {
namespace {

// Names a new project may take (NAME, NAME-2, ...) before the folder counts as full of them.
constexpr int kMaxNewFileNames = 1000;

// The settings file's bytes for the project file `project_file` (its links followed).
std::vector<std::uint8_t> SettingsBytes(const std::string& project_file, ProjectSettings settings) {
  if (settings.soundtrack && std::filesystem::u8path(settings.soundtrack->path).is_absolute()) {
    settings.soundtrack->path = SoundtrackPathFor(project_file, settings.soundtrack->path);
  }
  const std::string text = EncodeSettings(settings);
  return {text.begin(), text.end()};
}

enum class SettingsWrite { kWrite, kNothing, kLeaveNewer };

SettingsWrite WhatToDoWith(const std::string& settings_file, const ProjectSettings& settings) {
  struct stat st {};
  if (::lstat(settings_file.c_str(), &st) != 0) {
    return IsDefault(settings) ? SettingsWrite::kNothing : SettingsWrite::kWrite;
  }
  ProjectSettings there;
  return ReadSettingsFile(settings_file, there).status == SettingsStatus::kNewer
             ? SettingsWrite::kLeaveNewer
             : SettingsWrite::kWrite;
}

SaveResult Failed(SaveResult result, FileResult why, StoredFile which, const std::string& file) {
  static_cast<FileResult&>(result) = std::move(why);
  result.failed = which;
  result.failed_path = file;
  return result;
}

}  // namespace

SaveResult SaveProject(const std::string& path, const SceneTable& table,
                       const channels::ChannelOptions& options, const ProjectSettings& settings) {
  return SaveProject(path, table, options, settings, {});
}

SaveResult SaveProject(const std::string& path, const SceneTable& table,
                       const channels::ChannelOptions& options, const ProjectSettings& settings,
                       const std::function<void()>& between) {
  SaveResult result;
  FileResult resolved;
  result.project_file = ResolvedPath(path, &resolved);
  if (!resolved) return Failed(result, resolved, StoredFile::kProject, path);
  result.settings_file = SettingsPathFor(result.project_file);

  FileReplacement project;
  if (FileResult r = project.Prepare(result.project_file, EncodeProject(table, options)); !r) {
    return Failed(result, r, StoredFile::kProject, result.project_file);
  }
  const SettingsWrite write = WhatToDoWith(result.settings_file, settings);
  result.settings_left_newer = write == SettingsWrite::kLeaveNewer;
  FileReplacement beside;
  if (write == SettingsWrite::kWrite) {
    // The settings file may be a link of its own, kept as one.
    const std::string file = ResolvedPath(result.settings_file, &resolved);
    if (!resolved) return Failed(result, resolved, StoredFile::kSettings, result.settings_file);
    if (FileResult r = beside.Prepare(file, SettingsBytes(result.project_file, settings)); !r) {
      return Failed(result, r, StoredFile::kSettings, file);
    }
  }
  if (between) between();

  const bool pair = write == SettingsWrite::kWrite;
  if (FileResult r = project.Place(pair); !r) {
    return Failed(result, r, StoredFile::kProject, result.project_file);
  }
  if (pair) {
    if (FileResult r = beside.Place(false); !r) {
      project.Revert();
      return Failed(result, r, StoredFile::kSettings, beside.File());
    }
    beside.Keep();
  }
  project.Keep();
  return result;
}

SaveResult SaveNewProject(const std::string& folder, const std::string& stem,
                          const std::string& extension, const SceneTable& table,
                          const channels::ChannelOptions& options,
                          const ProjectSettings& settings) {
  const auto name = [&](int n) {
    return folder + "/" + stem + (n == 1 ? "" : "-" + std::to_string(n)) + extension;
  };
  const std::string first = name(1);
  SaveResult result;
  FileReplacement project;
  if (FileResult r = project.PrepareNew(first, EncodeProject(table, options)); !r) {
    return Failed(result, r, StoredFile::kProject, first);
  }
  // A new project has no settings file to keep: defaults make none.
  const bool with_settings = !IsDefault(settings);
  FileReplacement beside;
  if (with_settings) {
    // Beside the first name: the file of that name may be anything, even a link elsewhere.
    if (FileResult r = beside.PrepareNew(first + kSettingsSuffix, SettingsBytes(first, settings));
        !r) {
      return Failed(result, r, StoredFile::kSettings, beside.File());
    }
  }
  for (int n = 1; n <= kMaxNewFileNames; ++n) {
    const std::string candidate = name(n);
    if (FileResult r = project.Claim(candidate); !r) {
      if (r.code == EEXIST) continue;
      return Failed(result, r, StoredFile::kProject, candidate);
    }
    // The project's own name is taken now, so the settings file's name is that name's.
    const std::string settings_file = SettingsPathFor(candidate);
    if (with_settings) {
      if (FileResult r = beside.Claim(settings_file); !r) {
        project.Revert();
        if (r.code == EEXIST) continue;
        return Failed(result, r, StoredFile::kSettings, settings_file);
      }
    } else if (struct stat st{}; ::lstat(settings_file.c_str(), &st) == 0) {
      project.Revert();
      continue;
    }
    beside.Keep();
    project.Keep();
    result.project_file = candidate;
    result.settings_file = settings_file;
    return result;
  }
  return Failed(result, SystemFailure(text::EnNoop("cannot create"), first, EEXIST),
                StoredFile::kProject, first);
}

}  // namespace pelkor::scenes
