// The channel strips and the keyboard on the presenter: what each action sends, what the strip
// shows afterwards and what the selected scene holds.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "strip_harness.h"

namespace pelkor::presenter {
namespace {

using test::Bytes;
using test::Cat;
using test::FakeView;
using test::Hex;
using test::Move;
using test::Started;
using Act = std::function<void(test::User<test::WindowHandlers>&)>;

// One action on channel 5 and everything it leaves behind.
struct StripCase {
  // The order of the members matters: Strip() fills them by position.
  const char* name;
  std::vector<int> inverted;
  std::vector<int> two_state;
  // Brings the strip to its starting state; the port's recording is dropped after it, so its
  // frames don't count towards `sent`.
  Act before;  // not recorded
  Act act;
  Bytes sent;
  // The scene keeps the unmirrored position, so for an inverted channel this differs from the
  // position in `sent`.
  int stored_position;  // scene 0, channel 5
  int stored_speed;
  int slider;  // position slider afterwards
  std::string field;
  bool checked;
};

// Gives the case table a typed call, so that the lambdas convert to Act and the braces to vectors.
StripCase Strip(const char* name, std::vector<int> inverted, std::vector<int> two_state, Act before,
                Act act, Bytes sent, int stored_position, int stored_speed, int slider,
                std::string field, bool checked) {
  return {name,         inverted, two_state, before, act, sent, stored_position,
          stored_speed, slider,   field,     checked};
}

const Act kNothing = [](auto&) {};

class StripActions : public ::testing::TestWithParam<StripCase> {};

// Channel options come first because they decide how `before` and `act` are sent and shown. Then
// the recording is cleared and the scene copied, so what follows is due to `act`.
TEST_P(StripActions, SendShowAndStore) {
  const StripCase& c = GetParam();
  Started s;
  if (!c.inverted.empty()) s.user.Inverted(c.inverted);
  if (!c.two_state.empty()) s.user.TwoState(c.two_state);
  c.before(s.user);
  s.rig.port.Forget();
  // This must be a copy: Selected() returns a reference to the live scene, and a reference would
  // later be compared with itself.
  const scenes::Scene stored_before = s.Selected();

  c.act(s.user);

  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(c.sent));
  const FakeView& v = s.rig.view;
  EXPECT_EQ(v.Value(ids::PositionSliderId(5)), c.slider);
  EXPECT_EQ(v.Text(ids::PositionEditId(5)), c.field);
  EXPECT_EQ(v.IsChecked(ids::CheckBoxId(5)), c.checked);
  // Scene arrays count from 0, so channel 5 is at index 4.
  EXPECT_EQ(s.Selected().Position[4], c.stored_position);
  EXPECT_EQ(s.Selected().Speed[4], c.stored_speed);
  // Unsaved work exactly when the scene changed (an unchecked channel stores position 0 anyway).
  EXPECT_EQ(s.rig.presenter.Modified(), s.Selected() != stored_before);
  EXPECT_GT(v.focus_calls, 0);
}

const auto check = [](bool on) { return [on](auto& u) { u.Check(5, on); }; };
const auto position = [](int p) { return [p](auto& u) { u.Position(5, p); }; };
const auto speed = [](int v) { return [v](auto& u) { u.Speed(5, v); }; };
// Writes the address field on the view directly; the next frame sent picks the value up.
const auto address = [](int a) { return [a](auto& u) { u.view.SetValue(ids::kSceneAddress, a); }; };

// An inverted proportional channel sends 1000 minus its position: 300 goes out as 700, or ff 05 af
// 14 00. Off is 0, or 1001 when inverted. A two-state channel sends 1001 for on and 0 for off,
// swapped when inverted, and stores position 1 and speed 1 although its frame carries speed 20.
// Unchecking stores 0 and 0, but a proportional slider keeps its place for the next check.
INSTANTIATE_TEST_SUITE_P(
    Channel5, StripActions,
    ::testing::Values(Strip("CheckProportional", {}, {}, kNothing, check(true), Move(5, 500, 20),
                            500, 20, 500, "500", true),
                      Strip("CheckInvertedAt300SendsMirror", {5}, {}, position(300), check(true),
                            Move(5, 700, 20), 300, 20, 300, "300", true),
                      Strip("UncheckProportionalSendsZero", {}, {}, check(true), check(false),
                            Move(5, 0, 20), 0, 0, 500, "500", false),
                      Strip("UncheckInvertedSends1001", {5}, {}, check(true), check(false),
                            Move(5, 1001, 20), 0, 0, 500, "500", false),
                      Strip("CheckTwoStateSendsOnLevel", {}, {5}, kNothing, check(true),
                            Move(5, 1001, 20), 1, 1, 1, "1", true),
                      Strip("CheckInvertedTwoStateSendsZero", {5}, {5}, kNothing, check(true),
                            Move(5, 0, 20), 1, 1, 1, "1", true),
                      Strip("UncheckTwoState", {}, {5}, check(true), check(false), Move(5, 0, 20),
                            0, 0, 0, "0", false),
                      Strip("UncheckInvertedTwoState", {5}, {5}, check(true), check(false),
                            Move(5, 1001, 20), 0, 0, 0, "0", false),
                      Strip("SliderOfCheckedChannel", {}, {}, check(true), position(300),
                            Move(5, 300, 20), 300, 20, 300, "300", true),
                      Strip("SliderOfInvertedChannel", {5}, {}, check(true), position(1),
                            Move(5, 999, 20), 1, 20, 1, "1", true),
                      Strip("SliderOfUncheckedChannelSendsNothing", {}, {}, kNothing, position(300),
                            {}, 0, 0, 300, "300", false),
                      Strip("TwoStateSliderUpChecksTheBox", {}, {5}, kNothing, position(1),
                            Move(5, 1001, 20), 1, 1, 1, "1", true),
                      Strip("TwoStateSliderDownClearsTheBox", {5}, {5}, check(true), position(0),
                            Move(5, 1001, 20), 0, 0, 0, "0", false),
                      Strip("SpeedOfCheckedChannel", {}, {}, check(true), speed(7), Move(5, 500, 7),
                            500, 7, 500, "500", true),
                      Strip("SpeedOfUncheckedChannelSendsNothing", {}, {}, kNothing, speed(7), {},
                            0, 0, 500, "500", false),
                      Strip("AddressFromTheSceneField", {}, {}, address(3), check(true),
                            Move(5, 500, 20, 3), 500, 20, 500, "500", true)),
    [](const auto& info) { return std::string(info.param.name); });

// A store writes the strips as a set: the last action concerns channel 9, yet channel 2 must keep
// its 123 and the delay field must arrive too.
TEST(Strips, TheSceneReceivesAllEighteenStrips) {
  Started s;
  s.user.Check(2, true);
  s.user.Position(2, 123);
  // Set on the view without a user action, so it reaches the scene through a later store of the
  // strips.
  s.rig.view.SetValue(ids::kSceneDelay, 42);
  s.user.Speed(9, 4);  // channel 9 unchecked: its speed alone is not stored
  s.user.Check(9, true);
  const scenes::Scene& scene = s.Selected();
  EXPECT_EQ(scene.Position[1], 123);
  EXPECT_EQ(scene.Speed[1], 20);
  // The position comes from the untouched slider, at 500 since start-up, and the speed from the
  // change made while the box was clear.
  EXPECT_EQ(scene.Position[8], 500);
  EXPECT_EQ(scene.Speed[8], 4);
  EXPECT_EQ(scene.Delay, 42);
  EXPECT_EQ(scene.Name, "Pusta scena");
}

// Enter in a field of checked channel 5 (at 500, speed 20): what the field is read as.
struct FieldCase {
  const char* name;
  // Chooses the speed field when true, the position field when false.
  bool speed_field;
  std::string typed;
  int slider;         // the slider the field belongs to, afterwards
  // Can differ from `typed`: a refused or limited entry is replaced by the slider's value, while
  // "12ab" stays as typed.
  std::string shown;  // the field afterwards
  Bytes sent;
};

FieldCase Field(const char* name, bool speed_field, std::string typed, int slider,
                std::string shown, Bytes sent) {
  return {name, speed_field, typed, slider, shown, sent};
}

class FieldReading : public ::testing::TestWithParam<FieldCase> {};

// Checks the channel first so that Enter sends a frame, then drops that check's own frame from the
// recording.
TEST_P(FieldReading, LikeAtoiAndRestoredSilently) {
  const FieldCase& c = GetParam();
  Started s;
  s.user.Check(5, true);
  s.rig.port.Forget();
  if (c.speed_field) {
    s.user.TypeSpeed(5, c.typed);
  } else {
    s.user.TypePosition(5, c.typed);
  }
  const int slider = c.speed_field ? ids::SpeedSliderId(5) : ids::PositionSliderId(5);
  const int field = c.speed_field ? ids::SpeedEditId(5) : ids::PositionEditId(5);
  EXPECT_EQ(s.rig.view.Value(slider), c.slider);
  EXPECT_EQ(s.rig.view.Text(field), c.shown);
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(c.sent));
  // The scene must agree with the slider and not with the typed text: "5000" leaves 999 in both.
  EXPECT_EQ(s.Selected().Position[4], s.rig.view.Value(ids::PositionSliderId(5)));
  EXPECT_EQ(s.Selected().Speed[4], s.rig.view.Value(ids::SpeedSliderId(5)));
}

