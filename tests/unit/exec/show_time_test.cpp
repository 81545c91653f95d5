#include "exec/show_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "exec/uploader.h"
#include "scene_builder.h"

namespace pelkor::exec {
namespace {

using test::MakeOptions;
using test::MakeTable;
using test::SceneRow;

struct Late {
  int scene;
  int address;
  int channel;
  double late_s;
};

struct WarningCase {
  const char* name;
  std::vector<int> inverted;
  std::vector<int> two_state;
  std::vector<SceneRow> scenes;  // {address, delay (0.1 s), {{channel, position, speed}, ...}}
  std::vector<Late> late;
  std::vector<int> unchanged;
  double rate = 100.0;
};
void PrintTo(const WarningCase& c, std::ostream* os) {
  *os << c.name;
}

class ShowWarnings : public testing::TestWithParam<WarningCase> {};

TEST_P(ShowWarnings, LateChannelsAndUnchangedScenes) {
  const WarningCase& c = GetParam();
  MotionModel model;
  model.units_per_second_per_speed = c.rate;
  const ShowTime show =
      ComputeShow(MakeTable(c.scenes), MakeOptions(c.inverted, c.two_state), model, 9600);
  ASSERT_EQ(show.late.size(), c.late.size());
  for (std::size_t i = 0; i < c.late.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(show.late[i].scene, c.late[i].scene);
    EXPECT_EQ(show.late[i].address, c.late[i].address);
    EXPECT_EQ(show.late[i].channel, c.late[i].channel);
    EXPECT_NEAR(show.late[i].late_s, c.late[i].late_s, 1e-9);
  }
  EXPECT_EQ(show.unchanged, c.unchanged);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShowWarnings,
    testing::Values(
        // 499 units at 20 x 100 units/s take 0.2495 s; the scene holds 0.1 s.
        WarningCase{"Speed20",
                    {},
                    {},
                    {{0, 10, {{1, 500, 20}}}, {0, 1, {{1, 999, 20}}}},
                    {{1, 0, 1, 0.1495}},
                    {}},
        // 100 units at speed 1 take exactly the 1 s the scene holds: in time. 200 units do not.
        WarningCase{"Speed1ExactlyInTime",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 200, 1}}}},
                    {},
                    {}},
        WarningCase{"Speed1",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 300, 1}}}},
                    {{1, 0, 1, 1.0}},
                    {}},
        WarningCase{"TheRateIsASetting",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 300, 1}}}},
                    {},
                    {},
                    200.0},
        // The first scene's targets count as reached, however far and slow.
        WarningCase{"FirstSceneIsNeverLate", {}, {}, {{0, 0, {{1, 999, 1}}}}, {}, {}},
        WarningCase{"InvertedMovesTheSameDistance",
                    {3},
                    {},
                    {{0, 10, {{3, 100, 1}}}, {0, 5, {{3, 200, 1}}}},
                    {{1, 0, 3, 0.5}},
                    {}},
        WarningCase{"TwoStateIsNeverLate",
                    {},
                    {2},
                    {{0, 0, {{2, 1, 1}}}, {0, 0, {}}, {0, 0, {{2, 1, 1}}}},
                    {},
                    {}},
        WarningCase{"InvertedTwoStateIsNeverLate",
                    {2},
                    {2},
                    {{0, 0, {{2, 1, 1}}}, {0, 0, {}}, {0, 0, {{2, 1, 1}}}},
                    {},
                    {}},
        // Switching off and back on is at once: nothing tells where the servo was.
        WarningCase{"OffIsNeverLate",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 0, {}}, {0, 0, {{1, 900, 1}}}},
                    {},
                    {}},
        WarningCase{"DelayZero",
                    {},
                    {},
                    {{0, 10, {{1, 500, 20}}}, {0, 0, {{1, 510, 1}}}},
                    {{1, 0, 1, 0.1}},
                    {}},
        // Each address has its own servos: address 1's first scene is reached; address 0's
        // servo still stands at 100 when its next scene comes.
        WarningCase{"AddressesHaveTheirOwnServos",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {1, 10, {{1, 900, 1}}}, {0, 10, {{1, 300, 1}}}},
                    {{2, 0, 1, 1.0}},
                    {}},
        // Address 0's move goes on through address 1's scene and arrives just in time.
        WarningCase{"MovesGoOnDuringOtherAddressesScenes",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}},
                     {0, 10, {{1, 300, 1}}},
                     {1, 10, {{1, 500, 1}}},
                     {0, 10, {{1, 300, 1}}}},
                    {{1, 0, 1, 1.0}},
                    {}},
        // The move to 500 is 200 units short after scene 1; scene 2 carries it on: 300 left.
        WarningCase{"UnfinishedMovesCarryOn",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 500, 1}}}, {0, 10, {{1, 500, 1}}}},
                    {{1, 0, 1, 3.0}, {2, 0, 1, 2.0}},
                    {2}},
        WarningCase{"LateOrderedBySceneThenChannel",
                    {},
                    {},
                    {{0, 10, {{2, 100, 1}, {5, 100, 1}}},
                     {0, 10, {{2, 300, 1}, {5, 400, 1}}},
                     {0, 10, {{2, 600, 1}}}},
                    {{1, 0, 2, 1.0}, {1, 0, 5, 2.0}, {2, 0, 2, 3.0}},
                    {}},
        // Unchanged compares the address and the positions, not the speeds or the delay.
        WarningCase{"UnchangedIgnoresSpeedAndDelay",
                    {},
                    {},
                    {{0, 10, {{1, 100, 1}}}, {0, 30, {{1, 100, 7}}}, {1, 10, {{1, 100, 7}}}},
                    {},
                    {1}}),
    [](const testing::TestParamInfo<WarningCase>& info) { return std::string(info.param.name); });

