// The list source's playback schedule on virtual time: which scenes are shown when, the passes,
// looping, Pause and Stop, and a list that never waits.

#include "exec/playback_schedule.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "scene_builder.h"

namespace pelkor::exec {
namespace {

using namespace std::chrono_literals;
using test::MakeTable;
using test::SceneRow;
using Time = Clock::TimePoint;

scenes::SceneTable Delays(const std::vector<int>& delays) {
  std::vector<SceneRow> rows;
  for (int d : delays) rows.push_back({0, d, {}});
  return MakeTable(rows);
}

long Ms(Clock::Duration d) {
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

// Plays from `first` at time 0 with a timer that fires `late` after each deadline, for at most
// `steps` timer events, and writes what happened: "1000:1" scene 1 shown at 1000 ms, "1500:n=1"
// the repeat count went down to 1, "3000:end".
std::string Play(const scenes::SceneTable& table, int first, PlaybackSettings settings,
                 int steps = 100, Clock::Duration late = {}) {
  PlaybackSchedule schedule(table);
  const Time start{};
  if (!schedule.Play(first, start)) return "refused";
  std::string log;
  const auto note = [&](Time t, const std::string& what) {
    log += (log.empty() ? "" : " ") + std::to_string(Ms(t - start)) + ":" + what;
  };
  for (int i = 0; i < steps; ++i) {
    const Time now = schedule.Due() + late;
    const PlaybackStep step = schedule.Step(now, settings);
    if (step.repeat_count) {
      settings.repeat_count = *step.repeat_count;
      note(now, "n=" + std::to_string(settings.repeat_count));
    }
    for (int k : step.show) note(now, std::to_string(k));
    if (step.next == PlaybackNext::kEnded) {
      note(now, "end");
      EXPECT_EQ(schedule.State(), PlaybackState::kReady);
      EXPECT_EQ(schedule.Current(), table.LastScene);  // the last scene stays shown
      break;
    }
  }
  return log;
}

struct ShowCase {
  const char* name;
  std::vector<int> delays;
  int first;
  PlaybackSettings settings;
  int steps;
  const char* log;
};
void PrintTo(const ShowCase& c, std::ostream* os) {
  *os << c.name;
}

class Show : public ::testing::TestWithParam<ShowCase> {};

TEST_P(Show, ShowsEachSceneWhenItsPredecessorsDelayHasRunOut) {
  const ShowCase& c = GetParam();
  EXPECT_EQ(Play(Delays(c.delays), c.first, c.settings, c.steps), c.log);
}

INSTANTIATE_TEST_SUITE_P(
    List, Show,
    ::testing::Values(
        // Scene 0 is held 1 s, scene 1 (delay 0) is followed at once by scene 2, whose 0.5 s
        // are served before the end is noticed.
        ShowCase{"delays_10_0_5", {10, 0, 5}, 0, {false, 1}, 100, "1000:1 1000:2 1500:end"},
        ShowCase{"repeat_2",
                 {10, 0, 5},
                 0,
                 {false, 2},
                 100,
                 "1000:1 1000:2 1500:n=1 1500:0 2500:1 2500:2 3000:end"},
        // Scene 1 has delay 0, so its timer fires at once; further passes start at scene 0.
        ShowCase{"from_scene_1",
                 {10, 0, 5},
                 1,
                 {false, 2},
                 100,
                 "0:2 500:n=1 500:0 1500:1 1500:2 2000:end"},
        // The count is neither read nor changed while looping.
        ShowCase{
            "looping", {10, 0, 5}, 0, {true, 1}, 4, "1000:1 1000:2 1500:0 2500:1 2500:2 3000:0"},
        ShowCase{
            "one_scene_repeated", {3}, 0, {false, 3}, 100, "300:n=2 300:0 600:n=1 600:0 900:end"},
        // Nothing ever waits: one pass's worth a step, then a wait as long as its frames take
        // on the line (3 scenes x 90 bytes x 10 bits at 9600 bit/s: 281.25 ms; 2 scenes at
        // 2400 bit/s: 750 ms).
        ShowCase{"zero_delays_looping",
                 {0, 0, 0},
                 0,
                 {true, 1, 9600},
                 3,
                 "0:1 0:2 0:0 281:1 281:2 281:0 562:1 562:2 562:0"},
        ShowCase{"zero_delays_huge_repeat",
                 {0, 0},
                 1,
                 {false, 9999999, 2400},
                 3,
                 "0:n=9999998 0:0 0:1 750:n=9999997 750:0 750:1 1500:n=9999996 1500:0 1500:1"},
        // One pass that ends is not held back: the line is not the show's to wait for.
        ShowCase{
            "zero_delays_end_in_one_step", {0, 0, 0}, 0, {false, 1, 9600}, 100, "0:1 0:2 0:end"},
        // A show with delays keeps them, however slow the line.
        ShowCase{"delays_kept_on_a_slow_line",
                 {1, 0, 1},
                 0,
                 {true, 1, 2400},
                 4,
                 "100:1 100:2 200:0 300:1 300:2 400:0"}),
    [](const ::testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(PlaybackSchedule, LateStepsDoNotAddUpButAStallRestartsTheCount) {
  const scenes::SceneTable table = Delays({1, 1, 1, 1});
  // A timer 30 ms late each time: every scene is still shown on the 100 ms grid.
  EXPECT_EQ(Play(table, 0, {false, 1}, 100, 30ms), "130:1 230:2 330:3 430:end");
  // A caller that stalled for 250 ms: the scene it shows late is held its full delay from then.
  EXPECT_EQ(Play(table, 0, {false, 1}, 100, 250ms), "350:1 700:2 1050:3 1400:end");
}

TEST(PlaybackSchedule, PauseThenPlayHoldsTheCurrentSceneForItsFullDelayAgain) {
  const scenes::SceneTable table = Delays({10, 0, 5});
  PlaybackSchedule schedule(table);
  ASSERT_TRUE(schedule.Play(0, Time{}));
  schedule.Pause();
  EXPECT_EQ(schedule.State(), PlaybackState::kReady);
  EXPECT_EQ(schedule.Step(Time{} + 1000ms, {}).next, PlaybackNext::kIdle);
  EXPECT_EQ(schedule.Current(), 0);

  ASSERT_TRUE(schedule.Play(schedule.Current(), Time{} + 1700ms));
  EXPECT_EQ(schedule.Due(), Time{} + 2700ms);
  const PlaybackStep early = schedule.Step(Time{} + 2699ms, {});
  EXPECT_EQ(early.next, PlaybackNext::kWait);
  EXPECT_TRUE(early.show.empty());
  EXPECT_EQ(schedule.Step(Time{} + 2700ms, {}).show, (std::vector<int>{1, 2}));
}

TEST(PlaybackSchedule, StopLeavesNoSceneCurrentAndNothingDue) {
  const scenes::SceneTable table = Delays({10, 0, 5});
  PlaybackSchedule schedule(table);
  ASSERT_TRUE(schedule.Play(1, Time{}));
  schedule.Step(Time{}, {});
  schedule.Stop();
  EXPECT_EQ(schedule.State(), PlaybackState::kStopped);
  EXPECT_EQ(schedule.Current(), -1);
  EXPECT_EQ(schedule.Step(Time{} + 10s, {}).next, PlaybackNext::kIdle);
  EXPECT_FALSE(schedule.TimeLeft(Time{}, {}));
}

TEST(PlaybackSchedule, PlayNeedsASceneInTheList) {
  const scenes::SceneTable empty = Delays({});
  EXPECT_EQ(Play(empty, 0, {}), "refused");
  EXPECT_EQ(Play(Delays({5, 5}), -1, {}), "refused");
  EXPECT_EQ(Play(Delays({5, 5}), 2, {}), "refused");
}

TEST(PlaybackSchedule, TimeLeftCountsTheRestOfThisPassAndTheFurtherOnes) {
  const scenes::SceneTable table = Delays({10, 0, 5});
  PlaybackSchedule schedule(table);
  ASSERT_TRUE(schedule.Play(0, Time{}));
  EXPECT_EQ(schedule.TimeLeft(Time{} + 400ms, {false, 2}), 600ms + 500ms + 1500ms);
  EXPECT_FALSE(schedule.TimeLeft(Time{}, {true, 2}));
}

TEST(PlaybackSchedule, TimeLeftOfTheLongestShowsSaturates) {
  // A pass of 2000 x 65535 units is some 152 days; 16 minutes is already enough to overflow a
  // Duration ten million passes long.
  const scenes::SceneTable sixteen_minutes = Delays({9600});
  const scenes::SceneTable longest = Delays(std::vector<int>(scenes::kSceneCapacity, 65535));
  const Clock::Duration pass = 2000 * 65535 * kDelayUnit;
  const struct {
    const scenes::SceneTable& table;
    int repeat_count;
    Clock::Duration left;
  } cases[] = {
      {sixteen_minutes, 1, 16min},
      {sixteen_minutes, 9999999, Clock::Duration::max()},
      {sixteen_minutes, std::numeric_limits<int>::max(), Clock::Duration::max()},
      {longest, 1, pass},
      {longest, 2, 2 * pass},
      {longest, 9999999, Clock::Duration::max()},
      {longest, std::numeric_limits<int>::max(), Clock::Duration::max()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.repeat_count);
    PlaybackSchedule schedule(c.table);
    ASSERT_TRUE(schedule.Play(0, Time{}));
    EXPECT_EQ(schedule.TimeLeft(Time{}, {false, c.repeat_count}), c.left);
  }
}

}  // namespace
}  // namespace pelkor::exec