// Leading digits count and the rest is ignored, so "12ab" is 12. Empty text, letters and "0" all
// read as 0, which is taken as no entry: the old value returns to the field, and the frame is
// still sent again. The two fields treat other out-of-range numbers differently: position 5000 is
// held at 999, while speed 21 is refused and 20 comes back.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldReading,
    ::testing::Values(Field("DigitsThenLetters", false, "12ab", 12, "12ab", Move(5, 12, 20)),
                      Field("BlankAndPlus", false, " +7", 7, " +7", Move(5, 7, 20)),
                      Field("Empty", false, "", 500, "500", Move(5, 500, 20)),
                      Field("Zero", false, "0", 500, "500", Move(5, 500, 20)),
                      Field("Letters", false, "abc", 500, "500", Move(5, 500, 20)),
                      Field("Typed250", false, "250", 250, "250", Move(5, 250, 20)),
                      // Outside 1..999 the slider holds the number at its range, the command
                      // carries the slider's value (nothing outside the slider reaches the line)
                      // and the field shows it.
                      Field("NegativeHeldAt1", false, "-5", 1, "1", Move(5, 1, 20)),
                      Field("AboveRangeHeldAt999", false, "5000", 999, "999", Move(5, 999, 20)),
                      Field("Speed7", true, "7", 7, "7", Move(5, 500, 7)),
                      Field("Speed21Restored", true, "21", 20, "20", Move(5, 500, 20)),
                      Field("Speed0Restored", true, "0", 20, "20", Move(5, 500, 20)),
                      Field("SpeedLettersRestored", true, "xy", 20, "20", Move(5, 500, 20)),
                      Field("SpeedNegativeRestored", true, "-3", 20, "20", Move(5, 500, 20))),
    [](const auto& info) { return std::string(info.param.name); });

