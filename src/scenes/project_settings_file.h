#pragma once
// The settings file beside a project: NAME.srv.pelkor next to NAME.srv, a small versioned JSON
// object in UTF-8:
//
//   {"format": "pelkor-settings", "version": 1,
//    "channel_names": ["szczęka", "", ...],              (up to 18 strings, channel 1 first)
//    "motion": {"units_per_second_per_speed": 100},
//    "rest_pose": [{"address": 0, "channel": 3, "position": 500}, ...],
//    "safe_start": {"enabled": false, "speed": 3, "park_on_exit": false},
//    "gamepad": {"axes": [{"axis": 0, "channel": 1, "min": 1, "max": 999, "reversed": false}],
//                "buttons": [{"button": 0, "channel": 2, "mode": "toggle"}]},   (when any)
//    "soundtrack": {"path": "muzyka/piosenka.ogg", "offset_s": 0.5}}   (only with a soundtrack)
//
// Every member but "format" and "version" may be missing and then takes its default; members
// this version does not know are ignored. The file is outside input: it is read only whole and
// only when every member is sound. A damaged file or one of a newer version is reported, never
// guessed at: the settings are then the defaults, and the project opens as it would without it.
//
// A soundtrack's path is the file name's bytes, which on Linux need not be UTF-8, while JSON text
// must be. A path that is not UTF-8 is kept whole in a member beside "path", with no new version
// (an older reader ignores the member):
//   "soundtrack": {"path": "muzyka/piosenka-\uFFFD.ogg", "path_bytes": "muzyka/piosenka-%E9.ogg",
//                  "offset_s": 0}
// "path_bytes" holds every byte: printable ASCII but '%' as itself, any other byte as %XX (two
// hex digits). "path" holds the same name with U+FFFD for each byte that is not UTF-8, for a
// reader that does not know "path_bytes" (it then reports the file missing rather than guess).
// A reader takes "path_bytes" over "path" while "path" still reads so; a "path" edited by hand
// since then names another file, and wins. A UTF-8 path is written as "path" alone, as always.

#include <cstddef>
#include <string>

#include "scenes/project_file.h"
#include "scenes/project_settings.h"

namespace pelkor::scenes {

// The file's "format" member.
inline constexpr const char* kSettingsFormat = "pelkor-settings";
// The version this program writes and the newest it reads.
constexpr int kSettingsVersion = 1;
// The file name's tail after the project's own name.
inline constexpr const char* kSettingsSuffix = ".pelkor";
// A settings file is small; anything larger is damaged.
constexpr std::size_t kMaxSettingsFileBytes = 1 << 20;
// The longest channel name kept, in bytes.
constexpr std::size_t kMaxChannelNameBytes = 255;
// The motion rate a file may hold: positive, and at most this many units per second per speed.
constexpr double kMaxMotionRate = 100000;
// The longest soundtrack path kept, in bytes, and the farthest offset either way, in seconds.
constexpr std::size_t kMaxSoundtrackPathBytes = 4096;
constexpr double kMaxSoundtrackOffset = 86400;

// Checks a soundtrack member's values; an English sentence saying what is wrong, or empty.
std::string SoundtrackProblem(const Soundtrack& soundtrack);
// The soundtrack's file as a path to open: its path made absolute against the folder of the
// project at `project_path` (unchanged when already absolute or when the project has no file).
std::string SoundtrackFileFor(const std::string& project_path, const std::string& path);
// `file` (absolute) as the settings keep it for the project at `project_path`: relative to the
// project's folder when the project has a file, otherwise absolute.
std::string SoundtrackPathFor(const std::string& project_path, const std::string& file);

// What a rest position may hold: an address the window can address, a servo position or a
// two-state channel's on mark.
constexpr int kMaxRestAddress = 254;
constexpr int kMaxRestPosition = 999;
// The speeds a safe start may cap to.
constexpr int kMinSafeStartSpeed = 1;
// At most 10: a gentle move is a slow one, and ten choices keep one key each in the menu.
constexpr int kMaxSafeStartSpeed = 10;

// The settings file of the project at `project_path`.
std::string SettingsPathFor(const std::string& project_path);

enum class SettingsStatus {
  kAbsent,   // no file: the defaults, as for a project that never had settings
  kRead,     // read whole
  kDamaged,  // not a sound settings file (not a regular file, unreadable, not JSON, bad members)
  kNewer,    // written by a newer program: not read, and not to be replaced
};

struct SettingsRead {
  SettingsStatus status = SettingsStatus::kAbsent;
  // For kDamaged and kNewer: one English sentence, without a final full stop, saying what is
  // wrong (for tools and logs).
  std::string problem;
  // A sound read, or no file: nothing to report.
  bool Fine() const { return status == SettingsStatus::kAbsent || status == SettingsStatus::kRead; }
};

// The file's text for `settings`.
std::string EncodeSettings(const ProjectSettings& settings);
// Reads `text` into `settings`; unless kRead, `settings` are the defaults.
SettingsRead DecodeSettings(const std::string& text, ProjectSettings& settings);
// Reads the file at `path` as DecodeSettings does; a missing file is kAbsent. Only a regular file
// is read (a pipe or a device is damaged, never waited on).
SettingsRead ReadSettingsFile(const std::string& path, ProjectSettings& settings);
// Writes the file at `path` atomically, as the project file is written.
FileResult WriteSettingsFile(const std::string& path, const ProjectSettings& settings);

// True when `settings` are the defaults in every member.
bool IsDefault(const ProjectSettings& settings);
// Writes the settings beside the project at `project_path`, as every save of a project does.
// Defaults with no file there write nothing, so a project that never had settings stays one
// file. A file of a newer version is never replaced (it holds what this program cannot write);
// `kept_newer` says so. Otherwise the file is written, a damaged one replaced.
FileResult SaveSettingsBeside(const std::string& project_path, const ProjectSettings& settings,
                              bool* kept_newer = nullptr);

}  // namespace pelkor::scenes
