// The window reads its game controllers from its own timer: a device's events reach the strips
// and the line. The devices are scripted here (SDL itself is exercised in tests/unit/input).

#include <wx/checkbox.h>
#include <wx/slider.h>

#include <deque>

#include "input/game_controllers.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

class ScriptedControllers : public input::GameControllers {
 public:
  std::vector<input::ControllerEvent> Poll() override {
    if (batches.empty()) return {};
    std::vector<input::ControllerEvent> next = batches.front();
    batches.pop_front();
    return next;
  }
  std::vector<std::string> Names() const override { return {"Pad"}; }
  std::deque<std::vector<input::ControllerEvent>> batches;
};

class GameControllerWindowTest : public WindowTest {
 protected:
  // Outlives the window, which polls it until it is destroyed in TearDown.
  ScriptedControllers pads_;
};

TEST_F(GameControllerWindowTest, AMappedAxisMovesItsChannelOnTheLine) {
  pty_.WaitForBytes(90);
  ScriptedControllers& pads = pads_;
  using Kind = input::ControllerEvent::Kind;
  pads.batches.push_back({{Kind::kAdded, 7, 0, 0}});
  pads.batches.push_back({{Kind::kAxis, 7, 1, input::kAxisMin}});
  frame_->UseGameControllers(pads);
  // Without a mapping the axis moves nothing.
  Pump(100);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(2))->GetValue(), 500);

  // A project whose settings map the second axis, reversed, to channel 2.
  TempDir dir{"pelkor-pad"};
  const std::string path = dir.File("pad.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{0, 10, {}}}), {}));
  scenes::ProjectSettings settings;
  settings.gamepad.axes.push_back({1, 2, 1, 999, true});
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  frame_->OpenAtStartup(path);
  Pump(50);
  pty_.Clear();

  wxCommandEvent check(wxEVT_CHECKBOX, ids::CheckBoxId(2));
  Get<wxCheckBox>(ids::CheckBoxId(2))->SetValue(true);
  check.SetEventObject(frame_->Control(ids::CheckBoxId(2)));
  frame_->ProcessWindowEvent(check);
  // The loop runs meanwhile: a move the live line holds back for the slow line goes on from its
  // timer.
  Pump(300);
  ASSERT_EQ(pty_.Bytes().size(), 5u);
  pty_.Clear();

  pads.batches.push_back({{Kind::kAxis, 7, 1, input::kAxisMin}});
  Pump(300);
  link::ByteRecorder expected;
  link::MoveAddressCommend(expected, 0, 2, 999, 20, false);
  EXPECT_EQ(pty_.Bytes(), expected.bytes);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(2))->GetValue(), 999);
}

}  // namespace
}  // namespace pelkor::test