TEST(ComputeShow, ScenesFollowEachOtherByTheirDelays) {
  const ShowTime show = ComputeShow(
      MakeTable({{0, 10, {{1, 500, 20}}}, {3, 0, {{1, 500, 20}}}, {0, 25, {{1, 500, 20}}}}),
      MakeOptions({}, {}), MotionModel{}, 9600);
  ASSERT_EQ(show.scenes.size(), 3u);
  EXPECT_DOUBLE_EQ(show.scenes[1].start_s, 1.0);
  EXPECT_DOUBLE_EQ(show.scenes[1].end_s, 1.0);
  EXPECT_EQ(show.scenes[1].address, 3);
  EXPECT_DOUBLE_EQ(show.scenes[2].end_s, 3.5);
  EXPECT_DOUBLE_EQ(show.duration_s, 3.5);
}

TEST(ComputeShow, EmptyListIsAnEmptyShow) {
  const ShowTime show = ComputeShow(MakeTable({}), MakeOptions({}, {}), MotionModel{}, 9600);
  EXPECT_TRUE(show.scenes.empty());
  EXPECT_TRUE(show.lanes.empty());
  EXPECT_TRUE(show.addresses.empty());
  EXPECT_EQ(show.duration_s, 0);
}

TEST(ComputeShow, OneLanePerUsedChannelOfEachAddressInSentUnits) {
  const ShowTime show = ComputeShow(
      MakeTable(
          {{1, 10, {{4, 100, 1}, {2, 1, 1}}}, {0, 10, {{7, 200, 20}}}, {1, 20, {{4, 300, 1}}}}),
      MakeOptions({4}, {2}), MotionModel{}, 9600);
  ASSERT_EQ(show.lanes.size(), 3u);
  EXPECT_EQ(show.lanes[0].address, 0);
  EXPECT_EQ(show.lanes[0].channel, 7);
  EXPECT_EQ(show.lanes[1].channel, 2);
  EXPECT_TRUE(show.lanes[1].two_state);
  const Lane& lane = show.lanes[2];
  EXPECT_EQ(lane.address, 1);
  EXPECT_EQ(lane.channel, 4);
  // Inverted: 100 and 300 go out as 900 and 700. The step line ends at the show's end.
  ASSERT_EQ(lane.target.size(), 3u);
  EXPECT_DOUBLE_EQ(lane.target[0].value, 900);
  EXPECT_DOUBLE_EQ(lane.target[1].t_s, 2.0);
  EXPECT_DOUBLE_EQ(lane.target[1].value, 700);
  EXPECT_DOUBLE_EQ(lane.target[2].t_s, 4.0);
  EXPECT_DOUBLE_EQ(lane.target[2].value, 700);
  // The curve: at 900 until scene 2 starts at 2 s, then 200 units at 100 units/s.
  ASSERT_EQ(lane.modelled.size(), 3u);
  EXPECT_DOUBLE_EQ(lane.modelled[0].t_s, 0);
  EXPECT_DOUBLE_EQ(lane.modelled[0].value, 900);
  EXPECT_DOUBLE_EQ(lane.modelled[1].t_s, 2.0);
  EXPECT_DOUBLE_EQ(lane.modelled[1].value, 900);
  EXPECT_DOUBLE_EQ(lane.modelled[2].t_s, 4.0);
  EXPECT_DOUBLE_EQ(lane.modelled[2].value, 700);
}

