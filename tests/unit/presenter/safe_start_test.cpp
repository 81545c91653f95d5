// The gentle start and stop of a show from the window, on a virtual clock: the frames each
// moment puts on the line, with safe start off (what the window always sent) and on.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exec/safe_start.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/rest_pose.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pelkor::test::ChannelSetting;
using pelkor::test::SceneRow;

constexpr int kAddress = 7;

// Eighteen frames to `address`: the channels named at their values, every other one off (0 at
// speed 20), as a scene is shown.
Bytes Frames(int address, const std::vector<ChannelSetting>& set, bool inverted_one = false) {
  link::ByteRecorder out;
  for (int channel = 1; channel <= 18; ++channel) {
    int position = 0;
    int speed = 20;
    for (const ChannelSetting& c : set) {
      if (c.channel == channel) position = c.position, speed = c.speed;
    }
    const bool inverted = inverted_one && channel == 1 && position > 0 && position < 1000;
    link::MoveAddressCommend(out, address, channel, position, speed, inverted);
  }
  return out.bytes;
}

struct Moment {
  int at_ms;  // since Play
  Bytes bytes;
  bool operator==(const Moment& o) const { return at_ms == o.at_ms && bytes == o.bytes; }
};
void PrintTo(const Moment& m, std::ostream* os) {
  *os << "{" << m.at_ms << " ms: " << m.bytes.size() << " bytes "
      << ::testing::PrintToString(m.bytes) << "}";
}

struct Case {
  const char* what;
  bool safe;
  int cap;
  std::vector<SceneRow> scenes;  // two scenes at kAddress
  std::vector<int> two_state;
  bool inverted_one;                 // channel 1 inverted
  std::vector<ChannelSetting> rest;  // sent before Play ("Przejdź do spoczynku") when not empty
  std::vector<Moment> moments;       // what Play and each timer event send, until the show ends
};

class SafeStart : public ::testing::TestWithParam<Case> {};

TEST_P(SafeStart, FramesAndTheirMoments) {
  const Case& c = GetParam();
  test::Families stage;
  stage.state.Project.SetOptions(pelkor::test::MakeOptions(
      c.inverted_one ? std::vector<int>{1} : std::vector<int>{}, c.two_state));
  stage.Lay(c.scenes);
  stage.state.Project.EditSettings("", [&](scenes::ProjectSettings& s) {
    s.safe_start.enabled = c.safe;
    s.safe_start.speed = c.cap;
    for (const ChannelSetting& r : c.rest) s.rest_pose.push_back({kAddress, r.channel, r.position});
  });
  RestPoseCommands rest(stage.state, stage.view, stage.port, stage.display);
  if (!c.rest.empty()) {
    rest.MenuGoToRest();
    stage.port.Forget();
  }

  const auto start = stage.clock.Now();
  std::vector<Moment> moments;
  stage.playback.PlayButtonClick();
  if (!stage.port.bytes.empty()) moments.push_back({0, stage.port.bytes});
  while (stage.scene_timer.running && moments.size() < c.moments.size() + 2) {
    stage.port.Forget();
    stage.FireSceneTimer();
    const auto at =
        std::chrono::duration_cast<std::chrono::milliseconds>(stage.clock.Now() - start);
    if (!stage.port.bytes.empty())
      moments.push_back({static_cast<int>(at.count()), stage.port.bytes});
  }
  EXPECT_EQ(moments, c.moments);
  EXPECT_FALSE(stage.playback.Playing());
}

// Scene 0 moves channel 1 to 400 at speed 20 and holds 1 s; scene 1 moves it to 600 and holds
// 0.5 s. 999 units at speed 3 and the model's 100 units/s per speed: 3.33 s.
const std::vector<SceneRow> kShow = {{kAddress, 10, {{1, 400, 20}}}, {kAddress, 5, {{1, 600, 20}}}};

