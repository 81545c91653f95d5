#pragma once
// What the project keeps beside its .srv file: settings the .srv format cannot hold. The file and
// its reader live in project_settings_file.h.

#include <array>
#include <optional>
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
  int speed = kDefaultSafeStartSpeed;  // 1..10: the cap on the speed of a gentle move
  bool park_on_exit = false;           // closing the window sends the rest pose first
  bool operator==(const SafeStart& o) const {
    return enabled == o.enabled && speed == o.speed && park_on_exit == o.park_on_exit;
  }
  bool operator!=(const SafeStart& o) const { return !(*this == o); }
};
// A game controller's stick or trigger driving a channel: the axis's whole travel spans the
// positions `min`..`max` (1..999), the other way round when `reversed`; a two-state channel is
// on over the axis's upper half.
struct AxisMapping {
  int axis = 0;     // the device's axis, from 0
  int channel = 1;  // 1..18
  int min = 1;
  int max = 999;
  bool reversed = false;
  bool operator==(const AxisMapping& o) const {
    return axis == o.axis && channel == o.channel && min == o.min && max == o.max &&
           reversed == o.reversed;
  }
};
// A game controller's button switching a channel: each press switches it on or off (kToggle), or
// it is on exactly while the button is held (kHold, e.g. for a two-state channel).
struct ButtonMapping {
  enum class Mode { kToggle, kHold };
  int button = 0;   // the device's button, from 0
  int channel = 1;  // 1..18
  Mode mode = Mode::kToggle;
  bool operator==(const ButtonMapping& o) const {
    return button == o.button && channel == o.channel && mode == o.mode;
  }
};
// What the game controllers drive; every controller plugged in drives the same channels.
struct GamepadMapping {
  std::vector<AxisMapping> axes;
  std::vector<ButtonMapping> buttons;
  bool operator==(const GamepadMapping& o) const { return axes == o.axes && buttons == o.buttons; }
  bool operator!=(const GamepadMapping& o) const { return !(*this == o); }
};
// The highest axis and button numbers a mapping may name.
constexpr int kMaxControllerAxis = 31;
constexpr int kMaxControllerButton = 63;

// The music a show plays to: a sound file and where it sits on the show's time axis.
struct Soundtrack {
  // The file: the file name's bytes, UTF-8 unless the name on disk is not. The settings file
  // keeps it relative to the project's folder (absolute when it is on another root, or while the
  // project has no file); the window's project holds it absolute, made so when the project is
  // opened, so that a step of its history and a save into another folder still name the same
  // file.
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
  // Ordered by address, then channel; at most one entry per address and channel.
  std::vector<RestPosition> rest_pose;
  SafeStart safe_start;
  GamepadMapping gamepad;                                  // "Kontroler gier…"
  std::optional<Soundtrack> soundtrack;                    // none: a show without music
  // The channel's name as shown: its name, or "Kanał N".
  std::string ChannelLabel(int channel /*1..18*/) const;
  bool operator==(const ProjectSettings& o) const {
    return channel_names == o.channel_names &&
           units_per_second_per_speed == o.units_per_second_per_speed &&
           rest_pose == o.rest_pose && safe_start == o.safe_start && gamepad == o.gamepad &&
           soundtrack == o.soundtrack;
  }
  bool operator!=(const ProjectSettings& o) const { return !(*this == o); }
};

}  // namespace pelkor::scenes