TEST(ComputeShow, TheCurveJumpsForSwitchedMovesAndBendsOnArrival) {
  const ShowTime show = ComputeShow(
      MakeTable(
          {{0, 10, {{1, 100, 1}}}, {0, 10, {}}, {0, 30, {{1, 500, 20}}}, {0, 30, {{1, 700, 1}}}}),
      MakeOptions({}, {}), MotionModel{}, 9600);
  ASSERT_EQ(show.lanes.size(), 1u);
  std::vector<std::pair<double, double>> points;
  for (const LanePoint& p : show.lanes[0].modelled) points.emplace_back(p.t_s, p.value);
  const std::vector<std::pair<double, double>> expected = {{0, 100}, {1, 100}, {1, 0},   {2, 0},
                                                           {2, 500}, {5, 500}, {7, 700}, {8, 700}};
  EXPECT_EQ(points, expected);
}

TEST(ComputeShow, PerAddressProgramSizeAndUploadTimes) {
  // Address 0: begin, step, delay, wait for address 1, end. Address 1: begin, wait, step, delay,
  // end.
  const ShowTime show = ComputeShow(MakeTable({{0, 10, {{1, 500, 20}}}, {1, 20, {{1, 250, 10}}}}),
                                    MakeOptions({}, {}), MotionModel{}, 9600);
  ASSERT_EQ(show.addresses.size(), 2u);
  for (const AddressFigures& f : show.addresses) {
    SCOPED_TRACE(f.address);
    EXPECT_EQ(f.records, 5u);
    EXPECT_EQ(f.bytes, 15u);
    // ROM adds the erase wait and a pause after each of the three step and delay records.
    const double rom_extra =
        std::chrono::duration<double>(kEraseWaitSteps * kEraseWaitStep + 3 * kRomRecordPause)
            .count();
    EXPECT_NEAR(f.rom_s - f.ram_s, rom_extra, 1e-3);
    EXPECT_GT(f.ram_s, 0);
  }
  EXPECT_EQ(show.addresses[1].address, 1);
}

TEST(MotionModel, SwitchedMovesAreAtOnceAndOthersMoveAtTheRate) {
  const MotionModel model;
  EXPECT_DOUBLE_EQ(model.MoveSeconds(100, 300, 2), 1.0);
  EXPECT_EQ(model.MoveSeconds(0, 300, 1), 0);
  EXPECT_EQ(model.MoveSeconds(300, 0, 1), 0);
  EXPECT_EQ(model.MoveSeconds(1001, 300, 1), 0);
  EXPECT_EQ(model.MoveSeconds(100, 300, 0), 0);
  EXPECT_DOUBLE_EQ(model.PositionAfter(100, 300, 2, 0.5), 200);
  EXPECT_DOUBLE_EQ(model.PositionAfter(300, 100, 2, 5), 100);
  EXPECT_DOUBLE_EQ(model.PositionAfter(300, 1001, 2, 0), 1001);
}

}  // namespace
}  // namespace pelkor::exec