INSTANTIATE_TEST_SUITE_P(
    Table, SafeStart,
    ::testing::Values(
        Case{"Off_PlaySendsNothingAndTheShowKeepsItsTimes",
             false,
             3,
             kShow,
             {},
             false,
             {},
             {{1000, Frames(kAddress, {{1, 600, 20}})}}},
        Case{"On_CappedFirstSceneThenTheShowAfterTheModelledWait",
             true,
             3,
             kShow,
             {},
             false,
             {},
             {{0, Frames(kAddress, {{1, 400, 3}})},
              {3330, Frames(kAddress, {{1, 400, 20}})},
              {4330, Frames(kAddress, {{1, 600, 20}})}}},
        Case{"On_ASpeedAlreadyBelowTheCapIsKept",
             true,
             3,
             {{kAddress, 10, {{1, 400, 2}, {2, 300, 20}}}, {kAddress, 0, {}}},
             {},
             false,
             {},
             // Channel 1 keeps 2 and is the slowest: 999 / (2 x 100) = 4.995 s.
             {{0, Frames(kAddress, {{1, 400, 2}, {2, 300, 3}})},
              {4995, Frames(kAddress, {{1, 400, 2}, {2, 300, 20}})},
              {5995, Frames(kAddress, {})}}},
        Case{"On_TwoStateAndOffChannelsSwitchAtOnce",
             true,
             3,
             {{kAddress, 10, {{2, 1, 0}}}, {kAddress, 0, {}}},
             {2},
             false,
             {},
             // Nothing moves: no wait, and the frames are the usual ones.
             {{0, Frames(kAddress, {{2, 1001, 20}})},
              {0, Frames(kAddress, {{2, 1001, 20}})},
              {1000, Frames(kAddress, {})}}},
        Case{"On_FromTheRestPoseTheModelMeasuresTheMove",
             true,
             3,
             kShow,
             {},
             true,
             {{1, 700, 0}},
             // Inverted: 400 goes as 600, the rest 700 as 300; 300 units at speed 3: 1 s.
             {{0, Frames(kAddress, {{1, 400, 3}}, true)},
              {1000, Frames(kAddress, {{1, 400, 20}}, true)},
              {2000, Frames(kAddress, {{1, 600, 20}}, true)}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.what); });

TEST(SafeStartStop, StopSendsTheRestPoseCappedInsteadOfSwitchingOff) {
  test::Families stage;
  stage.Lay(kShow);
  stage.state.Project.EditSettings("", [&](scenes::ProjectSettings& s) {
    s.safe_start.enabled = true;
    s.safe_start.speed = 4;
    s.rest_pose = {{kAddress, 1, 500}, {kAddress + 1, 3, 250}};
  });
  stage.playback.PlayButtonClick();
  stage.port.Forget();
  stage.playback.StopButtonClick();
  link::ByteRecorder want;
  link::MoveAddressCommend(want, kAddress, 1, 500, 4, false);
  link::MoveAddressCommend(want, kAddress + 1, 3, 250, 4, false);
  EXPECT_EQ(stage.port.bytes, want.bytes);
  EXPECT_FALSE(stage.playback.Playing());

  // Without a rest pose, Stop switches the channels off as always.
  stage.state.Project.EditSettings("", [](scenes::ProjectSettings& s) { s.rest_pose.clear(); });
  stage.Select(0);
  stage.playback.PlayButtonClick();
  stage.port.Forget();
  stage.playback.StopButtonClick();
  EXPECT_EQ(stage.port.bytes.size(), 90u);
  EXPECT_EQ(stage.port.bytes, Frames(0, {}));
}

TEST(SafeStartPark, ParkOnExitSendsTheRestPoseAndGivesTheModelledTimeToWait) {
  test::Families stage;
  RestPoseCommands rest(stage.state, stage.view, stage.port, stage.display);
  stage.state.Project.EditSettings("", [](scenes::ProjectSettings& s) { s.rest_pose = {{2, 4, 600}}; });
  link::ByteRecorder frame;
  link::MoveAddressCommend(frame, 2, 4, 600, 3, false);

  // Off by default: nothing is sent and there is nothing to wait for.
  EXPECT_EQ(rest.Park(), 0);
  rest.ParkNow();
  EXPECT_TRUE(stage.port.bytes.empty());

  stage.state.Project.EditSettings("", [](scenes::ProjectSettings& s) { s.safe_start.park_on_exit = true; });
  EXPECT_EQ(exec::WaitFor(rest.Park()), std::chrono::milliseconds(3330));
  EXPECT_EQ(stage.port.bytes, frame.bytes);
  EXPECT_EQ(stage.port.log.back(), "drain") << "the wait counts from the line's end";

  stage.port.Forget();
  rest.ParkNow();
  EXPECT_EQ(stage.port.bytes, frame.bytes);

  // With no port open nothing goes and nothing is to be waited for.
  stage.port.CloseCOM();
  EXPECT_EQ(rest.Park(), 0);
}

TEST(SafeStartProgram, AStoredProgramStartsAfterItsFirstSceneHasArrivedCapped) {
  test::Families stage;
  // The program at address 3 starts with scene 1 (scene 0 belongs to address 2).
  stage.Lay({{2, 10, {{1, 900, 20}}}, {3, 10, {{4, 250, 20}}}, {3, 10, {{4, 750, 20}}}});
  stage.state.Project.EditSettings("", [](scenes::ProjectSettings& s) { s.safe_start.enabled = true; });
  stage.view.SetSelection(ids::kSourceChoice, kSourceRam);
  stage.view.SetValue(ids::kExecAddress, 3);
  const auto start = stage.clock.Now();
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.port.bytes, Frames(3, {{4, 250, 3}}));
  EXPECT_TRUE(stage.session.Busy());

  stage.port.Forget();
  stage.FireSceneTimer();
  EXPECT_EQ(stage.clock.Now() - start, std::chrono::milliseconds(3330));
  link::ByteRecorder started;
  link::StartRAMProgram(started, 1, 1, 3);
  EXPECT_EQ(stage.port.bytes, started.bytes);
  EXPECT_FALSE(stage.session.Busy());
  EXPECT_FALSE(stage.playback.Playing());
}

