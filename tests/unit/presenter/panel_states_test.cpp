// The four groups of controls switched together, and the conditions inside them: two-state speed
// controls, the loop and the program source.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fake_port.h"
#include "fake_view.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {
namespace {

using test::FakeView;
using test::RecordingPort;

std::vector<int> StripControls(int channel) {
  return {ids::PositionEditId(channel), ids::PositionSliderId(channel), ids::CheckBoxId(channel),
          ids::SpeedEditId(channel), ids::SpeedSliderId(channel)};
}
const std::vector<int> kSceneFields = {ids::kGlobalSpeed, ids::kSceneAddress, ids::kSceneDelay};
const std::vector<int> kSignal = {ids::kOnOffAll, ids::kSignalEnable};
const std::vector<int> kList = {ids::kSceneList, ids::kSceneOrderControl, ids::kDeleteScene,
                                ids::kAddScene};
const std::vector<int> kExecuteAlways = {ids::kSourceChoice, ids::kLoopEnableButton,
                                         ids::kPauseButton,  ids::kStopButton,
                                         ids::kPlayButton,   ids::kExecutePanel};
const std::vector<int> kProgramAddress = {ids::kExecAddress, ids::kWxStaticText58};
// Never touched by any group operation.
const std::vector<int> kOutsideGroups = {
    ids::kForAllScenes,   ids::kScenePanel,     ids::kSignalPanel,   ids::kListPanel,
    ids::kWxStaticText55, ids::kWxStaticText56, ids::kWxStaticText57};

class PanelStates : public ::testing::Test {
 protected:
  PanelStates() : presenter(view, port, link::PortEnumerator{}) { presenter.Start(); }

  void ExpectAll(const std::vector<int>& ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(view.IsEnabled(id), enabled) << "id " << id;
  }
  // Channel (1..18) made two-state the way the channel option dialog leaves it.
  void MakeTwoState(int channel) {
    presenter.Options().ChannelBinary[static_cast<std::size_t>(channel - 1)] = true;
    view.Enable(ids::SpeedEditId(channel), false);
    view.Enable(ids::SpeedSliderId(channel), false);
  }

