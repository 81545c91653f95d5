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

// A take over channel 3 on a show whose controllers take turns: scenes of one second each at
// addresses 0, 1, 0, 3, 0, channel 1 at 100, 200, ... and channel 3 at 700, 710, ... (speed 5).
scenes::SceneTable TakingTurns() {
  std::vector<test::SceneRow> rows;
  const int addresses[] = {0, 1, 0, 3, 0};
  for (int k = 0; k < 5; ++k) {
    rows.push_back({addresses[k], 10, {{1, 100 * (k + 1), 5}, {3, 700 + 10 * k, 5}}});
  }
  return test::MakeTable(rows);
}

// A scene expected from the splice: the scene's name, delay and address, and channels 1 and 3.
struct Overdubbed {
  std::string name;
  int delay;
  int address;
  int channel1;
  int channel3;
  int speed3;
};

struct OverdubCase {
  const char* name;
  int from_scene;  // the take begins at this scene's start; the strips hold its channels
  std::uint8_t address;
  std::vector<Move> moves;  // since the take began
  long long end_ms;
  int first;
  int replaced;
  std::vector<Overdubbed> scenes;
};

// The strips as the take begins at scene `k`, channel 3's speed at 12: the take's own speed
// shows where the take replaces the channel, the scenes' 5 where it does not.
Pose StripsAt(const scenes::SceneTable& table, int k) {
  Pose pose;
  pose.Position = table[k].Position;
  pose.Speed = table[k].Speed;
  pose.Speed[2] = 12;
  return pose;
}

const OverdubCase kOverdubCases[] = {
    {"OnlyTheScenesAtTheTakesAddressChange",
     0, 0,
     // 850 in scene 0, 900 while scene 1 (address 1) is on, 950 in scene 2, 990 as scene 4
     // begins; the take ends in the middle of scene 4.
     {{500, 3, 850}, {1500, 3, 900}, {2500, 3, 950}, {4000, 3, 990}},
     4500, 0, 5,
     {{"Scena 0", 5, 0, 100, 700, 5},
      {"Nagranie 1/1", 5, 0, 100, 850, 12},
      {"Scena 1", 10, 1, 200, 710, 5},
      {"Scena 2", 5, 0, 300, 900, 12},
      {"Nagranie 1/2", 5, 0, 300, 950, 12},
      {"Scena 3", 10, 3, 400, 730, 5},
      {"Scena 4", 5, 0, 500, 990, 12},
      {"Nagranie 1/3", 5, 0, 500, 740, 5}}},
    {"NothingChangesBeforeTheFirstMove",
     0, 0,
     {{2300, 3, 850}},
     2800, 2, 1,
     {{"Scena 2", 3, 0, 300, 720, 5},
      {"Nagranie 1/1", 5, 0, 300, 850, 12},
      {"Nagranie 1/2", 2, 0, 300, 720, 5}}},
    {"ATakeAtAnotherAddressLeavesAddressZeroAlone",
     1, 1,
     {{500, 3, 600}},
     3500, 1, 1,
     {{"Scena 1", 5, 1, 200, 710, 5}, {"Nagranie 1/1", 5, 1, 200, 600, 12}}},
    {"PastTheShowsEndFromTheLastSceneAtTheAddress",
     3, 3,
     {{500, 3, 600}},
     2500, 3, 2,
     {{"Scena 3", 5, 3, 400, 730, 5},
      {"Nagranie 1/1", 5, 3, 400, 600, 12},
      {"Scena 4", 10, 0, 500, 740, 5},
      {"Nagranie 1/2", 5, 3, 400, 600, 12}}},
    {"OtherChannelsMovedOnlyChangeNothing",
     0, 0,
     {{500, 1, 150}, {1200, 2, 640}},
     2500, 0, 0,
     {}},
};

class OverdubTakeTest : public ::testing::TestWithParam<OverdubCase> {};

TEST_P(OverdubTakeTest, ReplacesChannelThreeWhereAndFromWhenTheTakeMovesIt) {
  const OverdubCase& c = GetParam();
  const scenes::SceneTable table = TakingTurns();
  const double start_s = c.from_scene;  // scenes of one second each
  const Take take =
      Perform(c.moves, c.end_ms, 100, StripsAt(table, c.from_scene), SceneStartSlots(table, start_s));
  std::array<bool, scenes::kChannelCount> chosen{};
  chosen[2] = true;
  const Splice splice = OverdubTake(take, table, start_s, c.address, chosen, 1);
  EXPECT_FALSE(splice.cut);
  ASSERT_EQ(splice.scenes.size(), c.scenes.size());
  if (!c.scenes.empty()) {
    EXPECT_EQ(splice.first, c.first);
    EXPECT_EQ(splice.replaced, c.replaced);
  }
  for (std::size_t k = 0; k < c.scenes.size(); ++k) {
    const scenes::Scene& s = splice.scenes[k];
    const Overdubbed& e = c.scenes[k];
    EXPECT_EQ(s.Name, e.name) << k;
    EXPECT_EQ(s.Delay, e.delay) << k;
    EXPECT_EQ(s.Address, e.address) << k;
    EXPECT_EQ(s.Position[0], e.channel1) << k;
    EXPECT_EQ(s.Speed[0], 5) << k;
    EXPECT_EQ(s.Position[2], e.channel3) << k;
    EXPECT_EQ(s.Speed[2], e.speed3) << k;
  }
}

INSTANTIATE_TEST_SUITE_P(Table, OverdubTakeTest, ::testing::ValuesIn(kOverdubCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OverdubTake, ATakeBeyondTheListsLimitEndsAtTheMoveThatWouldPassIt) {
  // 1997 scenes of one second at address 0; a move in the middle of each of the first three
  // scenes and the end in the third would make the list 2001 scenes: the take ends at its third
  // move instead.
  const std::vector<test::SceneRow> rows(1997, {0, 10, {{3, 700, 5}}});
  const scenes::SceneTable table = test::MakeTable(rows);
  const Take take = Perform({{500, 3, 800}, {1500, 3, 850}, {2500, 3, 900}}, 2800, 100,
                            StripsAt(table, 0), SceneStartSlots(table, 0));
  std::array<bool, scenes::kChannelCount> chosen{};
  chosen[2] = true;
  const Splice splice = OverdubTake(take, table, 0, 0, chosen, 1);
  EXPECT_TRUE(splice.cut);
  EXPECT_EQ(splice.end_slot, 25);
  EXPECT_LE(1997 - splice.replaced + static_cast<int>(splice.scenes.size()),
            scenes::kSceneCapacity);
}

TEST(TakeNames, TheNextTakeNumberFollowsTheHighestInTheList) {
  scenes::SceneTable table = test::MakeTable({{0, 1, {}}, {0, 1, {}}, {0, 1, {}}});
  EXPECT_EQ(NextTakeNumber(table), 1);
  table[1].Name = "Nagranie 7/12";
  table[2].Name = "Nagranie 12";  // not a take's name
  EXPECT_EQ(NextTakeNumber(table), 8);
}

}  // namespace
}  // namespace pelkor::exec