TEST(SafeStartLine, TheFirstSceneAfterThePortOpensGoesCappedAndTheNextAsItIs) {
  test::StartedRig stage;
  stage.user.Check(1, true);
  stage.presenter.Run(ids::kMenuSafeStart);
  // The port opened anew: where the servos stand is unknown again.
  stage.presenter.Run("MenuOpenCOM0");
  for (int speed : {3, 20}) {
    stage.port.Forget();
    stage.view.SetSelection(ids::kSceneList, 0);
    stage.presenter.Run("SceneListSelected");
    EXPECT_EQ(stage.port.bytes, Frames(0, {{1, 500, speed}})) << "speed " << speed;
  }
}

TEST(SafeStartMenu, RememberTakesTheCheckedStripsAtTheScenePanelsAddressAndMarksModified) {
  test::StartedRig stage;
  stage.user.Check(3, true);
  stage.view.SetValue(ids::kSceneAddress, 5);
  stage.presenter.Run(ids::kMenuRestRemember);
  EXPECT_TRUE(stage.presenter.Modified());
  const std::vector<scenes::RestPosition> want = {{5, 3, 500}};
  EXPECT_EQ(stage.presenter.Settings().rest_pose, want);
  EXPECT_TRUE(stage.view.MenuIsEnabled(ids::kMenuGoToRest));

  stage.port.Forget();
  stage.presenter.Run(ids::kMenuGoToRest);
  link::ByteRecorder frame;
  link::MoveAddressCommend(frame, 5, 3, 500, 3, false);
  EXPECT_EQ(stage.port.bytes, frame.bytes);

  stage.presenter.Run(ids::kMenuSafeStart);
  stage.presenter.Run("MenuSafeSpeed7");
  EXPECT_TRUE(stage.view.MenuIsChecked(ids::kMenuSafeStart));
  EXPECT_TRUE(stage.view.MenuIsChecked(ids::SafeSpeedMenuId(7)));
  EXPECT_EQ(stage.presenter.Settings().safe_start.speed, 7);

  stage.presenter.Run(ids::kMenuRestClear);
  EXPECT_TRUE(stage.presenter.Settings().rest_pose.empty());
  EXPECT_FALSE(stage.view.MenuIsEnabled(ids::kMenuGoToRest));
}

}  // namespace
}  // namespace pelkor::presenter
