/*
 * Keeps two forms of the channel options in step, the index lists and the flag arrays, and turns a
 * channel's state into the command to send. CommandFor reads the flags alone, so an edit to the
 * lists has no effect on what is sent until RebuildFlags has run.
 */
#include "channel_options.h"

namespace pelkor::channels {

void ChannelOptions::RebuildFlags() {
  // Cleared first, so that an index taken out of a list also loses its flag.
  ChannelInverted.fill(false);
  ChannelBinary.fill(false);
  for (int i : InvertedSelections) {
    if (i >= 0 && i < kChannelCount) ChannelInverted[static_cast<std::size_t>(i)] = true;
  }
  for (int i : BinarySelections) {
    if (i >= 0 && i < kChannelCount) ChannelBinary[static_cast<std::size_t>(i)] = true;
  }
}

void ChannelOptions::SetFlags(const std::array<bool, kChannelCount>& inverted,
                              const std::array<bool, kChannelCount>& binary) {
  ChannelInverted = inverted;
  ChannelBinary = binary;
  InvertedSelections.clear();
  BinarySelections.clear();
  for (int i = 0; i < kChannelCount; ++i) {
    if (inverted[static_cast<std::size_t>(i)]) InvertedSelections.push_back(i);
    if (binary[static_cast<std::size_t>(i)]) BinarySelections.push_back(i);
  }
}

ChannelCommand CommandFor(const ChannelOptions& options, int index, SendContext context, bool on,
                          int position, int speed) {
  // The index must already be within 0..17, since the arrays are read without a range check.
  const auto i = static_cast<std::size_t>(index);
  const bool inverted = options.ChannelInverted[i];
  const bool two_state = options.ChannelBinary[i];

  switch (context) {
    case SendContext::kLive:
      if (two_state || !on) {
        return {on ? OnLevel(inverted) : OffLevel(inverted), kLevelSpeed, false};
      }
      // The position goes out unmirrored with the flag beside it: 300 on an inverted channel gives
      // {300, speed, true}, and the mirroring to 700 happens when the frame is built.
      return {position, speed, inverted};

    case SendContext::kSceneDisplay:
      if (two_state) {
        return {position != 0 ? OnLevel(inverted) : OffLevel(inverted), kLevelSpeed, false};
      }
      if (position == 0) return {kLevelLow, kLevelSpeed, false};
      return {position, speed, inverted};

    case SendContext::kProgram:
      if (two_state) {
        return {position == 1 ? OnLevel(inverted) : OffLevel(inverted), kLevelSpeed, false};
      }
      return {position, speed, inverted};
  }
  return {};
}

}  // namespace pelkor::channels
