// Game controller events in the window: buttons switch their channels as a click of the box
// does, axes move theirs as a drag does (sticks and triggers over the whole range, nothing from a
// stick at rest), and nothing moves while a show plays. "Kontroler gier…" confirmed unchanged
// changes nothing.

#include "presenter/game_control.h"

#include <gtest/gtest.h>

#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "scenes/project_settings_file.h"

namespace pelkor::presenter {
namespace {

using input::ControllerEvent;
using Kind = ControllerEvent::Kind;
using Mode = scenes::ButtonMapping::Mode;
using test::ProjectRig;

// A press carries the value 1 and a release 0. The member after the value, which Stick() and
// Trigger() set, stays at its default here.
ControllerEvent Button(int button, bool down) {
  return {Kind::kButton, 1, button, down ? 1 : 0};
}

// One row of the button table. Its events go to a project whose only mapping ties button 3 to
// channel 5 in the row's mode; the last two members say what must hold once all of them are
// handled.
struct ButtonCase {
  const char* what;
  Mode mode;
  std::vector<ControllerEvent> events;
  bool checked_after;
  // Counts commands of five bytes, not events: a toggle press with its release is two events but
  // one move.
  int moves_sent;
};

// A toggle acts on the press alone, so a press and release send 1 move and two full presses send
// 2. A hold acts on both edges, on at the press and off at the release, which also makes 2. Button
// 4 has no mapping and must leave channel 5 off.
const ButtonCase kButtons[] = {
    {"a press toggles on", Mode::kToggle, {Button(3, true), Button(3, false)}, true, 1},
    {"two presses toggle back",
     Mode::kToggle,
     {Button(3, true), Button(3, false), Button(3, true), Button(3, false)},
     false,
     2},
    {"held is on", Mode::kHold, {Button(3, true)}, true, 1},
    {"released is off", Mode::kHold, {Button(3, true), Button(3, false)}, false, 2},
    {"another button does nothing", Mode::kToggle, {Button(4, true)}, false, 0},
};

class ButtonMappings : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonMappings, SwitchTheirChannelAsAClickDoes) {
  const ButtonCase& c = GetParam();
  ProjectRig r;
  r.Load(test::ThreeScenes());
  scenes::GamepadMapping mapping;
  mapping.buttons.push_back({3, 5, c.mode});
  // The fake dialog hands this mapping back when the menu command opens it. That is how it reaches
  // the project, and the new mapping alone marks the project modified.
  r.dialogs.game_controller.push_back(mapping);
  r.presenter.Run(ids::kMenuGameController);
  EXPECT_TRUE(r.presenter.Modified());
  // Drops what was sent up to here, so the byte count below covers the controller events only.
  r.port.Forget();
  for (const ControllerEvent& e : c.events) r.presenter.ControllerEvents({e});
  EXPECT_EQ(r.view.IsChecked(ids::CheckBoxId(5)), c.checked_after);
  EXPECT_EQ(r.port.bytes.size(), 5u * static_cast<std::size_t>(c.moves_sent));
  // Scenes count channels from 0, so channel 5 is index 4; a channel that is off is stored as
  // position 0.
  EXPECT_EQ(r.Scene(0).Position[4] != 0, c.checked_after);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonMappings, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The mapping is reversed, axis 0 to channel 2 over 200 to 600: the lowest reading gives 600, the
// highest 200 and the centre 400.
TEST(AxisMappings, SpanTheirRangeAndRestWhileAShowPlays) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
  // Puts the channel on at 500 before any axis event; the undo further down must come back to this
  // value.
  r.rig.user.Check(2, true);
  scenes::GamepadMapping mapping;
  mapping.axes.push_back({0, 2, 200, 600, true});
  r.dialogs.game_controller.push_back(mapping);
  r.presenter.Run(ids::kMenuGameController);
  r.port.Forget();
  const int slider = ids::PositionSliderId(2);
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, input::kAxisMin}});
  EXPECT_EQ(r.view.Value(slider), 600);
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, input::kAxisMax}});
  EXPECT_EQ(r.view.Value(slider), 200);
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, 0}});
  EXPECT_EQ(r.view.Value(slider), 400);
  // The same position again sends nothing.
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, 1}});
  // The moves to 600, 200 and 400 make 3 commands of 5 bytes. The reading of 1 still means the
  // middle and adds none.
  EXPECT_EQ(r.port.bytes.size(), 3u * 5u);
  // A stick's run of moves is one step to undo: back to where the box left the channel.
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.view.Value(slider), 500);
  EXPECT_TRUE(r.view.IsChecked(ids::CheckBoxId(2)));

  r.presenter.Run("PlayButtonClick");
  ASSERT_TRUE(r.presenter.ListPlaying());
  r.port.Forget();
  // This same reading moved the channel to 600 before the show, so a move that got through would
  // leave bytes in the port.
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, input::kAxisMin}});
  EXPECT_TRUE(r.port.bytes.empty());
}

