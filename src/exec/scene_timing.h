#pragma once
// Scene timing: how long each scene is held, where each scene starts, and the delays that put
// one boundary between two scenes at a chosen moment of the show. Every part of the program that
// needs a scene's start (the show in time and so the timeline and `pelkorctl check`, the playback
// and its music, the recording's take, `pelkorctl play`) asks SceneStartUnits; none sums delays of
// its own, so they all agree to the unit.
//
// Guarantees:
//  - Starts are whole delay units summed exactly (integers), so a show of any length has no
//    rounding in its starts; they turn into seconds or clock durations only at the end.
//  - A boundary is rounded to the delay unit on its own, from the absolute moment it is put at,
//    never from another boundary's rounded place; moving boundaries one after another therefore
//    never adds up rounding: each scene starts within half a unit of the moment it was put at.
//  - Moving one boundary changes the delay of the scene before it (its "delay after the scene")
//    and of the scene after it, so every other scene keeps its absolute start.
//  - The moment is held between the two neighbouring boundaries (a scene never gets a negative
//    delay, the order never changes) and so that neither delay exceeds link::kMaxDelay.

#include <chrono>
#include <cstdint>
#include <vector>

#include "exec/clock.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// The unit of a scene's Delay.
constexpr std::chrono::milliseconds kDelayUnit{100};

// How long a scene is held, in delay units: its Delay, a negative one (which the window never
// stores) as 0.
std::int64_t HoldUnits(const scenes::Scene& scene);
// The same as a clock duration: HoldUnits x kDelayUnit.
Clock::Duration SceneHoldTime(const scenes::Scene& scene);

// The start of every scene in use, in delay units from the show's start, and then the end of the
// last one: LastScene + 2 values (one, 0, for an empty list). Each scene is held for HoldUnits.
std::vector<std::int64_t> SceneStartUnits(const scenes::SceneTable& table);
// When scene `index` starts, from the show's start: SceneStartUnits' value for it as a clock
// duration. An index past the last scene gives the show's end, one before the first 0.
Clock::Duration SceneStart(const scenes::SceneTable& table, int index);

// Delay units as a clock duration and as seconds.
Clock::Duration UnitsDuration(std::int64_t units);
double UnitsSeconds(std::int64_t units);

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
