// The four groups of controls switched together, and the conditions inside them: two-state speed
// controls, the loop and the program source.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "fake_port.h"
#include "fake_view.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "presenter/panel_states.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

using test::FakeView;
using test::RecordingPort;

// The five controls of one channel, with channels counted from 1 as in the window.
std::vector<int> StripControls(int channel) {
  return {ids::PositionEditId(channel), ids::PositionSliderId(channel), ids::CheckBoxId(channel),
          ids::SpeedEditId(channel), ids::SpeedSliderId(channel)};
}
const std::vector<int> kSceneFields = {ids::kGlobalSpeed, ids::kSceneAddress, ids::kSceneDelay};
const std::vector<int> kSignal = {ids::kOnOffAll, ids::kSignalEnable};
const std::vector<int> kList = {ids::kSceneList, ids::kSceneOrderControl, ids::kDeleteScene,
                                ids::kAddScene};
// Enabled with the execution group whatever the source and the loop. The repeat count and the
// program address are left out because they depend on those two.
const std::vector<int> kExecuteAlways = {ids::kSourceChoice, ids::kLoopEnableButton,
                                         ids::kPauseButton,  ids::kStopButton,
                                         ids::kPlayButton,   ids::kExecutePanel};
const std::vector<int> kProgramAddress = {ids::kExecAddress, ids::kWxStaticText58};
// Never touched by any group operation.
const std::vector<int> kOutsideGroups = {
    ids::kForAllScenes,   ids::kScenePanel,     ids::kSignalPanel,   ids::kListPanel,
    ids::kWxStaticText55, ids::kWxStaticText56, ids::kWxStaticText57};

// The window after start-up, with the panel-state family beside it on the same state.
struct Subject {
  // The panel states work on a state of their own, not on the one inside the rig's presenter.
  // Start() fills the shared view but does not reach that state, so the scene panel's flag is set
  // by hand.
  explicit Subject(test::Rig& rig) : rig_(rig), panels_(state_, rig.view) {
    rig_.presenter.Start();
    state_.ScenePanelEnabled = true;
  }
  void ScenePanelEnable() { panels_.ScenePanelEnable(); }
  void ScenePanelDisable() { panels_.ScenePanelDisable(); }
  void SignalPanelEnable() { panels_.SignalPanelEnable(); }
  void SignalPanelDisable() { panels_.SignalPanelDisable(); }
  void ListPanelEnable() { panels_.ListPanelEnable(); }
  void ListPanelDisable() { panels_.ListPanelDisable(); }
  void ExecutePanelEnable() { panels_.ExecutePanelEnable(); }
  void ExecutePanelDisable() { panels_.ExecutePanelDisable(); }
  // The loop button's own effect, and the flag the execution panel reads.
  void LoopEnableButtonClick() {
    // The click changes the rig's presenter; its flag is then copied over, since the panels read
    // only the state held here.
    rig_.presenter.Run("LoopEnableButtonClick");
    state_.LoopEnabled = rig_.presenter.LoopEnabled();
  }
  bool ScenePanelEnabled() const { return state_.ScenePanelEnabled; }
  void MakeTwoState(int channel) {
    channels::ChannelOptions options = state_.Options;
    // Options count channels from 0, so channel 4 sets entry 3.
    options.ChannelBinary[static_cast<std::size_t>(channel - 1)] = true;
    state_.Project.SetOptions(options);
  }

 private:
  test::Rig& rig_;
  // Must stay declared before the panels, which are constructed with a reference to it.
  WindowState state_;
  presenter::PanelStates panels_;
};

// Each test gets a started window of its own. Members are built in the order they are declared, so
// the rig has to come before the references into it and before the subject that starts it.
class PanelStatesTest : public ::testing::Test {
 protected:
  PanelStatesTest() : presenter(rig) {}

  void ExpectAll(const std::vector<int>& ids, bool enabled) {
    for (int id : ids) EXPECT_EQ(view.IsEnabled(id), enabled) << "id " << id;
  }
  // Channel (1..18) made two-state the way the channel option dialog leaves it.
  void MakeTwoState(int channel) {
    // Sets the option the panels look at, then disables the speed controls in the view; the group
    // operations have to keep them that way.
    presenter.MakeTwoState(channel);
    view.Enable(ids::SpeedEditId(channel), false);
    view.Enable(ids::SpeedSliderId(channel), false);
  }

  test::Rig rig;
  FakeView& view = rig.view;
  RecordingPort& port = rig.port;
  Subject presenter;
};

