// Delays from absolute moments: one boundary moved at a time, held between its neighbours and
// within the delay range, and rounding that never adds up along a list.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "exec/scene_timing.h"
#include "link/commands.h"

namespace pelkor::exec {
namespace {

scenes::SceneTable WithDelays(const std::vector<int>& delays) {
  scenes::SceneTable table;
  for (std::size_t k = 0; k < delays.size(); ++k) {
    table[static_cast<int>(k)].Name = "S";
    table[static_cast<int>(k)].Delay = delays[k];
  }
  table.LastScene = static_cast<int>(delays.size()) - 1;
  return table;
}

std::vector<int> Apply(scenes::SceneTable table, const std::vector<DelayChange>& changes) {
  for (const DelayChange& c : changes) table[c.index].Delay = c.delay;
  std::vector<int> delays;
  for (int k = 0; k <= table.LastScene; ++k) delays.push_back(table[k].Delay);
  return delays;
}

TEST(SceneStarts, SumTheHoldsAndEndWithTheShowsEnd) {
  const struct {
    const char* what;
    std::vector<int> delays;
    std::vector<std::int64_t> starts;
  } cases[] = {
      {"an empty list", {}, {0}},
      {"delays in order", {10, 0, 5}, {0, 10, 10, 15}},
      {"a negative delay held as none", {10, -4, 5}, {0, 10, 10, 15}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const scenes::SceneTable table = WithDelays(c.delays);
    EXPECT_EQ(SceneStartUnits(table), c.starts);
    const int last = static_cast<int>(c.delays.size());
    // A scene's start as a duration; past the list, the show's end; before it, the show's start.
    EXPECT_EQ(SceneStart(table, last), UnitsDuration(c.starts.back()));
    EXPECT_EQ(SceneStart(table, last + 3), UnitsDuration(c.starts.back()));
    EXPECT_EQ(SceneStart(table, -1), Clock::Duration::zero());
  }
  // A full list of the longest delays: 2000 x 6553.5 s, exact to the unit.
  scenes::SceneTable longest =
      WithDelays(std::vector<int>(scenes::kSceneCapacity, link::kMaxDelay));
  EXPECT_EQ(SceneStartUnits(longest).back(),
            std::int64_t{scenes::kSceneCapacity} * link::kMaxDelay);
  EXPECT_EQ(SceneStart(longest, 1), std::chrono::milliseconds(6553500));
}

TEST(MoveBoundary, PutsOneBoundaryAndKeepsEveryOtherStart) {
  constexpr int kMax = link::kMaxDelay;
  const struct {
    const char* what;
    std::vector<int> delays;
    int boundary;
    double t_s;
    std::vector<int> expected;
  } cases[] = {
      {"later, inside its neighbours", {10, 20, 30}, 1, 1.5, {15, 15, 30}},
      {"earlier", {10, 20, 30}, 2, 2.0, {10, 10, 40}},
      {"rounded to the nearest unit", {10, 20, 30}, 1, 1.649, {16, 14, 30}},
      {"rounded up at the half", {10, 20, 30}, 1, 1.25, {13, 17, 30}},
      {"held at the next boundary", {10, 20, 30}, 1, 9.0, {30, 0, 30}},
      {"held at the boundary before", {10, 20, 30}, 2, 0.2, {10, 0, 50}},
      {"before the show's start", {10, 20}, 1, -3.0, {0, 30}},
      {"the show's end", {10, 20}, 2, 4.04, {10, 30}},
      {"the show's end before the last start", {10, 20}, 2, 0.5, {10, 0}},
      {"the end held at the longest delay", {10, 20}, 2, 1e7, {10, kMax}},
      {"the scene before held at the longest delay", {kMax, kMax, 5}, 2, 1e6, {kMax, kMax, 5}},
      {"the scene after held at the longest delay", {kMax, kMax, 5}, 1, 1.0, {kMax, kMax, 5}},
      {"both within the range", {kMax, 100, 5}, 1, kMax / 10.0 - 10, {kMax - 100, 200, 5}},
      {"across scenes without delay", {10, 0, 0, 10}, 3, 1.5, {10, 0, 5, 5}},
      {"a boundary that does not exist", {10, 20}, 3, 1.0, {10, 20}},
      {"the show's start is no boundary", {10, 20}, 0, 1.0, {10, 20}},
      {"not a number", {10, 20}, 1, std::nan(""), {10, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const scenes::SceneTable table = WithDelays(c.delays);
    const std::vector<DelayChange> changes = MoveBoundary(table, c.boundary, c.t_s);
    EXPECT_EQ(Apply(table, changes), c.expected);
    for (const DelayChange& d : changes) {
      EXPECT_NE(table[d.index].Delay, d.delay) << "only delays that change are returned";
    }
  }
}

// A song tapped through: 1500 boundaries put one after another at moments that never fall on
// the unit. Every scene must start within half a unit of its own moment; rounding each delay
// from the rounded boundary before would drift by many units over such a list.
TEST(MoveBoundary, RoundingNeverAddsUpAlongALongList) {
  constexpr int kScenes = 1500;
  scenes::SceneTable table = WithDelays(std::vector<int>(kScenes, 10));
  std::vector<double> moment(kScenes + 1, 0);
  for (int k = 1; k <= kScenes; ++k) moment[k] = k * 0.7372 + 0.0461 * std::sin(k);
  for (int k = 1; k <= kScenes; ++k) {
    for (const DelayChange& c : MoveBoundary(table, k, moment[k])) table[c.index].Delay = c.delay;
  }
  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  double worst = 0;
  for (int k = 1; k <= kScenes; ++k) {
    worst = std::max(worst, std::abs(starts[k] / 10.0 - moment[k]));
  }
  EXPECT_LE(worst, 0.05 + 1e-9);
  // And moving one boundary again moves no other scene.
  const std::vector<std::int64_t> before = SceneStartUnits(table);
  for (const DelayChange& c : MoveBoundary(table, 700, moment[700] + 0.3)) {
    table[c.index].Delay = c.delay;
  }
  const std::vector<std::int64_t> after = SceneStartUnits(table);
  for (int k = 0; k <= kScenes; ++k) {
    if (k != 700) {
      EXPECT_EQ(after[k], before[k]) << k;
    }
  }
  EXPECT_EQ(after[700], std::llround(moment[700] * 10 + 3));
}

}  // namespace
}  // namespace pelkor::exec
