#pragma once
// Helpers for the live-control tests: the started presenter with its selected scene, and the
// frames the strips send, readably. The rigs and the user's actions are rig.h's.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presenter/ids.h"
#include "rig.h"
#include "scene_builder.h"

namespace pelkor::presenter::test {

// The started presenter, and the scene the list has selected.
struct Started {
  StartedRig rig;
  User<WindowHandlers>& user = rig.user;
  const scenes::Scene& Selected() const {
    return rig.presenter.Table()[rig.view.Selection(ids::kSceneList)];
  }
};

using Bytes = std::vector<std::uint8_t>;

// One move frame as the wire carries it: ff, channel, pair(position, speed), address. `position`
// is what is transmitted (already mirrored for an inverted channel).
inline Bytes Move(int channel, int position, int speed, int address = 0) {
  return {0xFF, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(position >> 2),
          static_cast<std::uint8_t>(((position & 3) << 6) | speed),
          static_cast<std::uint8_t>(address)};
}

// Frames one after another.
inline Bytes Cat(std::initializer_list<Bytes> frames) {
  Bytes all;
  for (const Bytes& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

// Readable bytes for comparisons: a mismatch prints both as hex.
inline std::string Hex(const Bytes& bytes) {
  return pelkor::test::ToHex(bytes);
}

}  // namespace pelkor::presenter::test