// The sliders follow the typed values although nothing is sent, and the scene keeps 0 for the
// unchecked channel. There is no Forget() here, so the recording has to be empty when Started
// hands over the rig.
TEST(Strips, AFieldOfAnUncheckedChannelSendsNothing) {
  Started s;
  s.user.TypePosition(5, "250");
  s.user.TypeSpeed(5, "9");
  EXPECT_TRUE(s.rig.port.bytes.empty());
  EXPECT_EQ(s.rig.view.Value(ids::PositionSliderId(5)), 250);
  EXPECT_EQ(s.rig.view.Value(ids::SpeedSliderId(5)), 9);
  EXPECT_EQ(s.Selected().Position[4], 0);
}

// Keys on a window whose channels stand at `start` (position slider) with `checked` boxes.
struct KeyCase {
  const char* name;
  std::vector<int> two_state;
  int channel;
  // Put on the slider directly, as `checked` is on the box, so neither goes through the user's
  // actions.
  int start;
  bool checked;
  // Key codes pressed in turn; the channel they move is found from the key, and `channel` just
  // says which strip to look at.
  std::vector<int> keys;
  int slider;
  Bytes sent;
};

KeyCase KeyPress(const char* name, std::vector<int> two_state, int channel, int start, bool checked,
                 std::vector<int> keys, int slider, Bytes sent) {
  return {name, two_state, channel, start, checked, keys, slider, sent};
}

class Keys : public ::testing::TestWithParam<KeyCase> {};

// The two-state option is set before the starting position and box, so these stand as given
// whatever the switch does to the strip.
TEST_P(Keys, StepTheirChannel) {
  const KeyCase& c = GetParam();
  Started s;
  if (!c.two_state.empty()) s.user.TwoState(c.two_state);
  s.rig.view.SetValue(ids::PositionSliderId(c.channel), c.start);
  s.rig.view.SetChecked(ids::CheckBoxId(c.channel), c.checked);
  s.rig.port.Forget();
  for (int key : c.keys) s.user.Key(key);
  EXPECT_EQ(s.rig.view.Value(ids::PositionSliderId(c.channel)), c.slider);
  // A case whose keys do nothing has to start at 500, the text the field has shown since start-up,
  // because `start` is written to the slider alone.
  EXPECT_EQ(s.rig.view.Text(ids::PositionEditId(c.channel)), std::to_string(c.slider));
  EXPECT_EQ(Hex(s.rig.port.bytes), Hex(c.sent));
}

