#pragma once
// Per-channel options and the one rule for what goes on the wire for a channel.
//
// An inverted channel has its positions mirrored (1000 - p) when a command is built; sliders,
// fields and scenes always hold the unmirrored value. A two-state channel drives a switch: it is
// sent only as the on or off level, at speed 20, never inverted by the command.

#include <array>
#include <vector>

#include "link/commands.h"

namespace pelkor::channels {

constexpr int kChannelCount = 18;

// Strip defaults: what the strips show for a proportional channel that is off.
constexpr int kDefaultPosition = 500;
constexpr int kDefaultSpeed = 20;
constexpr int kMinPosition = 1;
constexpr int kMaxPosition = 999;
constexpr int kMinSpeed = 1;
// The fastest speed is the fastest a move frame carries.
constexpr int kMaxSpeed = link::kMaxWireSpeed;

// The two fixed output levels, always sent at kLevelSpeed with the inversion flag false. The high
// level is the largest position a move frame carries.
constexpr int kLevelHigh = link::kMaxWirePosition;
constexpr int kLevelLow = 0;
constexpr int kLevelSpeed = 20;

// On level: 1001, or 0 for an inverted channel.
constexpr int OnLevel(bool inverted) {
  return inverted ? kLevelLow : kLevelHigh;
}
// Off level: 0, or 1001 for an inverted channel.
constexpr int OffLevel(bool inverted) {
  return inverted ? kLevelHigh : kLevelLow;
}

struct ChannelOptions {
  std::array<bool, kChannelCount> ChannelInverted{};
  std::array<bool, kChannelCount> ChannelBinary{};
  // 0-based channel indices ticked in the two option dialogs, in the dialogs' order.
  std::vector<int> InvertedSelections;
  std::vector<int> BinarySelections;

  // Rebuilds both flag arrays from both selection lists (indices outside 0..17 are ignored).
  void RebuildFlags();
  // Sets the flags and makes the selection lists say the same (ascending indices).
  void SetFlags(const std::array<bool, kChannelCount>& inverted,
                const std::array<bool, kChannelCount>& binary);

  bool operator==(const ChannelOptions& o) const {
    return ChannelInverted == o.ChannelInverted && ChannelBinary == o.ChannelBinary &&
           InvertedSelections == o.InvertedSelections && BinarySelections == o.BinarySelections;
  }
};

// The arguments of one move or step record: position, speed and inversion flag.
struct ChannelCommand {
  int position = 0;
  int speed = 0;
  bool inverted = false;
  bool operator==(const ChannelCommand& o) const {
    return position == o.position && speed == o.speed && inverted == o.inverted;
  }
};

// Why a channel is being sent; the rule differs in how "on" is decided and what "off" sends.
enum class SendContext {
  // A live strip (check box, sliders, fields, keys, global controls): `on` is the check box.
  // Off sends the off level; for a proportional channel too (1001 when inverted).
  kLive,
  // A scene being shown: on is a stored position other than 0. A proportional channel that is
  // off sends position 0 at speed 20 whatever its inversion.
  kSceneDisplay,
  // A step record of an uploaded program. A two-state channel is on only at stored position 1;
  // a proportional channel records its stored position and speed as they are (0 included), with
  // its inversion flag, so an inverted channel stored at 0 records 1000.
  kProgram,
};

// What is sent for channel `index` (0..17). For kLive, `on` is the check box, `position` and
// `speed` the sliders; for the other contexts `position` and `speed` are the scene's stored values
// and `on` is not used.
ChannelCommand CommandFor(const ChannelOptions& options, int index, SendContext context, bool on,
                          int position, int speed);

}  // namespace pelkor::channels
