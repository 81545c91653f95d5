#pragma once
// What the project keeps beside its .srv file: settings the .srv format cannot hold. The file and
// its reader live in project_settings_file.h.

#include <array>
#include <optional>
#include <string>

#include "scenes/scene_table.h"

namespace pelkor::scenes {

// The music a show plays to: a sound file and where it sits on the show's time axis.
struct Soundtrack {
  // The file, relative to the project's folder (absolute while the project has no file, or when
  // it is on another root); UTF-8.
  std::string path;
  // The show's time, in seconds, at which the file's first sample sounds: positive starts the
  // music after the first scene, negative skips the file's first -offset_s seconds.
  double offset_s = 0;
  bool operator==(const Soundtrack& o) const { return path == o.path && offset_s == o.offset_s; }
  bool operator!=(const Soundtrack& o) const { return !(*this == o); }
};

// What the project keeps beside its .srv file (NAME.srv.pelkor, versioned JSON).
struct ProjectSettings {
  std::array<std::string, kChannelCount> channel_names{};  // UTF-8; empty = "Kanał N"
  double units_per_second_per_speed = 100.0;               // the motion model's rate
  std::optional<Soundtrack> soundtrack;                    // none: a show without music
  // The channel's name as shown: its name, or "Kanał N".
  std::string ChannelLabel(int channel /*1..18*/) const;
};

}  // namespace pelkor::scenes