// A key moves its channel by 10 within 1..999: 995 goes to 999, and a second press stays there but
// sends the frame again; 5 goes down to 1. An unchecked channel still moves, 500 to 520 and back
// to 510 for 4, 4, R, without sending. On a two-state channel the up key means on and the down key
// off, so K sends 1001 and the comma 0.
INSTANTIATE_TEST_SUITE_P(
    KeyMap, Keys,
    ::testing::Values(
        KeyPress("OneAt995GivesThenStays999", {}, 1, 995, true, {'1', '1'}, 999,
                 Cat({Move(1, 999, 20), Move(1, 999, 20)})),
        KeyPress("QAt5Gives1", {}, 1, 5, true, {'Q'}, 1, Move(1, 1, 20)),
        KeyPress("UncheckedMovesAndSendsNothing", {}, 4, 500, false, {'4', '4', 'R'}, 510, {}),
        KeyPress("ZeroAndPAreChannel10", {}, 10, 500, true, {'0', 'P', 'P'}, 490,
                 Cat({Move(10, 510, 20), Move(10, 500, 20), Move(10, 490, 20)})),
        KeyPress("ShiftAIsA", {}, 11, 500, true, {'A'}, 510, Move(11, 510, 20)),
        KeyPress("MIsChannel17Down", {}, 17, 500, true, {'M'}, 490, Move(17, 490, 20)),
        KeyPress("KSwitchesTwoStateChannel18On", {18}, 18, 0, false, {'K'}, 1, Move(18, 1001, 20)),
        KeyPress("CommaSwitchesItOff", {18}, 18, 1, true, {','}, 0, Move(18, 0, 20)),
        KeyPress("LAndKeypadAreNoChannel", {}, 1, 500, true, {'L', 325, ';'}, 500, {})),
    [](const auto& info) { return std::string(info.param.name); });

// The keys have to change the box along with the slider, and the scene at index 17, which is
// channel 18, follows both ways.
TEST(Keys, TheTwoStateBoxFollowsItsKeys) {
  Started s;
  s.user.TwoState({18});
  s.user.Key('K');
  EXPECT_TRUE(s.rig.view.IsChecked(ids::CheckBoxId(18)));
  EXPECT_EQ(s.Selected().Position[17], 1);
  s.user.Key(',');
  EXPECT_FALSE(s.rig.view.IsChecked(ids::CheckBoxId(18)));
  EXPECT_EQ(s.Selected().Position[17], 0);
}

// The scene has channel 1 at 300 while the slider is put at 700, so the outcomes can be told
// apart: a step would show 710, no store would leave 300, and the expected store of the unmoved
// strip gives 700.
TEST(Keys, WhileTheScenePanelIsDisabledTheyStoreButMoveNothing) {
  test::Families f(pelkor::test::MakeTable({{0, 10, {{1, 300, 20}}}}));
  f.state.ScenePanelEnabled = false;
  f.view.SetValue(ids::PositionSliderId(1), 700);  // the strip differs from the scene
  f.user.Key('1');
  EXPECT_EQ(f.view.Value(ids::PositionSliderId(1)), 700);
  EXPECT_TRUE(f.port.bytes.empty());
  EXPECT_EQ(f.state.Scenes[0].Position[0], 700);
  EXPECT_TRUE(f.state.Project.Modified());
}

// With selection -1 there is no scene to write to, yet the controls still drive the line.
TEST(Strips, WithNoSceneInTheListNothingIsStored) {
  test::Families f(scenes::SceneTable{});
  ASSERT_EQ(f.view.Selection(ids::kSceneList), -1);
  f.user.Check(3, true);
  f.user.Position(3, 321);
  f.user.Key('3');
  f.user.GlobalSpeed(4);
  // Checking sends 500, the slider 321, the key adds 10 to make 331, and the global speed sends
  // the checked channel again at speed 4.
  EXPECT_EQ(Hex(f.port.bytes),
            Hex(Cat({Move(3, 500, 20), Move(3, 321, 20), Move(3, 331, 20), Move(3, 331, 4)})));
  // Compared with a fresh table, so a store into any slot would show, not just one into the first.
  EXPECT_EQ(f.state.Scenes.Table().Scenes, scenes::SceneTable{}.Scenes);
  EXPECT_FALSE(f.state.Project.Modified());
}

}  // namespace
}  // namespace pelkor::presenter
