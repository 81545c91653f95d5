// Moving scenes between the table and the strips: what each control shows and what is sent for
// every kind of channel, and the list box rebuilt from the table.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_port.h"
#include "fake_view.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/scene_display.h"

namespace pelkor::presenter {
namespace {

using test::FakeView;
using test::RecordingPort;
using Bytes = std::vector<std::uint8_t>;

// The scene-display family on its own state. Tests edit a copy of the table freely; each call
// first hands the copy to the scene list (which keeps its invariants) and then copies the list
// back, so a test reads what the call left.
class Subject {
 public:
  Subject(FakeView& view, RecordingPort& port) : display_(state_, view, port) {}

  // Brings the state to a project with one empty scene, shown and unmodified. MarkSaved follows
  // the steps that touch the project, and the copy for the test is taken last so that it holds
  // their result.
  void Start() {
    state_.ScenePanelEnabled = true;
    display_.ClearScene();
    state_.Project.Reset(scenes::kEmptySceneName, scenes::kDefaultDelay);
    display_.RefreshSceneList();
    state_.Project.MarkSaved();
    table_ = state_.Scenes.Table();
  }
  void ClearScene() { Run([&] { display_.ClearScene(); }); }
  void MakeScene(int index) { Run([&] { display_.MakeScene(index); }); }
  void SaveScene(int index) { Run([&] { display_.SaveScene(index); }); }
  void RefreshSceneList() { Run([&] { display_.RefreshSceneList(); }); }
  // Asks the project itself, so edits to the test's copy of the table do not show here until a
  // later call hands the copy over.
  bool Modified() const { return state_.Project.Modified(); }
  // Changes the channel options as `edit` does to a copy of them, as the project was given.
  template <class F>
  void EditOptions(F edit) {
    channels::ChannelOptions options = state_.Options;
    edit(options);
    state_.Project.SetOptions(options);
    // Changing options is test setup, so it must not show up as a modification in a later
    // assertion. This also drops a modified state left by an earlier call.
    state_.Project.MarkSaved();
  }
  // The test's own copy, not the project's table. Writes to it reach the project at the next call
  // through Run, which then overwrites the copy in place; a test that wants the old values must
  // copy them first.
  scenes::SceneTable& Table() { return table_; }

 private:
  template <class F>
  void Run(F call) {
    // The table as the test left it, under the state of Modified the last call left.
    const int current = table_.CurrentScene;
    // Read before loading, so that handing the table over neither adds a modification nor loses
    // one.
    const bool modified = state_.Project.Modified();
    state_.Project.Load(table_);
    // Set apart from Load so that a CurrentScene the test wrote into its copy, such as 55, is what
    // the call starts from.
    state_.Project.SetCurrentScene(current);
    if (!modified) state_.Project.MarkSaved();
    call();
    table_ = state_.Scenes.Table();
  }

  // Must stay above display_: members are constructed in declaration order, and display_ is given
  // this state in the constructor.
  WindowState state_;
  presenter::SceneDisplay display_;
  scenes::SceneTable table_;
};

class SceneDisplayTest : public ::testing::Test {
 protected:
  SceneDisplayTest() : port({"/dev/ttyS0"}) {
    port.OpenCOM("/dev/ttyS0", 9600);
    presenter = std::make_unique<Subject>(view, port);
    presenter->Start();
    // Drops what start-up sent, so each test compares only the bytes of its own calls.
    port.Forget();
  }

  // Makes channel (1..18) two-state in the options and gives its strip the two-state form, as
  // the channel option dialog does.
  void MakeTwoState(int channel, bool inverted) {
    presenter->EditOptions([&](channels::ChannelOptions& o) {
      // Options are indexed from 0, channels from 1. Both flags are written, so passing false for
      // `inverted` also clears an inversion set earlier.
      o.ChannelBinary[static_cast<std::size_t>(channel - 1)] = true;
      o.ChannelInverted[static_cast<std::size_t>(channel - 1)] = inverted;
    });
    view.SetRange(ids::PositionSliderId(channel), 0, 1);
  }
  void MakeInverted(int channel) {
    presenter->EditOptions([&](channels::ChannelOptions& o) {
      o.ChannelInverted[static_cast<std::size_t>(channel - 1)] = true;
    });
  }
  scenes::SceneTable& table() { return presenter->Table(); }

