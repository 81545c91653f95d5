#pragma once
// What the project keeps beside its .srv file: settings the .srv format cannot hold. The file and
// its reader live in project_settings_file.h.

#include <array>
#include <string>
#include <vector>

#include "scenes/scene_table.h"

namespace pelkor::scenes {

// One channel's rest position: where the channel is sent when the figure is parked. A channel of
// an address without an entry is left alone by the rest pose.
struct RestPosition {
  int address = 0;   // 0..254
  int channel = 1;   // 1..18
  int position = 0;  // as a scene stores it: 1..999, or a two-state channel's 1 (on)
  bool operator==(const RestPosition& o) const {
    return address == o.address && channel == o.channel && position == o.position;
  }
};

// The speed a safe start caps moves to unless the user sets another.
constexpr int kDefaultSafeStartSpeed = 3;

// How a show starts and ends gently. Off by default: the line then carries exactly what it
// always did.
struct SafeStart {
  bool enabled = false;
  int speed = kDefaultSafeStartSpeed;  // 1..20: the cap on the speed of a gentle move
  bool park_on_exit = false;           // closing the window sends the rest pose first
  bool operator==(const SafeStart& o) const {
    return enabled == o.enabled && speed == o.speed && park_on_exit == o.park_on_exit;
  }
  bool operator!=(const SafeStart& o) const { return !(*this == o); }
};

// What the project keeps beside its .srv file (NAME.srv.pelkor, versioned JSON).
struct ProjectSettings {
  std::array<std::string, kChannelCount> channel_names{};  // UTF-8; empty = "Kanał N"
  double units_per_second_per_speed = 100.0;               // the motion model's rate
  // Ordered by address, then channel; at most one entry per address and channel.
  std::vector<RestPosition> rest_pose;
  SafeStart safe_start;
  // The channel's name as shown: its name, or "Kanał N".
  std::string ChannelLabel(int channel /*1..18*/) const;
};

}  // namespace pelkor::scenes
