// The take-to-scenes rule on a virtual clock: what a performance of the strips becomes in the list.

#include "exec/take.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "link/commands.h"
#include "scene_builder.h"
#include "virtual_clock.h"

namespace pelkor::exec {
namespace {

using std::chrono::milliseconds;

struct Move {
  long long ms;  // since the take began
  int channel;   // 1..18
  int position;
};
// A scene expected: its delay and the positions of the channels listed (others as they began).
struct Expected {
  int delay;
  std::vector<std::pair<int, int>> positions;  // channel, position
};
struct Case {
  const char* name;
  std::vector<Move> moves;
  long long end_ms;
  int budget;
  std::vector<Expected> scenes;
  int end_slot;
};

// Channel 1 at 500, channel 2 at 300, both at speed 20; the rest off.
Pose StartPose() {
  Pose pose;
  pose.Position[0] = 500;
  pose.Position[1] = 300;
  pose.Speed[0] = 20;
  pose.Speed[1] = 20;
  return pose;
}

// Plays `moves` into a take on a virtual clock, as the window does: each move changes the pose
// and records it at its time.
Take Perform(const std::vector<Move>& moves, long long end_ms, int budget, Pose pose = StartPose(),
             std::vector<int> free_slots = {}) {
  test::VirtualClock clock;
  clock.Advance(std::chrono::hours(1));  // a take need not begin at the clock's zero
  const Clock::TimePoint begin = clock.Now();
  Take take(begin, pose, budget, std::move(free_slots));
  for (const Move& m : moves) {
    clock.SleepUntil(begin + milliseconds(m.ms));
    pose.Position[static_cast<std::size_t>(m.channel - 1)] = m.position;
    if (!take.Record(clock.Now(), pose)) return take;
  }
  clock.SleepUntil(begin + milliseconds(end_ms));
  take.End(clock.Now());
  return take;
}

const Case kCases[] = {
    {"a drag: one scene per slot, the last change in a slot wins",
     {{100, 1, 510}, {130, 1, 520}, {160, 1, 530}, {190, 1, 540}, {220, 1, 550}},
     500,
     100,
     {{1, {{1, 500}}}, {1, {{1, 520}}}, {3, {{1, 550}}}},
     5},
    {"a held pose is one scene with a long delay",
     {{300, 1, 600}},
     60300,
     100,
     {{3, {{1, 500}}}, {600, {{1, 600}}}},
     603},
    {"a pose held past the longest delay is split",
     {{300, 1, 600}},
     7000000,
     100,
     {{3, {{1, 500}}}, {link::kMaxDelay, {{1, 600}}}, {70000 - 3 - link::kMaxDelay, {{1, 600}}}},
     70000},
    {"two channels moving in different slots",
     {{120, 1, 510}, {340, 2, 310}},
     600,
     100,
     {{1, {{1, 500}, {2, 300}}}, {2, {{1, 510}, {2, 300}}}, {3, {{1, 510}, {2, 310}}}},
     6},
    {"a change taken back within its slot leaves no scene",
     {{100, 1, 510}, {120, 1, 500}},
     400,
     100,
     {{4, {{1, 500}}}},
     4},
    {"a take over the scene limit ends at the change that would pass it",
     {{100, 1, 510}, {200, 1, 520}, {300, 1, 530}},
     900,
     2,
     {{1, {{1, 500}}}, {1, {{1, 510}}}},
     2},
};

class TakeToScenes : public ::testing::TestWithParam<Case> {};

TEST_P(TakeToScenes, MakesTheScenesOfTheTable) {
  const Case& c = GetParam();
  const Take take = Perform(c.moves, c.end_ms, c.budget);
  ASSERT_TRUE(take.Ended());
  EXPECT_EQ(take.EndSlot(), c.end_slot);
  const Splice splice = InsertTake(take, 0, 1, 7, 3);
  EXPECT_EQ(splice.first, 1);
  EXPECT_EQ(splice.replaced, 0);
  ASSERT_EQ(splice.scenes.size(), c.scenes.size());
  int total = 0;
  for (std::size_t k = 0; k < c.scenes.size(); ++k) {
    const scenes::Scene& s = splice.scenes[k];
    EXPECT_EQ(s.Name, TakeSceneName(3, static_cast<int>(k) + 1));
    EXPECT_EQ(s.Address, 7);
    EXPECT_EQ(s.Delay, c.scenes[k].delay) << "scene " << k;
    for (auto [channel, position] : c.scenes[k].positions) {
      EXPECT_EQ(s.Position[static_cast<std::size_t>(channel - 1)], position) << "scene " << k;
      EXPECT_EQ(s.Speed[static_cast<std::size_t>(channel - 1)], 20);
    }
    total += s.Delay;
  }
  EXPECT_EQ(total, c.end_slot);
}

INSTANTIATE_TEST_SUITE_P(Table, TakeToScenes, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TakeToScenes, TheListNeverPassesItsLimit) {
  // A list of 1998 scenes takes two of a take's scenes; the third and later are cut away.
  const Take take = Perform({{100, 1, 510}, {200, 1, 520}, {300, 1, 530}}, 500, 100);
  const Splice splice = InsertTake(take, 1997, 1998, 0, 1);
  EXPECT_EQ(splice.scenes.size(), 2u);
  EXPECT_TRUE(splice.cut);
  EXPECT_EQ(splice.end_slot, 2);
}

TEST(TakeToScenes, KeepsTheLengthOfATenMinuteTakeWithinHalfASlot) {
  // A change every 0.37 s for ten minutes: each scene starts within 0.05 s of its change, and
  // the scenes last the take's length within 0.05 s.
  std::vector<Move> moves;
  for (long long ms = 0, k = 0; ms < 600000; ms += 370, ++k) {
    moves.push_back({ms, 1, 100 + static_cast<int>(k % 800)});
  }
  const long long end_ms = 600049;
  const Take take = Perform(moves, end_ms, 1999);
  const Splice splice = InsertTake(take, 0, 1, 0, 1);
  ASSERT_EQ(splice.scenes.size(), moves.size());
  long long start = 0;
  for (std::size_t k = 0; k < moves.size(); ++k) {
    EXPECT_LE(std::llabs(start * 100 - moves[k].ms), 50) << "scene " << k;
    start += splice.scenes[k].Delay;
  }
  EXPECT_LE(std::llabs(start * 100 - end_ms), 50);
}

// The scenes around a take over chosen channels, expected whole.
struct Overdubbed {
  std::string name;
  int delay;
  int channel1;
  int channel3;
  int speed3;
};

TEST(OverdubTake, ReplacesTheChosenChannelsInTheScenesTheTakeSpans) {
  // Scenes at 0, 1.0 and 3.0 s of the show; the take begins at 1.0 s (scene 1's start, where the
  // music was started) and changes channel 3 at 0.5, 2.0 and 2.2 s, ending at 2.6 s: show time
  // 3.6 s, in the middle of scene 2.
  const scenes::SceneTable table = test::MakeTable({{4, 10, {{1, 100, 5}, {3, 700, 5}}},
                                                    {5, 20, {{1, 200, 5}, {3, 710, 5}}},
                                                    {6, 10, {{1, 300, 5}, {3, 720, 5}}}});
  Pose start;
  start.Position[2] = 800;
  start.Speed[2] = 12;
  const Take take = Perform({{500, 3, 850}, {2000, 3, 900}, {2200, 3, 950}}, 2600, 100, start,
                            SceneStartSlots(table, 1.0));
  EXPECT_EQ(take.ScenesMade(), 2);  // the change at 2.0 s lands on scene 2's start
  std::array<bool, scenes::kChannelCount> chosen{};
  chosen[2] = true;
  const Splice splice = OverdubTake(take, table, 1.0, chosen, 4);
  EXPECT_EQ(splice.first, 1);
  EXPECT_EQ(splice.replaced, 2);
  EXPECT_FALSE(splice.cut);
  const std::vector<Overdubbed> expected = {
      {"Scena 1", 5, 200, 800, 12},     {"Nagranie 4/1", 15, 200, 850, 12},
      {"Scena 2", 2, 300, 900, 12},     {"Nagranie 4/2", 4, 300, 950, 12},
      {"Nagranie 4/3", 4, 300, 720, 5},
  };
  ASSERT_EQ(splice.scenes.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    const scenes::Scene& s = splice.scenes[k];
    EXPECT_EQ(s.Name, expected[k].name) << k;
    EXPECT_EQ(s.Delay, expected[k].delay) << k;
    EXPECT_EQ(s.Position[0], expected[k].channel1) << k;
    EXPECT_EQ(s.Speed[0], 5) << k;
    EXPECT_EQ(s.Position[2], expected[k].channel3) << k;
    EXPECT_EQ(s.Speed[2], expected[k].speed3) << k;
    EXPECT_EQ(s.Address, k < 2 ? 5 : 6) << k;
  }
}

TEST(OverdubTake, ATakePastTheShowsEndAddsScenesWithTheLastScenesOtherChannels) {
  const scenes::SceneTable table =
      test::MakeTable({{4, 10, {{1, 100, 5}, {3, 700, 5}}}, {5, 10, {{1, 200, 5}}}});
  Pose start;
  start.Position[2] = 800;
  start.Speed[2] = 12;
  const Take take = Perform({{1500, 3, 900}}, 2500, 100, start);
  std::array<bool, scenes::kChannelCount> chosen{};
  chosen[2] = true;
  const Splice splice = OverdubTake(take, table, 1.0, chosen, 1);
  EXPECT_EQ(splice.first, 1);
  EXPECT_EQ(splice.replaced, 1);
  ASSERT_EQ(splice.scenes.size(), 3u);
  EXPECT_EQ(splice.scenes[0].Name, "Scena 1");
  EXPECT_EQ(splice.scenes[0].Delay, 10);
  EXPECT_EQ(splice.scenes[1].Delay, 5);
  EXPECT_EQ(splice.scenes[1].Position[0], 200);
  EXPECT_EQ(splice.scenes[1].Position[2], 800);
  EXPECT_EQ(splice.scenes[2].Delay, 10);
  EXPECT_EQ(splice.scenes[2].Position[2], 900);
  EXPECT_EQ(splice.scenes[2].Address, 5);
}

struct TakeNumberCase {
  const char* what;
  std::vector<std::string> names;
  int next;
};

const TakeNumberCase kTakeNumbers[] = {
    {"no take yet", {"Pusta scena", "Nagranie 12", "Nagranie /3"}, 1},
    {"one more than the highest", {"Nagranie 7/12", "Nagranie 3/1", "Nagranie 12"}, 8},
    {"signs and zero are no numbers", {"Nagranie -4/1", "Nagranie +9/1", "Nagranie 0/2"}, 1},
    {"the highest number is followed by the smallest free",
     {"Nagranie 1/1", "Nagranie 2147483647/1", "Nagranie 3/1", "Nagranie 2/5"},
     4},
    {"a number past an int's range is no take's",
     {"Nagranie 2147483648/1", "Nagranie 99999999999999999999/1", "Nagranie 5/1"},
     6},
};

class TakeNumbers : public ::testing::TestWithParam<TakeNumberCase> {};

TEST_P(TakeNumbers, TheNextTakeNumberIsFreeAndInRange) {
  const TakeNumberCase& c = GetParam();
  scenes::SceneTable table = test::MakeTable(std::vector<test::SceneRow>(c.names.size()));
  for (std::size_t k = 0; k < c.names.size(); ++k) table[static_cast<int>(k)].Name = c.names[k];
  EXPECT_EQ(NextTakeNumber(table), c.next) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, TakeNumbers, ::testing::ValuesIn(kTakeNumbers),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace
}  // namespace pelkor::exec
