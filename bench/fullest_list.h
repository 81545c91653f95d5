#pragma once
// The fullest list the benchmarks measure: 2000 scenes on 4 addresses, every one of the 18
// channels moving in every scene (positions alternate per address, so each scene differs from its
// address's previous one), one inverted and one two-state channel.

#include <cstddef>
#include <cstdint>

#include "channels/channel_options.h"
#include "scenes/scene_table.h"

namespace pelkor::bench {

// Fills `table` and `options` with the list; scene k
// holds for delay_of(k) units of 0.1 s.
template <class DelayOf>
void FillFullestList(scenes::SceneTable& table, channels::ChannelOptions& options,
                     DelayOf delay_of) {
  for (int k = 0; k < scenes::kSceneCapacity; ++k) {
    scenes::Scene& s = table[k];
    s.Name = "scena";
    s.Address = static_cast<std::uint8_t>(k % 4);
    s.Delay = delay_of(k);
    for (int c = 0; c < channels::kChannelCount; ++c) {
      s.Position[static_cast<std::size_t>(c)] = 100 + ((k / 4) % 2) * 500 + c;
      s.Speed[static_cast<std::size_t>(c)] = 1 + (k + c) % 20;
    }
  }
  table.LastScene = scenes::kSceneCapacity - 1;
  options.ChannelInverted[3] = options.ChannelBinary[5] = true;
}

}  // namespace pelkor::bench
