#pragma once
// Scene timing from absolute moments: where each scene starts, in whole delay units, and the
// delays that put one boundary between two scenes at a chosen moment of the show.
//
// Guarantees:
//  - A boundary is rounded to the delay unit on its own, from the absolute moment it is put at,
//    never from another boundary's rounded place; moving boundaries one after another therefore
//    never adds up rounding: each scene starts within half a unit of the moment it was put at.
//  - Moving one boundary changes the delay of the scene before it (its "delay after the scene")
//    and of the scene after it, so every other scene keeps its absolute start.
//  - The moment is held between the two neighbouring boundaries (a scene never gets a negative
//    delay, the order never changes) and so that neither delay exceeds link::kMaxDelay.

#include <cstdint>
#include <vector>

#include "scenes/scene_table.h"

namespace pelkor::exec {

// The start of every scene in use, in delay units from the show's start, and then the end of the
// last one: LastScene + 2 values (one, 0, for an empty list). A negative delay counts as 0, as
// playback holds it.
std::vector<std::int64_t> SceneStartUnits(const scenes::SceneTable& table);

struct DelayChange {
  int index;           // the scene
  std::int32_t delay;  // its new delay, 0.1 s units
};

// Boundary `boundary` is the start of scene `boundary` (1..LastScene), or the end of the show when
// it is LastScene + 1 (only the last scene's delay changes then). Puts it at `t_s` seconds from the
// show's start, rounded to the unit and held as above. Returns the delays that differ from the
// table's, in scene order: empty when nothing changes or the boundary does not exist.
std::vector<DelayChange> MoveBoundary(const scenes::SceneTable& table, int boundary, double t_s);

}  // namespace pelkor::exec