  FakeView view;
  RecordingPort port;
  MainPresenter presenter;
};

TEST_F(PanelStates, SceneGroupDisablesEveryStripAndTheSceneFields) {
  presenter.ScenePanelDisable();
  for (int ch = 1; ch <= 18; ++ch) ExpectAll(StripControls(ch), false);
  ExpectAll(kSceneFields, false);
  EXPECT_FALSE(presenter.ScenePanelEnabled());
  ExpectAll(kOutsideGroups, true);
  ExpectAll(kList, true);

  presenter.ScenePanelEnable();
  for (int ch = 1; ch <= 18; ++ch) ExpectAll(StripControls(ch), true);
  ExpectAll(kSceneFields, true);
  EXPECT_TRUE(presenter.ScenePanelEnabled());
}

TEST_F(PanelStates, TwoStateSpeedControlsStayDisabledThroughDisableAndEnable) {
  MakeTwoState(4);
  presenter.ScenePanelDisable();
  presenter.ScenePanelEnable();
  for (int id : {ids::PositionEditId(4), ids::PositionSliderId(4), ids::CheckBoxId(4)}) {
    EXPECT_TRUE(view.IsEnabled(id)) << id;
  }
  EXPECT_FALSE(view.IsEnabled(ids::SpeedEditId(4)));
  EXPECT_FALSE(view.IsEnabled(ids::SpeedSliderId(4)));
  ExpectAll(StripControls(3), true);
  ExpectAll(StripControls(5), true);
}

TEST_F(PanelStates, SignalAndListGroups) {
  presenter.SignalPanelDisable();
  ExpectAll(kSignal, false);
  presenter.ListPanelDisable();
  ExpectAll(kList, false);
  ExpectAll(kOutsideGroups, true);
  presenter.SignalPanelEnable();
  presenter.ListPanelEnable();
  ExpectAll(kSignal, true);
  ExpectAll(kList, true);
}

TEST_F(PanelStates, ExecuteGroupDisablesEverythingWhateverSourceAndLoop) {
  view.SetSelection(ids::kSourceChoice, kSourceRom);
  presenter.ExecutePanelEnable();
  presenter.ExecutePanelDisable();
  ExpectAll(kExecuteAlways, false);
  ExpectAll(kProgramAddress, false);
  EXPECT_FALSE(view.IsEnabled(ids::kRepeatCount));
  ExpectAll(kOutsideGroups, true);
}

struct ExecuteCase {
  const char* what;
  int source;
  bool looping;
  bool repeat_enabled;
  bool address_enabled;
};

class ExecuteEnable : public PanelStates, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(ExecuteEnable, RepeatCountFollowsTheLoopAndExecAddressTheSource) {
  const ExecuteCase& c = GetParam();
  if (c.looping) presenter.LoopEnableButtonClick();
  view.SetSelection(ids::kSourceChoice, c.source);
  presenter.ExecutePanelDisable();
  presenter.ExecutePanelEnable();
  ExpectAll(kExecuteAlways, true);
  EXPECT_EQ(view.IsEnabled(ids::kRepeatCount), c.repeat_enabled);
  ExpectAll(kProgramAddress, c.address_enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuteEnable,
    ::testing::Values(ExecuteCase{"list", kSourceSceneList, false, true, false},
                      ExecuteCase{"list_looping", kSourceSceneList, true, false, false},
                      ExecuteCase{"ram", kSourceRam, false, true, true},
                      ExecuteCase{"rom_looping", kSourceRom, true, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PanelStates, ExecAddressLeftAsItWasForTheList) {
  // With the list as source the enable does not touch the address: an enabled one stays enabled.
  view.Enable(ids::kExecAddress, true);
  presenter.ExecutePanelEnable();
  EXPECT_TRUE(view.IsEnabled(ids::kExecAddress));
}

TEST_F(PanelStates, GroupsChangeOnlyEnabledStates) {
  view.SetValue(ids::PositionSliderId(2), 640);
  view.SetChecked(ids::CheckBoxId(2), true);
  view.SetSelection(ids::kSourceChoice, kSourceRam);
  presenter.ScenePanelDisable();
  presenter.SignalPanelDisable();
  presenter.ListPanelDisable();
  presenter.ExecutePanelDisable();
  presenter.ScenePanelEnable();
  presenter.ListPanelEnable();
  presenter.SignalPanelEnable();
  presenter.ExecutePanelEnable();
  EXPECT_EQ(view.Value(ids::PositionSliderId(2)), 640);
  EXPECT_TRUE(view.IsChecked(ids::CheckBoxId(2)));
  EXPECT_EQ(view.Selection(ids::kSourceChoice), kSourceRam);
  EXPECT_EQ(view.Selection(ids::kSceneList), 0);
  EXPECT_TRUE(view.IsChecked(ids::kSignalEnable));
  EXPECT_TRUE(port.bytes.empty());
}

TEST(LoopButton, TogglesTheLampTheRepeatCountAndTheFlag) {
  FakeView view;
  RecordingPort port;
  MainPresenter presenter(view, port, link::PortEnumerator{});
  presenter.Start();
  presenter.LoopEnableButtonClick();
  EXPECT_TRUE(presenter.LoopEnabled());
  EXPECT_TRUE(view.lamp_lit);
  EXPECT_FALSE(view.IsEnabled(ids::kRepeatCount));
  presenter.LoopEnableButtonClick();
  EXPECT_FALSE(presenter.LoopEnabled());
  EXPECT_FALSE(view.lamp_lit);
  EXPECT_TRUE(view.IsEnabled(ids::kRepeatCount));
  EXPECT_EQ(view.Value(ids::kRepeatCount), 1);
}

}  // namespace
}  // namespace pelkor::presenter