// The flag must follow the controls in both directions, and the list group must not be drawn in by
// the scene group.
TEST_F(PanelStatesTest, SceneGroupDisablesEveryStripAndTheSceneFields) {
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

// Enabling the group has to skip the two speed controls of a two-state channel while its position
// controls and box come back. Channels 3 and 5 are checked as well, so taking the option of a
// neighbouring channel would be noticed.
TEST_F(PanelStatesTest, TwoStateSpeedControlsStayDisabledThroughDisableAndEnable) {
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

TEST_F(PanelStatesTest, SignalAndListGroups) {
  presenter.SignalPanelDisable();
  ExpectAll(kSignal, false);
  presenter.ListPanelDisable();
  ExpectAll(kList, false);
  // Checked while both groups are off, when a control disabled by mistake would show.
  ExpectAll(kOutsideGroups, true);
  presenter.SignalPanelEnable();
  presenter.ListPanelEnable();
  ExpectAll(kSignal, true);
  ExpectAll(kList, true);
}

// Enabling with the ROM source first switches the program address on, so the disable that follows
// has something to switch off. Disabling looks at neither the source nor the loop.
TEST_F(PanelStatesTest, ExecuteGroupDisablesEverythingWhateverSourceAndLoop) {
  view.SetSelection(ids::kSourceChoice, kSourceRom);
  presenter.ExecutePanelEnable();
  presenter.ExecutePanelDisable();
  ExpectAll(kExecuteAlways, false);
  ExpectAll(kProgramAddress, false);
  EXPECT_FALSE(view.IsEnabled(ids::kRepeatCount));
  ExpectAll(kOutsideGroups, true);
}

// One combination of program source and loop, with the state expected of the two conditional parts
// after a disable and an enable.
struct ExecuteCase {
  const char* what;
  int source;
  bool looping;
  bool repeat_enabled;
  bool address_enabled;
};

// Adds the parameter to the existing fixture: PanelStatesTest already derives from Test, so only
// the parameter interface is mixed in.
class ExecuteEnable : public PanelStatesTest, public ::testing::WithParamInterface<ExecuteCase> {};

TEST_P(ExecuteEnable, RepeatCountFollowsTheLoopAndExecAddressTheSource) {
  const ExecuteCase& c = GetParam();
  // The button switches the repeat count by itself. The disable and enable below make sure that
  // the final state comes from the group operation.
  if (c.looping) presenter.LoopEnableButtonClick();
  view.SetSelection(ids::kSourceChoice, c.source);
  presenter.ExecutePanelDisable();
  presenter.ExecutePanelEnable();
  ExpectAll(kExecuteAlways, true);
  EXPECT_EQ(view.IsEnabled(ids::kRepeatCount), c.repeat_enabled);
  // For the list source the address is off only because the disable came first; the enable leaves
  // it alone.
  ExpectAll(kProgramAddress, c.address_enabled);
}

// The descriptions become part of the test names, so they may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExecuteEnable,
    ::testing::Values(ExecuteCase{"list", kSourceSceneList, false, true, false},
                      ExecuteCase{"list_looping", kSourceSceneList, true, false, false},
                      ExecuteCase{"ram", kSourceRam, false, true, true},
                      ExecuteCase{"rom_looping", kSourceRom, true, false, true}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(PanelStatesTest, ExecAddressLeftAsItWasForTheList) {
  // With the list as source the enable does not touch the address: an enabled one stays enabled.
  view.Enable(ids::kExecAddress, true);
  presenter.ExecutePanelEnable();
  EXPECT_TRUE(view.IsEnabled(ids::kExecAddress));
}

// Values, checks and selections must survive a full round of disabling and enabling. The last
// three checks concern what start-up left behind: the first scene selected, the signal on and
// nothing sent.
TEST_F(PanelStatesTest, GroupsChangeOnlyEnabledStates) {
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
  // The port was not cleared in this test, so this covers start-up as well as the eight group
  // operations.
  EXPECT_TRUE(port.bytes.empty());
}

// Works on the window's own presenter, without the separate panel states. The repeat count is
// usable only while the loop is off, so it goes opposite to the lamp, and its value of 1 outlasts
// both clicks.
TEST(LoopButton, TogglesTheLampTheRepeatCountAndTheFlag) {
  test::Rig rig;
  FakeView& view = rig.view;
  MainPresenter& presenter = rig.presenter;
  presenter.Start();
  presenter.Run("LoopEnableButtonClick");
  EXPECT_TRUE(presenter.LoopEnabled());
  EXPECT_TRUE(view.lamp_lit);
  EXPECT_FALSE(view.IsEnabled(ids::kRepeatCount));
  presenter.Run("LoopEnableButtonClick");
  EXPECT_FALSE(presenter.LoopEnabled());
  EXPECT_FALSE(view.lamp_lit);
  EXPECT_TRUE(view.IsEnabled(ids::kRepeatCount));
  EXPECT_EQ(view.Value(ids::kRepeatCount), 1);
}

}  // namespace
}  // namespace pelkor::presenter