// Opens ThreeScenes() with `mapping` in the settings beside it: the project is unmodified.
void LoadWithMapping(ProjectRig& r, const scenes::GamepadMapping& mapping,
                     const channels::ChannelOptions& options = {}) {
  scenes::ProjectSettings settings;
  settings.gamepad = mapping;
  // The settings must be on disk before the project is loaded under the same name, since loading
  // picks them up. A failed ASSERT leaves only this helper, not the test that called it.
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(r.dir.File("pad.srv")), settings));
  r.Load(pelkor::test::MakeTable(test::ThreeScenes()), options, "pad.srv");
  ASSERT_EQ(r.presenter.Settings().gamepad, mapping);
  ASSERT_FALSE(r.presenter.Modified());
}

// The last member tells a stick from a trigger: a stick rests in the middle of its range, a
// trigger at the start.
ControllerEvent Stick(int value) {
  return {Kind::kAxis, 1, 0, value, false};
}
ControllerEvent Trigger(int value) {
  return {Kind::kAxis, 1, 0, value, true};
}
// A trigger pulled half of the way past its dead zone.
constexpr int kHalfPulled =
    GameControl::kTriggerDeadZone + (input::kAxisMax - GameControl::kTriggerDeadZone + 1) / 2;

// One row of the axis table: the events reach the presenter one by one, with the row's mapping as
// the only one in the project.
struct AxisCase {
  const char* what;
  scenes::AxisMapping mapping;  // on channel 1, which scene 0 holds at 100
  std::vector<ControllerEvent> events;
  // Expected of the slider and of the position stored in scene 0 alike.
  int slider_after;
  int moves_sent;  // each also an edit of the project
};

// A control at rest from the start leaves the channel at 100; once it has moved, coming to rest is
// a move of its own. Over 100 to 900 a released stick gives 500, and half of the way from dead
// zone to end adds half of the remaining 400, so 700. A trigger has the whole range on one side:
// half pulled is 100 + 800 / 2 = 500.
const AxisCase kAxes[] = {
    {"a stick at rest sends nothing",
     {0, 1, 1, 999, false},
     {Stick(0), Stick(7000), Stick(-8000)},
     100,
     0},
    {"a stick spans the range",
     {0, 1, 1, 999, false},
     {Stick(input::kAxisMin), Stick(input::kAxisMax)},
     999,
     2},
    {"a stick let go goes to the middle",
     {0, 1, 100, 900, false},
     {Stick(32767), Stick(300)},
     500,
     2},
    {"a stick jittering after it came to rest sends nothing more",
     {0, 1, 100, 900, false},
     {Stick(32767), Stick(-100), Stick(2000), Stick(-5000)},
     500,
     2},
    {"a stick half way from its dead zone to the end is three quarters along",
     {0, 1, 100, 900, false},
     {Stick(GameControl::kStickDeadZone + (input::kAxisMax - GameControl::kStickDeadZone + 1) / 2)},
     700,
     1},
    {"a trigger pulled all the way reaches the end",
     {0, 1, 1, 999, false},
     {Trigger(32767)},
     999,
     1},
    {"a trigger half pulled is mid-range", {0, 1, 100, 900, false}, {Trigger(kHalfPulled)}, 500, 1},
    {"a trigger let go goes back to the start",
     {0, 1, 1, 999, false},
     {Trigger(32767), Trigger(0)},
     1,
     2},
    {"a trigger at rest sends nothing", {0, 1, 1, 999, false}, {Trigger(0), Trigger(3000)}, 100, 0},
    {"a reversed trigger runs from max to min",
     {0, 1, 200, 600, true},
     {Trigger(32767), Trigger(0)},
     600,
     2},
    {"another axis moves nothing", {1, 1, 1, 999, false}, {Stick(32767), Trigger(32767)}, 100, 0},
};

