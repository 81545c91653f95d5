/*
 * Turns per-scene delays into running start times, and a requested boundary moment back into
 * delays. SceneStartUnits builds the running sum that both SceneStart and MoveBoundary read, so
 * they share its treatment of negative delays and its limit on the scene count. No state is kept:
 * each call sums the table again.
 */
#include "exec/scene_timing.h"

#include <algorithm>
#include <cmath>

#include "link/commands.h"

namespace pelkor::exec {

std::int64_t HoldUnits(const scenes::Scene& scene) {
  return std::max<std::int64_t>(scene.Delay, 0);
}

Clock::Duration SceneHoldTime(const scenes::Scene& scene) {
  return UnitsDuration(HoldUnits(scene));
}

std::vector<std::int64_t> SceneStartUnits(const scenes::SceneTable& table) {
  // Cutting an oversized LastScene to the capacity keeps table[k] below within it.
  const int count = std::clamp(table.LastScene + 1, 0, scenes::kSceneCapacity);
  std::vector<std::int64_t> starts(static_cast<std::size_t>(count) + 1, 0);
  for (int k = 0; k < count; ++k) {
    const auto i = static_cast<std::size_t>(k);
    // Delays 5, -3, 10 give starts 0, 5, 5, 15.
    starts[i + 1] = starts[i] + HoldUnits(table[k]);
  }
  return starts;
}

Clock::Duration SceneStart(const scenes::SceneTable& table, int index) {
  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  // starts holds at least one value, so the upper bound is never below 0.
  const auto i = static_cast<std::size_t>(std::clamp<long long>(index, 0, starts.size() - 1));
  return UnitsDuration(starts[i]);
}

Clock::Duration UnitsDuration(std::int64_t units) {
  return Clock::Duration(kDelayUnit) * units;
}

double UnitsSeconds(std::int64_t units) {
  // Divided, not multiplied by 0.1: a whole number of tenths comes out as the nearest double.
  return static_cast<double>(units) / 10.0;
}

std::vector<DelayChange> MoveBoundary(const scenes::SceneTable& table, int boundary, double t_s) {
  std::vector<DelayChange> changes;
  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  const int count = static_cast<int>(starts.size()) - 1;
  if (boundary < 1 || boundary > count || !std::isfinite(t_s)) return changes;
  const auto b = static_cast<std::size_t>(boundary);
  const std::int64_t before = starts[b - 1];
  const bool last = boundary == count;
  std::int64_t lo = before;
  std::int64_t hi = before + link::kMaxDelay;
  // The next scene's end stays fixed, so its delay limits the boundary from both sides.
  if (!last) {
    lo = std::max(lo, starts[b + 1] - link::kMaxDelay);
    hi = std::min(hi, starts[b + 1]);
  }
  // The moment in whole units; far outside the show it is only held at the limits.
  const double units = std::clamp(std::round(t_s * 10), double(lo), double(hi));
  // Clamping before this cast keeps a huge t_s from overflowing the integer.
  const auto at = static_cast<std::int64_t>(units);
  const auto put = [&](int index, std::int64_t delay) {
    // Compares with the stored Delay, so a negative one is reported as becoming 0 even if the
    // boundary stays put.
    if (table[index].Delay != delay) changes.push_back({index, static_cast<std::int32_t>(delay)});
  };
  put(boundary - 1, at - before);
  // With starts 0, 20, 50 and limits that allow it, boundary 1 at 3.14 s lands on 31: delays 31
  // and 19.
  if (!last) put(boundary, starts[b + 1] - at);
  return changes;
}

}  // namespace pelkor::exec
