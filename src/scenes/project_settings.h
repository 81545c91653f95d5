#pragma once
// What the project keeps beside its .srv file.

#include <array>
#include <string>

#include "scenes/scene_table.h"

namespace pelkor::scenes {

// What the project keeps beside its .srv file (NAME.srv.pelkor, versioned JSON).
struct ProjectSettings {
  std::array<std::string, kChannelCount> channel_names{};  // UTF-8; empty = "Kanał N"
  double units_per_second_per_speed = 100.0;               // the motion model's rate
  // The channel's name as shown: its name, or "Kanał N".
  std::string ChannelLabel(int channel /*1..18*/) const;
};

}  // namespace pelkor::scenes
