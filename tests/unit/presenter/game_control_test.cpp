// Game controller events in the window: buttons switch their channels as a click of the box
// does, axes move theirs as a drag does, and nothing moves while a show plays.

#include <gtest/gtest.h>

#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using input::ControllerEvent;
using Kind = ControllerEvent::Kind;
using Mode = scenes::ButtonMapping::Mode;
using test::ProjectRig;

ControllerEvent Button(int button, bool down) {
  return {Kind::kButton, 1, button, down ? 1 : 0};
}

struct ButtonCase {
  const char* what;
  Mode mode;
  std::vector<ControllerEvent> events;
  bool checked_after;
  int moves_sent;
};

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
  r.dialogs.game_controller.push_back(mapping);
  r.presenter.Run(ids::kMenuGameController);
  EXPECT_TRUE(r.presenter.Modified());
  r.port.Forget();
  for (const ControllerEvent& e : c.events) r.presenter.ControllerEvents({e});
  EXPECT_EQ(r.view.IsChecked(ids::CheckBoxId(5)), c.checked_after);
  EXPECT_EQ(r.port.bytes.size(), 5u * static_cast<std::size_t>(c.moves_sent));
  EXPECT_EQ(r.Scene(0).Position[4] != 0, c.checked_after);
}

INSTANTIATE_TEST_SUITE_P(Table, ButtonMappings, ::testing::ValuesIn(kButtons),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(AxisMappings, SpanTheirRangeAndRestWhileAShowPlays) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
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
  EXPECT_EQ(r.port.bytes.size(), 3u * 5u);
  // A stick's run of moves is one step to undo: back to where the box left the channel.
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.view.Value(slider), 500);
  EXPECT_TRUE(r.view.IsChecked(ids::CheckBoxId(2)));

  r.presenter.Run("PlayButtonClick");
  ASSERT_TRUE(r.presenter.ListPlaying());
  r.port.Forget();
  r.presenter.ControllerEvents({{Kind::kAxis, 1, 0, input::kAxisMin}});
  EXPECT_TRUE(r.port.bytes.empty());
}

}  // namespace
}  // namespace pelkor::presenter