  FakeView view;
  RecordingPort port;
  std::unique_ptr<Subject> presenter;
};

// One channel's row of the scene-display rule: the record's values, the options, and what the
// strip shows and the command carries.
struct ChannelCase {
  const char* what;
  bool two_state;
  bool inverted;
  // 0 stands for a channel that is off, so the lowest position a proportional channel can hold
  // while on is 1.
  int position;  // stored
  int speed;     // stored
  bool checked;
  int position_slider;
  std::string position_field;
  int speed_slider;
  std::string speed_field;
  // For two-state channels this is 1001 for on and 0 for off, with inversion already applied by
  // swapping the two.
  int command_position;
  int command_speed;
  // True only for an inverted proportional channel that is on. Off channels and two-state channels
  // go out with false even when the option is set.
  bool command_inverted;
};

// What is stored, shown and sent can all differ. An inverted two-state channel that is off stores
// 0 and shows an unticked box with the slider at 0, yet sends 1001. A proportional channel that is
// off stores 0 and 0 but shows 500 and 20, and sends position 0 at speed 20.
const std::vector<ChannelCase>& ChannelCases() {
  static const std::vector<ChannelCase> cases = {
      {"proportional on", false, false, 300, 5, true, 300, "300", 5, "5", 300, 5, false},
      {"proportional on inverted", false, true, 300, 5, true, 300, "300", 5, "5", 300, 5, true},
      {"proportional off", false, false, 0, 0, false, 500, "500", 20, "20", 0, 20, false},
      {"proportional off inverted", false, true, 0, 0, false, 500, "500", 20, "20", 0, 20, false},
      {"two-state on", true, false, 1, 1, true, 1, "1", 1, "---", 1001, 20, false},
      {"two-state on inverted", true, true, 1, 1, true, 1, "1", 1, "---", 0, 20, false},
      {"two-state off", true, false, 0, 0, false, 0, "0", 1, "---", 0, 20, false},
      {"two-state off inverted", true, true, 0, 0, false, 0, "0", 1, "---", 1001, 20, false},
      {"two-state foreign value", true, false, 7, 3, true, 1, "1", 1, "---", 1001, 20, false},
      {"proportional at 1", false, false, 1, 20, true, 1, "1", 20, "20", 1, 20, false},
      {"proportional at 999 inverted", false, true, 999, 1, true, 999, "999", 1, "1", 999, 1, true},
  };
  return cases;
}

TEST_F(SceneDisplayTest, MakeSceneShowsAndSendsEachKindOfChannel) {
  const auto& cases = ChannelCases();
  // Each case takes a strip of its own, case i on channel i + 1, so there can be no more cases
  // than channels.
  ASSERT_LE(cases.size(), 18u);
  scenes::Scene& scene = table()[0];
  scene.Address = 7;
  scene.Delay = 123;
  scene.Name = "Scena";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const int channel = static_cast<int>(i) + 1;
    if (cases[i].two_state) {
      MakeTwoState(channel, cases[i].inverted);
    } else if (cases[i].inverted) {
      MakeInverted(channel);
    }
    scene.Position[i] = cases[i].position;
    scene.Speed[i] = cases[i].speed;
  }

  presenter->MakeScene(0);

