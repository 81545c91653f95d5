// The two channel-option dialogs: cancelling, confirming, and what a change of kind does to the
// strips and to every scene.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "strip_harness.h"

namespace pelkor::presenter {
namespace {

using pelkor::test::MakeTable;
using test::FakeView;
using test::Families;
using test::Hex;
using test::Move;
using test::Started;

// Three scenes using channels 2, 3 and 4.
scenes::SceneTable ThreeScenes() {
  // Channel 3 has nonzero values in all three scenes, so clearing it is visible in each. Channel 2
  // stands at 100 in the first scene, which is what its strip shows after the start.
  return MakeTable({{1, 10, {{2, 100, 5}, {3, 300, 7}}},
                    {2, 20, {{3, 333, 9}, {4, 400, 11}}},
                    {3, 30, {{2, 222, 4}, {3, 1, 1}, {4, 444, 12}}}});
}

// Runs the same steps through both dialogs, since each has its own menu command but shares the
// rule that a cancelled opening leaves no trace.
TEST(ChannelOptions, CancelChangesNothingAndTheNextOpeningShowsTheOptionsInForce) {
  for (auto which : {ChannelDialog::kInverted, ChannelDialog::kBinary}) {
    SCOPED_TRACE(static_cast<int>(which));
    Families f(ThreeScenes());
    const auto open = [&] {
      if (which == ChannelDialog::kInverted) {
        f.options.MenuInvertChannel();
      } else {
        f.options.MenuBinChannel();
      }
    };
    // The first opening confirms channels 5 and 8 and the second cancels. The third finds the
    // script empty, which also counts as Cancel.
    f.dialogs.channels = {std::vector<int>{5, 8}, std::nullopt};
    open();
    // Taken after the confirmed opening, so the comparisons below measure the cancelled one alone.
    const channels::ChannelOptions confirmed = f.state.Options;
    const scenes::SceneTable table = f.state.Scenes.Table();
    f.port.Forget();

    open();  // ticks changed, then cancelled
    EXPECT_EQ(f.state.Options, confirmed);
    EXPECT_EQ(f.state.Scenes.Table().Scenes, table.Scenes);
    EXPECT_TRUE(f.port.bytes.empty());

    open();  // shows what is in force, not the abandoned ticks
    EXPECT_EQ(f.dialogs.shown_ticks, (std::vector<int>{5, 8}));
  }
}

// Starts from options that are all off and turns one channel two-state, then checks scenes,
// strips, port and project in turn.
TEST(ChannelOptions, MakingChannel3TwoStateClearsItInEveryScene) {
  Families f(ThreeScenes());
  // A copy, so it keeps the old values while the table changes.
  const scenes::SceneTable before = f.state.Scenes.Table();
  f.user.TwoState({3});

  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("scene " + std::to_string(k));
    for (int i = 0; i < 18; ++i) {
      // Channel numbers start at 1 and the arrays at 0, so channel 3 is index 2. The other 17
      // channels must keep their position and speed.
      const bool cleared = i == 2;
      EXPECT_EQ(f.state.Scenes[k].Position[static_cast<std::size_t>(i)],
                cleared ? 0 : before[k].Position[static_cast<std::size_t>(i)]);
      EXPECT_EQ(f.state.Scenes[k].Speed[static_cast<std::size_t>(i)],
                cleared ? 0 : before[k].Speed[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(f.state.Scenes[k].Name, before[k].Name);
  }
  // LastScene is an index: 2 means there are still three scenes, so clearing a channel removes
  // none.
  EXPECT_EQ(f.state.Scenes.LastScene(), 2);
  // Its strip takes the two-state form, box cleared; the others keep theirs; nothing is sent.
  const FakeView& v = f.view;
  EXPECT_EQ(v.Value(ids::PositionSliderId(3)), 0);
  EXPECT_EQ(v.Text(ids::PositionEditId(3)), "0");
  EXPECT_FALSE(v.IsEditable(ids::PositionEditId(3)));
  EXPECT_FALSE(v.IsEnabled(ids::SpeedSliderId(3)));
  EXPECT_EQ(v.Value(ids::SpeedSliderId(3)), 1);
  EXPECT_FALSE(v.IsEnabled(ids::SpeedEditId(3)));
  EXPECT_EQ(v.Text(ids::SpeedEditId(3)), "---");
  EXPECT_FALSE(v.IsChecked(ids::CheckBoxId(3)));
  // Channel 2 was not changed, so its strip still shows the first scene: ticked, at 100.
  EXPECT_TRUE(v.IsChecked(ids::CheckBoxId(2)));
  EXPECT_EQ(v.Value(ids::PositionSliderId(2)), 100);
  EXPECT_TRUE(f.port.bytes.empty());
  EXPECT_TRUE(f.state.Options.ChannelBinary[2]);
  // OldState gives the options from before this change, which here means none set.
  EXPECT_EQ(f.options.OldState(), channels::ChannelOptions{});
  // The project file keeps the options: the change is unsaved work.
  EXPECT_TRUE(f.state.Project.Modified());

  // The two-state slider is a switch now: 0..1.
  f.user.Position(3, 500);
  // The request for 500 ends at 1, the top of the new range.
  EXPECT_EQ(v.Value(ids::PositionSliderId(3)), 1);
}

// Turning two-state off does not bring back what the scenes held before it was turned on.
TEST(ChannelOptions, TakingTwoStateOffResetsTheStripAndClearsTheChannel) {
  Families f(ThreeScenes());
  f.user.TwoState({2, 3});
  // Ticks the box first, so the later check that it is clear proves the change reset it. The bytes
  // this sends are then forgotten.
  f.user.Check(3, true);
  f.port.Forget();
  // The list replaces the whole selection: channel 2 stays two-state and channel 3 leaves it.
  f.user.TwoState({2});

  const FakeView& v = f.view;
  // The strip goes to the defaults, position 500 and speed 20, not to the 300 and 7 the first
  // scene once had.
  EXPECT_EQ(v.Value(ids::PositionSliderId(3)), 500);
  EXPECT_EQ(v.Text(ids::PositionEditId(3)), "500");
  EXPECT_TRUE(v.IsEditable(ids::PositionEditId(3)));
  EXPECT_TRUE(v.IsEnabled(ids::SpeedSliderId(3)));
  EXPECT_EQ(v.Value(ids::SpeedSliderId(3)), 20);
  EXPECT_EQ(v.Text(ids::SpeedEditId(3)), "20");
  EXPECT_FALSE(v.IsChecked(ids::CheckBoxId(3)));
  // The scene keeps 0 while the strip shows 500, so the two differ until the strip is stored.
  EXPECT_EQ(f.state.Scenes[0].Position[2], 0);
  EXPECT_TRUE(f.port.bytes.empty());
  f.user.Position(3, 700);  // a servo again: 1..999
  EXPECT_EQ(v.Value(ids::PositionSliderId(3)), 700);
}

// Confirming options equal to those in force must not reload strips, clear scenes or mark the
// project changed.
TEST(ChannelOptions, ConfirmingWithoutAChangeTouchesNothing) {
  Families f(ThreeScenes());
  f.user.TwoState({4});
  // If the confirmation reloaded the scene, this box would be ticked again, since the first scene
  // uses channel 2.
  f.user.Check(2, false);  // the strip now differs from its scene
  // The first TwoState call marked the project changed; this resets the flag so that a new change
  // would show.
  f.state.Project.MarkSaved();
  const scenes::SceneTable table = f.state.Scenes.Table();
  f.user.TwoState({4});
  // Nothing is inverted yet, so an empty list is also a confirmation without a change.
  f.user.Inverted({});
  EXPECT_EQ(f.state.Scenes.Table().Scenes, table.Scenes);
  EXPECT_FALSE(f.view.IsChecked(ids::CheckBoxId(2)));
  EXPECT_FALSE(f.state.Project.Modified());
}

TEST(ChannelOptions, InversionTakesEffectWithTheNextCommand) {
  Started s;
  s.user.Check(5, true);
  s.rig.port.Forget();
  // Channel 5 is already on, yet changing its direction sends nothing and leaves the slider at
  // 500.
  s.user.Inverted({5});
  EXPECT_TRUE(s.rig.port.bytes.empty());
  EXPECT_EQ(s.rig.view.Value(ids::PositionSliderId(5)), 500);
  s.user.Position(5, 300);
  // The slider's 300 goes out mirrored, as 1000 - 300 = 700; the mirroring is applied to the
  // command, not to the strip.
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(Move(5, 700, 20)));
}

// The two-state values have their own mirror pair, 0 and 1001. Mirroring 0 the way a servo
// position is mirrored would give 1000 instead.
TEST(ChannelOptions, BothInvertedAndTwoStateSwitchesOnWithZeroAndOffWith1001) {
  Started s;
  s.user.Inverted({9});
  s.user.TwoState({9});
  s.rig.port.Forget();
  s.user.Check(9, true);
  s.user.Check(9, false);
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(test::Cat({Move(9, 0, 20), Move(9, 1001, 20)})));
}

}  // namespace
}  // namespace pelkor::presenter
