// GlobalSpeed, "Wysyłaj sygnał" and "Wł/Wył wszystkie" on the presenter.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "strip_harness.h"

namespace pelkor::presenter {
namespace {

using test::Bytes;
using test::Cat;
using test::Hex;
using test::Move;
using test::Started;

TEST(GlobalSpeed, SetsProportionalSpeedsAndResendsCheckedChannelsInOrder) {
  Started s;
  s.user.TwoState({4});
  s.user.Inverted({7});
  s.user.Check(7, true);
  s.user.Position(7, 300);
  s.user.Check(4, true);
  s.user.Check(2, true);
  s.rig.port.Forget();

  s.user.GlobalSpeed(9);

  // Channel order; the two-state channel at its on level, the inverted one mirrored.
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(Cat({Move(2, 500, 9), Move(4, 1001, 20), Move(7, 700, 9)})));
  for (int ch = 1; ch <= 18; ++ch) {
    SCOPED_TRACE("channel " + std::to_string(ch));
    const bool two_state = ch == 4;
    EXPECT_EQ(s.rig.view.Value(ids::SpeedSliderId(ch)), two_state ? 1 : 9);
    EXPECT_EQ(s.rig.view.Text(ids::SpeedEditId(ch)), two_state ? "---" : "9");
  }
  EXPECT_EQ(s.Selected().Speed[1], 9);
  EXPECT_EQ(s.Selected().Speed[3], 1);
  EXPECT_EQ(s.Selected().Speed[6], 9);
  EXPECT_EQ(s.Selected().Speed[0], 0);  // unchecked
}

TEST(GlobalSpeed, WithNoBoxCheckedSendsNothingAndChangesNoScene) {
  Started s;
  s.user.GlobalSpeed(3);
  EXPECT_TRUE(s.rig.port.bytes.empty());
  EXPECT_EQ(s.rig.view.Text(ids::SpeedEditId(18)), "3");
  // A channel that is off stores speed 0 whatever its strip shows: the scene stays as it was.
  EXPECT_FALSE(s.rig.presenter.Modified());
  s.user.Check(18, true);  // the speed stood ready in the strip
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(Move(18, 500, 3)));
}

// Every channel at rest (500, speed 20; 500 mirrors to itself) as OnOffAll sends it, 1..18: on,
// or off at the off level (1001 for the `inverted` ones).
Bytes AllChannels(bool on, const std::vector<int>& inverted = {}) {
  Bytes all;
  for (int ch = 1; ch <= 18; ++ch) {
    const bool inv = std::find(inverted.begin(), inverted.end(), ch) != inverted.end();
    all = Cat({all, Move(ch, on ? 500 : (inv ? 1001 : 0), 20)});
  }
  return all;
}

TEST(OnOffAll, AlternatesWhateverTheBoxesShow) {
  Started s;
  s.user.Inverted({6});
  s.user.Check(3, true);
  s.rig.port.Forget();

  s.rig.presenter.Run("OnOffAllClick");  // first press: all on, channel 3 again too
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(AllChannels(true)));
  for (int ch = 1; ch <= 18; ++ch) EXPECT_TRUE(s.rig.view.IsChecked(ids::CheckBoxId(ch)));
  EXPECT_EQ(s.Selected().Position[17], 500);

  for (int ch = 1; ch <= 18; ++ch) s.user.Check(ch, false);  // the user clears them by hand
  s.rig.port.Forget();
  s.rig.presenter.Run("OnOffAllClick");  // second press still switches off
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(AllChannels(false, {6})));

  s.rig.port.Forget();
  s.rig.presenter.Run("OnOffAllClick");  // third press: on again
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(AllChannels(true)));
  EXPECT_TRUE(s.rig.presenter.State().IsOn);
}

TEST(OnOffAll, TwoStateChannelsFollowWithTheirLevels) {
  Started s;
  s.user.TwoState({2});
  s.rig.presenter.Run("OnOffAllClick");
  EXPECT_EQ(s.rig.view.Value(ids::PositionSliderId(2)), 1);
  EXPECT_EQ(s.rig.view.Text(ids::PositionEditId(2)), "1");
  s.rig.port.Forget();
  s.rig.presenter.Run("OnOffAllClick");
  EXPECT_EQ(s.rig.view.Value(ids::PositionSliderId(2)), 0);
  EXPECT_EQ(s.rig.view.Text(ids::PositionEditId(2)), "0");
  EXPECT_EQ(Hex(Bytes(s.rig.port.bytes.begin() + 5, s.rig.port.bytes.begin() + 10)),
            Hex(Move(2, 0, 20)));
}

TEST(SignalEnable, ClosedPortSendsNothingAndReopeningShowsTheScene) {
  Started s;
  s.user.Check(1, true);
  s.user.Position(1, 250);
  s.user.SignalEnable(false);
  EXPECT_FALSE(s.rig.port.IsOpen());
  s.rig.port.Forget();

  s.user.Position(1, 260);  // the strip and the scene move, nothing reaches a controller
  EXPECT_TRUE(s.rig.port.bytes.empty());
  EXPECT_EQ(s.Selected().Position[0], 260);

  s.user.SignalEnable(true);
  EXPECT_TRUE(s.rig.port.IsOpen());
  EXPECT_EQ(s.rig.port.opens.back(), (test::RecordingPort::Open{test::kDevice, 9600}));
  Bytes scene = Move(1, 260, 20);
  for (int ch = 2; ch <= 18; ++ch) scene = Cat({scene, Move(ch, 0, 20)});
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(scene));
}

TEST(SignalEnable, ClosingSendsNothingBeforeTheClose) {
  Started s;
  s.user.Check(1, true);
  s.rig.port.Forget();
  s.user.SignalEnable(false);
  EXPECT_EQ(s.rig.port.log, std::vector<std::string>{"close"});
}

}  // namespace
}  // namespace pelkor::presenter