  EXPECT_EQ(view.Value(ids::kSceneAddress), 7);
  EXPECT_EQ(view.Value(ids::kSceneDelay), 123);
  EXPECT_EQ(view.Text(ids::kScenePanel), "Scena");
  // Built with the same encoder the presenter uses, so this test checks the arguments and the
  // order of the commands. The next test pins actual bytes.
  link::ByteRecorder expected;
  for (int channel = 1; channel <= 18; ++channel) {
    const std::size_t i = static_cast<std::size_t>(channel - 1);
    if (i >= cases.size()) {  // the rest are plain channels off
      link::MoveAddressCommend(expected, 7, channel, 0, 20, false);
      continue;
    }
    const ChannelCase& c = cases[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(view.IsChecked(ids::CheckBoxId(channel)), c.checked);
    EXPECT_EQ(view.Value(ids::PositionSliderId(channel)), c.position_slider);
    EXPECT_EQ(view.Text(ids::PositionEditId(channel)), c.position_field);
    EXPECT_EQ(view.Value(ids::SpeedSliderId(channel)), c.speed_slider);
    EXPECT_EQ(view.Text(ids::SpeedEditId(channel)), c.speed_field);
    link::MoveAddressCommend(expected, 7, channel, c.command_position, c.command_speed,
                             c.command_inverted);
  }
  // Comparing the whole record also catches a command too many, a missing one or a wrong order.
  EXPECT_EQ(port.bytes, expected.bytes);
  EXPECT_FALSE(presenter->Modified());
}

TEST_F(SceneDisplayTest, InvertedProportionalChannelGoesOutMirrored) {
  MakeInverted(1);
  table()[0].Position[0] = 300;
  table()[0].Speed[0] = 5;
  presenter->MakeScene(0);
  // 1000 - 300 = 700 = 0b1010111100: 0xAF, then low bits 00 with speed 5.
  ASSERT_EQ(port.bytes.size(), 90u);
  // The first frame: sync byte, channel 1, the upper eight bits of 700 (700 / 4 = 175 = 0xAF), the
  // two low bits together with the speed, then address 0. The size check above keeps this slice
  // inside the record.
  EXPECT_EQ(Bytes(port.bytes.begin(), port.bytes.begin() + 5),
            (Bytes{0xFF, 0x01, 0xAF, 0x05, 0x00}));
}

TEST_F(SceneDisplayTest, AddressFieldHoldsTheRecordWithinItsRangeAndAddressesTheCommands) {
  // 255 is the sync byte: the field stops at 254, and the commands follow the field.
  table()[0].Address = 255;
  presenter->MakeScene(0);
  EXPECT_EQ(view.Value(ids::kSceneAddress), 254);
  ASSERT_EQ(port.bytes.size(), 90u);
  // Frames are five bytes long with the address last, so frame f has it at f * 5 + 4.
  for (std::size_t f = 0; f < 18; ++f) EXPECT_EQ(port.bytes[f * 5 + 4], 254) << f;
}

TEST_F(SceneDisplayTest, MakeSceneLeavesTableSelectionAndCurrentSceneAlone) {
  // Scene 1 starts as a copy of scene 0 and then differs in name and in channel 5, so the view
  // tells which of the two was shown.
  table()[1] = table()[0];
  table()[1].Name = "Druga";
  table()[1].Position[4] = 640;
  table()[1].Speed[4] = 9;
  table().LastScene = 1;
  const scenes::SceneTable before = table();
  presenter->MakeScene(1);
  EXPECT_EQ(view.Text(ids::kScenePanel), "Druga");
  EXPECT_EQ(view.Value(ids::PositionSliderId(5)), 640);
  // Scene 1 is on the strips while scene 0 stays current: showing a scene and selecting it are
  // separate steps, and the caller does the second.
  EXPECT_EQ(table().CurrentScene, 0);
  EXPECT_EQ(view.Selection(ids::kSceneList), 0);
  EXPECT_TRUE(table().Scenes == before.Scenes);
}

TEST_F(SceneDisplayTest, MakeSceneOutsideTheTableShowsAndSendsNothing) {
  // A value that differs from the cleared strip's 500, so either a reset or a shown scene would be
  // noticed.
  view.SetValue(ids::PositionSliderId(1), 321);
  // The nearest index on each side of the table: one below the first scene and one past the last
  // slot.
  for (int index : {-1, scenes::kSceneCapacity}) presenter->MakeScene(index);
  EXPECT_TRUE(port.bytes.empty());
  EXPECT_EQ(view.Value(ids::PositionSliderId(1)), 321);
}

TEST_F(SceneDisplayTest, SaveSceneStoresSlidersOfCheckedChannelsAndTheSceneFields) {
  // Channel 1 checked, 2 unchecked with moved sliders, 3 checked with a field that disagrees
  // with its slider, 4 two-state and on.
  view.SetChecked(ids::CheckBoxId(1), true);
  view.SetValue(ids::PositionSliderId(1), 250);
  view.SetValue(ids::SpeedSliderId(1), 7);
  // Channel 2 stays unchecked, so its 800 and 3 must be stored as 0 and 0 whatever the sliders
  // show.
  view.SetValue(ids::PositionSliderId(2), 800);
  view.SetValue(ids::SpeedSliderId(2), 3);
  view.SetChecked(ids::CheckBoxId(3), true);
  view.SetValue(ids::PositionSliderId(3), 420);
  // The slider says 420 and the field 999; the stored 420 below shows that the slider is the
  // source.
  view.SetText(ids::PositionEditId(3), "999");
  view.SetValue(ids::SpeedSliderId(3), 11);
  view.SetText(ids::SpeedEditId(3), "2");
  // Marks the project saved as it sets the option, so the modified state checked at the end can
  // come only from SaveScene.
  MakeTwoState(4, false);
  view.SetChecked(ids::CheckBoxId(4), true);
  view.SetValue(ids::PositionSliderId(4), 1);
  view.SetValue(ids::SpeedSliderId(4), 1);
  view.SetValue(ids::kSceneAddress, 200);
  view.SetValue(ids::kSceneDelay, 65535);
  const int focus_before = view.focus_calls;

  presenter->SaveScene(0);

  const scenes::Scene& s = table()[0];
  // Saving takes the strips, address and delay from the window but leaves the scene's name alone.
  EXPECT_EQ(s.Name, "Pusta scena");
  EXPECT_EQ(s.Position[0], 250);
  EXPECT_EQ(s.Speed[0], 7);
  EXPECT_EQ(s.Position[1], 0);
  EXPECT_EQ(s.Speed[1], 0);
  EXPECT_EQ(s.Position[2], 420);
  EXPECT_EQ(s.Speed[2], 11);
  EXPECT_EQ(s.Position[3], 1);
  EXPECT_EQ(s.Speed[3], 1);
  // The bitwise or is 0 only when position and speed are both 0.
  for (std::size_t i = 4; i < 18; ++i) EXPECT_EQ(s.Position[i] | s.Speed[i], 0) << i;
  EXPECT_EQ(s.Address, 200);
  EXPECT_EQ(s.Delay, 65535);
  EXPECT_TRUE(presenter->Modified());
  EXPECT_GT(view.focus_calls, focus_before);
  EXPECT_TRUE(port.bytes.empty()) << "storing sends nothing";
}

TEST_F(SceneDisplayTest, SaveSceneOfWhatTheSceneHoldsLeavesTheProjectUnmodified) {
  // A copy, not a reference, because the call below overwrites the table it is read from.
  const scenes::Scene before = table()[0];
  presenter->SaveScene(0);
  EXPECT_EQ(table()[0], before);
  EXPECT_FALSE(presenter->Modified());
}

TEST_F(SceneDisplayTest, SaveSceneWithoutASceneInUseWritesNothing) {
  view.SetChecked(ids::CheckBoxId(1), true);
  // Below the table, just past the only scene in use, the last slot, and one past the capacity.
  // Index 1 is a valid slot but holds no scene, so it must be refused like the rest.
  for (int index : {-1, 1, scenes::kSceneCapacity - 1, scenes::kSceneCapacity}) {
    presenter->SaveScene(index);
  }
  // Asserts instead of expecting, so a stray write stops at the first bad slot and does not report
  // up to 1999 of them.
  for (int k = 1; k < scenes::kSceneCapacity; ++k) ASSERT_EQ(table()[k], scenes::Scene{}) << k;
  EXPECT_FALSE(presenter->Modified());
}

TEST_F(SceneDisplayTest, SaveThenMakeGivesTheStripsBack) {
  view.SetChecked(ids::CheckBoxId(9), true);
  view.SetValue(ids::PositionSliderId(9), 77);
  view.SetValue(ids::SpeedSliderId(9), 4);
  view.SetValue(ids::kSceneAddress, 12);
  presenter->SaveScene(0);
  // Clearing in between makes sure the values checked below come from the table and not from
  // strips left as they were.
  presenter->ClearScene();
  presenter->MakeScene(0);
  EXPECT_TRUE(view.IsChecked(ids::CheckBoxId(9)));
  EXPECT_EQ(view.Value(ids::PositionSliderId(9)), 77);
  // The test moved only the sliders, so this text must have been written from the stored number.
  EXPECT_EQ(view.Text(ids::PositionEditId(9)), "77");
  EXPECT_EQ(view.Text(ids::SpeedEditId(9)), "4");
  EXPECT_EQ(view.Value(ids::kSceneAddress), 12);
}

TEST_F(SceneDisplayTest, ClearSceneResetsStripsOnlyAndSendsNothing) {
  table()[0].Position[0] = 100;
  presenter->MakeScene(0);
  // Removes the frames MakeScene sent, so the empty record at the end speaks for ClearScene alone.
  port.Forget();
  view.SetValue(ids::kGlobalSpeed, 3);
  const scenes::SceneTable before = table();
  presenter->ClearScene();
  EXPECT_FALSE(view.IsChecked(ids::CheckBoxId(1)));
  EXPECT_EQ(view.Value(ids::PositionSliderId(1)), 500);
  EXPECT_EQ(view.Text(ids::PositionEditId(1)), "500");
  EXPECT_EQ(view.Value(ids::kGlobalSpeed), 20);
  EXPECT_EQ(view.Value(ids::kSceneDelay), 10);
  EXPECT_TRUE(table().Scenes == before.Scenes);
  EXPECT_EQ(view.list, std::vector<std::string>{"Pusta scena"});
  EXPECT_TRUE(port.bytes.empty());
}

TEST_F(SceneDisplayTest, RefreshListsAFullTable) {
  // Only the names are set and LastScene is left as it was; the 1999 expected below shows that the
  // end of the list follows from the names.
  for (int k = 0; k < scenes::kSceneCapacity; ++k) table()[k].Name = "S" + std::to_string(k);
  table()[0].Address = 3;
  table()[0].Position[17] = 900;
  table()[0].Speed[17] = 20;
  // Any scene but the first, so the 0 expected for the selection and the current scene shows a
  // real reset.
  table().CurrentScene = 55;
  // Disabled beforehand, so finding both controls enabled afterwards proves that the refresh did
  // it.
  view.Enable(ids::kDeleteScene, false);
  view.Enable(ids::kSceneOrderControl, false);

  presenter->RefreshSceneList();

  ASSERT_EQ(view.ListCount(), 2000);
  EXPECT_EQ(view.list.front(), "S0");
  EXPECT_EQ(view.list.back(), "S1999");
  EXPECT_EQ(view.Selection(ids::kSceneList), 0);
  EXPECT_TRUE(view.IsEnabled(ids::kDeleteScene));
  EXPECT_TRUE(view.IsEnabled(ids::kSceneOrderControl));
  EXPECT_EQ(table().LastScene, 1999);
  EXPECT_EQ(table().CurrentScene, 0);
  EXPECT_EQ(view.Text(ids::kScenePanel), "S0");
  link::ByteRecorder expected;
  for (int ch = 1; ch <= 17; ++ch) link::MoveAddressCommend(expected, 3, ch, 0, 20, false);
  link::MoveAddressCommend(expected, 3, 18, 900, 20, false);
  EXPECT_EQ(port.bytes, expected.bytes);
}

TEST_F(SceneDisplayTest, RefreshWithAnEmptyFirstNameListsNothingAndShowsTheClearedRecord) {
  // Channel 2 inverted two-state, channel 3 inverted proportional: off, they send 1001 and 0.
  MakeTwoState(2, true);
  MakeInverted(3);
  table().ClearAllScenes();
  // Scene 0 has an empty name and that ends the list at once, so a named scene behind it must not
  // be listed.
  table()[1].Name = "Beyond the end";
  view.Enable(ids::kDeleteScene, false);
  view.Enable(ids::kSceneOrderControl, false);

  presenter->RefreshSceneList();

  EXPECT_EQ(view.ListCount(), 0);
  EXPECT_EQ(view.Selection(ids::kSceneList), -1);
  EXPECT_FALSE(view.IsEnabled(ids::kDeleteScene));
  EXPECT_FALSE(view.IsEnabled(ids::kSceneOrderControl));
  // -1 marks an empty list, while CurrentScene stays at 0 and does not follow it down.
  EXPECT_EQ(table().LastScene, -1);
  EXPECT_EQ(table().CurrentScene, 0);
  EXPECT_EQ(view.Text(ids::kScenePanel), "");
  EXPECT_EQ(view.Value(ids::kSceneAddress), 0);
  EXPECT_EQ(view.Value(ids::kSceneDelay), 0);
  for (int ch = 1; ch <= 18; ++ch) EXPECT_FALSE(view.IsChecked(ids::CheckBoxId(ch))) << ch;
  link::ByteRecorder expected;
  for (int ch = 1; ch <= 18; ++ch) {
    // Even with nothing listed, all 18 commands go out for the cleared record at address 0.
    // Channel 2 is off, but two-state and inverted, hence 1001.
    link::MoveAddressCommend(expected, 0, ch, ch == 2 ? 1001 : 0, 20, false);
  }
  EXPECT_EQ(port.bytes, expected.bytes);
}

TEST_F(SceneDisplayTest, NamesAreShownAsUtf8) {
  // The literal is split because a hex escape takes every hex digit that follows: joined, "\xF3d"
  // would be read as one escape. The "z" after \x81 below is no hex digit, so that name needs no
  // split.
  table()[0].Name =
      "\xA3\xF3"
      "d\x9F";                 // "Łódź" in Windows-1250
  table()[1].Name = "a\x81z";  // 0x81 stands for nothing in Windows-1250
  presenter->RefreshSceneList();
  // The byte without a meaning comes out as U+FFFD, and the characters around it are kept.
  EXPECT_EQ(view.list, (std::vector<std::string>{"Łódź", "a\uFFFDz"}));
  EXPECT_EQ(view.Text(ids::kScenePanel), "Łódź");
  EXPECT_EQ(table()[1].Name, "a\x81z") << "showing a name never changes its bytes";
}

}  // namespace
}  // namespace pelkor::presenter