// GoogleTest finds this overload by the argument's type and prints the row's description instead
// of its raw bytes.
void PrintTo(const AxisCase& c, std::ostream* os) {
  *os << c.what;
}

class AxisTravel : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisTravel, ReachesTheWholeRangeAndRestsInItsDeadZone) {
  const AxisCase& c = GetParam();
  ProjectRig r;
  scenes::GamepadMapping mapping;
  mapping.axes.push_back(c.mapping);
  LoadWithMapping(r, mapping);
  r.port.Forget();
  for (const ControllerEvent& e : c.events) r.presenter.ControllerEvents({e});
  EXPECT_EQ(r.view.Value(ids::PositionSliderId(1)), c.slider_after);
  EXPECT_EQ(r.port.bytes.size(), 5u * static_cast<std::size_t>(c.moves_sent));
  EXPECT_EQ(r.Scene(0).Position[0], c.slider_after);
  // The mapping came from the settings file, so only a move can have modified the project.
  EXPECT_EQ(r.presenter.Modified(), c.moves_sent > 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AxisTravel, ::testing::ValuesIn(kAxes),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

// The slider of a two-state channel takes 0 or 1 instead of a place in 1 to 999. Readings 200
// below and 200 above the half-pulled point must fall on different sides of the switch.
TEST(AxisTravel, ATwoStateChannelIsOnOverTheUpperHalf) {
  ProjectRig r;
  channels::ChannelOptions options;
  options.ChannelBinary[0] = true;
  scenes::GamepadMapping mapping;
  mapping.axes.push_back({0, 1, 1, 999, false});
  LoadWithMapping(r, mapping, options);
  const int slider = ids::PositionSliderId(1);
  r.presenter.ControllerEvents({Trigger(kHalfPulled - 200)});
  EXPECT_EQ(r.view.Value(slider), 0);
  r.presenter.ControllerEvents({Trigger(kHalfPulled + 200)});
  EXPECT_EQ(r.view.Value(slider), 1);
  r.presenter.ControllerEvents({Trigger(0)});
  EXPECT_EQ(r.view.Value(slider), 0);
}

TEST(GameControllerDialog, OkWithNothingChangedKeepsEveryMappingAndTheProjectUnmodified) {
  ProjectRig r;
  scenes::GamepadMapping mapping;
  // Several axes and buttons drive channel 1 at once, so a dialog round trip that kept one mapping
  // for each channel would lose entries and fail the comparison.
  mapping.axes = {{0, 1, 100, 900, false}, {1, 1, 200, 800, true}, {4, 1, 1, 999, false}};
  mapping.buttons = {{0, 1, Mode::kToggle}, {3, 1, Mode::kHold}};
  LoadWithMapping(r, mapping);
  // Makes the fake confirm without a replacement mapping. The undo label is checked too, because
  // an unchanged OK must not leave a step to undo.
  r.dialogs.game_controller_ok = true;
  r.presenter.Run(ids::kMenuGameController);
  EXPECT_EQ(r.dialogs.shown_mapping, mapping);
  EXPECT_EQ(r.presenter.Settings().gamepad, mapping);
  EXPECT_FALSE(r.presenter.Modified());
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, "Cofnij");
}

}  // namespace
}  // namespace pelkor::presenter
