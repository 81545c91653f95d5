// The timeline's edits through the window's presenter: a boundary dragged or tapped in while the
// list plays on a virtual clock; each one undo step; what the scene delay field shows.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;

std::vector<int> Delays(const ProjectRig& r) {
  std::vector<int> d;
  for (int k = 0; k <= r.presenter.Table().LastScene; ++k) d.push_back(r.Scene(k).Delay);
  return d;
}

std::size_t Steps(const ProjectRig& r) {
  return r.presenter.State().Project.Steps().StepCount();
}

std::vector<pelkor::test::SceneRow> WithDelays(const std::vector<int>& delays) {
  std::vector<pelkor::test::SceneRow> rows;
  for (std::size_t k = 0; k < delays.size(); ++k) {
    rows.push_back({1, delays[k], {{1 + static_cast<int>(k % 18), 500, 10}}});
  }
  return rows;
}

// A press on boundaries first..last at `from`, motions through `path`, a release.
void Drag(ProjectRig& r, int first, int last, double from, const std::vector<double>& path) {
  r.presenter.TimelineBoundaryPress(first, last, from);
  for (double t : path) r.presenter.TimelineBoundaryDrag(t);
  r.presenter.TimelineBoundaryRelease();
}

TEST(TimelineEdits, ADragIsOneStepAndHeldAtItsNeighbours) {
  const struct {
    const char* what;
    std::vector<int> delays;
    std::function<void(ProjectRig&)> act;
    std::vector<int> expected;
    std::size_t steps;
  } cases[] = {
      {"a boundary dragged through many motions",
       {10, 20, 30},
       [](ProjectRig& r) { Drag(r, 1, 1, 1.0, {1.1, 1.23, 1.31, 1.44}); },
       {14, 16, 30},
       1},
      {"dragged past the next boundary",
       {10, 20, 30},
       [](ProjectRig& r) { Drag(r, 1, 1, 1.0, {2.0, 3.5, 8.0}); },
       {30, 0, 30},
       1},
      {"the show's end",
       {10, 20, 30},
       [](ProjectRig& r) { Drag(r, 3, 3, 6.0, {6.5, 7.26}); },
       {10, 20, 43},
       1},
      {"coinciding boundaries, dragged right: the later moves",
       {10, 0, 10},
       [](ProjectRig& r) { Drag(r, 1, 2, 1.0, {1.0, 1.5}); },
       {10, 5, 5},
       1},
      {"coinciding boundaries, dragged left: the earlier moves",
       {10, 0, 10},
       [](ProjectRig& r) { Drag(r, 1, 2, 1.0, {0.5}); },
       {5, 5, 10},
       1},
      {"two drags",
       {10, 20, 30},
       [](ProjectRig& r) {
         Drag(r, 1, 1, 1.0, {1.5});
         Drag(r, 2, 2, 3.0, {2.0, 2.5});
       },
       {15, 10, 35},
       2},
      {"a press and a release without a move",
       {10, 20, 30},
       [](ProjectRig& r) { Drag(r, 2, 2, 3.0, {}); },
       {10, 20, 30},
       0},
      {"motions with no boundary pressed", {10, 20, 30},
       [](ProjectRig& r) {
         r.presenter.TimelineBoundaryDrag(2.0);
         r.presenter.TimelineBoundaryRelease();
       },
       {10, 20, 30},
       0},
      {"a drag during a show is refused",
       {10, 20, 30},
       [](ProjectRig& r) {
         r.presenter.Run("PlayButtonClick");
         Drag(r, 1, 1, 1.0, {1.5});
         r.presenter.Run("PauseButtonClick");
       },
       {10, 20, 30},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(WithDelays(c.delays));
    c.act(r);
    EXPECT_EQ(Delays(r), c.expected);
    EXPECT_EQ(Steps(r), c.steps);
    EXPECT_EQ(r.presenter.Modified(), c.steps > 0);
    for (std::size_t k = 0; k < c.steps; ++k) r.presenter.Run(ids::kMenuUndo);
    EXPECT_EQ(Delays(r), c.delays);
    EXPECT_FALSE(r.presenter.Modified());
  }
}

TEST(TimelineEdits, TheSelectedScenesDelayFieldFollowsTheDrag) {
  ProjectRig r;
  r.Load(WithDelays({10, 20, 30}));
  r.Select(1);
  Drag(r, 1, 1, 1.0, {1.5});
  EXPECT_EQ(r.view.Value(ids::kSceneDelay), 15);
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, "Cofnij: zmiana opóźnienia sceny „Scena 0”");
  // A store of the strips afterwards keeps the new delay.
  r.presenter.Run("WxCheckBox5Click");
  EXPECT_EQ(Delays(r), (std::vector<int>{15, 15, 30}));
}

// The list played on the virtual clock: the scene timer fired when due, the moments each scene
// went on air noted.
struct Show {
  explicit Show(ProjectRig& r) : r(r) {
    r.presenter.Run("PlayButtonClick");
    t0 = r.rig.clock.Now();
    Note();
  }
  double Elapsed() const {
    return std::chrono::duration<double>(r.rig.clock.Now() - t0).count();
  }
  void Note() {
    auto& timer = r.rig.scene_timer;
    if (timer.starts != seen) {
      seen = timer.starts;
      armed_at = r.rig.clock.Now();
    }
    const int scene = r.presenter.State().Scenes.CurrentScene();
    if (on_air.empty() || on_air.back().first != scene) on_air.push_back({scene, Elapsed()});
  }
  void RunTo(double s) {
    const auto target = t0 + std::chrono::duration_cast<exec::Clock::Duration>(
                                 std::chrono::duration<double>(s));
    auto& timer = r.rig.scene_timer;
    while (timer.running && armed_at + std::chrono::milliseconds(timer.armed_ms) <= target) {
      r.rig.clock.Advance(armed_at + std::chrono::milliseconds(timer.armed_ms) -
                          r.rig.clock.Now());
      timer.running = false;
      r.presenter.Run("SceneTimerTimer");
      Note();
    }
    r.rig.clock.Advance(target - r.rig.clock.Now());
  }
  // M at `s` seconds into the show: the playhead's moment is the show's time then.
  void Tap(double s) {
    RunTo(s);
    r.presenter.TimelineTap(Elapsed());
    Note();
  }

  ProjectRig& r;
  exec::Clock::TimePoint t0{};
  int seen = -1;
  exec::Clock::TimePoint armed_at{};
  std::vector<std::pair<int, double>> on_air;
};

TEST(TimelineEdits, TapsPutTheNextScenesStartAndTheShowFollows) {
  ProjectRig r;
  r.Load(WithDelays({50, 50, 50, 50, 50}));
  Show show(r);
  // Early in scene 0 (rounded up: scene 1 goes on air 40 ms later), late in scene 1 (rounded
  // down: at once), then in scene 2; scene 4 is not tapped and keeps its start.
  show.Tap(3.26);
  EXPECT_EQ(Delays(r), (std::vector<int>{33, 67, 50, 50, 50}));
  show.Tap(6.04);
  EXPECT_EQ(Delays(r), (std::vector<int>{33, 27, 90, 50, 50}));
  show.Tap(7.95);
  EXPECT_EQ(Delays(r), (std::vector<int>{33, 27, 20, 120, 50}));
  show.RunTo(30);
  ASSERT_EQ(show.on_air.size(), 5u);
  // When each scene went on air: at its start, or at the tap when the start rounded to before it.
  const double expected[] = {0, 3.3, 6.04, 8.0, 20.0};
  for (std::size_t k = 0; k < 5; ++k) {
    EXPECT_EQ(show.on_air[k].first, static_cast<int>(k));
    EXPECT_NEAR(show.on_air[k].second, expected[k], 1.5e-3) << k;
  }
  EXPECT_FALSE(r.presenter.ListPlaying());
  EXPECT_EQ(Steps(r), 3u);
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(Delays(r), (std::vector<int>{33, 27, 90, 50, 50}));
  r.presenter.Run(ids::kMenuUndo);
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(Delays(r), (std::vector<int>{50, 50, 50, 50, 50}));
  EXPECT_FALSE(r.presenter.Modified());
}

// Taps on a long list at moments off the unit: each scene starts within half a unit of its tap,
// however many came before, and goes on air at that start or at the tap, the later (a start
// rounded to before the tap cannot be kept, but the scenes after it keep to theirs).
TEST(TimelineEdits, TappedRoundingNeverAddsUp) {
  constexpr int kScenes = 400;
  ProjectRig r;
  r.Load(WithDelays(std::vector<int>(kScenes, 20)));
  Show show(r);
  std::vector<double> tap(kScenes, 0);
  for (int k = 1; k < kScenes; ++k) {
    tap[k] = k * 1.3137 + 0.031 * ((k * 7) % 5);
    show.Tap(tap[k]);
  }
  show.RunTo(tap[kScenes - 1] + 5);
  ASSERT_EQ(show.on_air.size(), static_cast<std::size_t>(kScenes));
  double start = 0, worst_table = 0, worst_air = 0;
  for (int k = 1; k < kScenes; ++k) {
    start += r.Scene(k - 1).Delay / 10.0;
    worst_table = std::max(worst_table, std::abs(start - tap[k]));
    worst_air = std::max(worst_air, std::abs(show.on_air[k].second - std::max(start, tap[k])));
  }
  EXPECT_LE(worst_table, 0.05 + 1e-9);
  EXPECT_LE(worst_air, 1.5e-3);  // the timer's millisecond
  EXPECT_EQ(Steps(r), static_cast<std::size_t>(kScenes - 1));
}

TEST(TimelineEdits, ATapDoesNothingUnlessTheListPlays) {
  ProjectRig r;
  r.Load(WithDelays({50, 50}));
  r.presenter.TimelineTap(1.0);
  EXPECT_EQ(Delays(r), (std::vector<int>{50, 50}));
  EXPECT_EQ(Steps(r), 0u);
}

}  // namespace
}  // namespace pelkor::presenter
