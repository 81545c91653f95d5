// Playback of the scene list from the window, on a virtual clock: which scene shows when, the
// passes, looping, Pause and Stop, and what each state leaves usable; and the stored-program
// commands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/protocol.h"
#include "presenter/ids.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pelkor::test::SceneRow;

// Scene k is laid out at address 10 + k, so the frames sent tell which scene was shown.
constexpr int kFirstAddress = 10;
// One shown scene takes 18 channels at five bytes each, 90 bytes in all. Stop's frames have the
// same total length, so a byte count alone does not tell a scene from a Stop.
constexpr std::size_t kSceneBytes = 18 * 5;

// Builds one row per delay. ListOf({10, 0, 5}) gives rows at addresses 10, 11 and 12. Delays are
// in tenths of a second: 10 holds a scene for 1000 ms, and 0 lets the next scene follow within the
// same timer event.
std::vector<SceneRow> ListOf(const std::vector<int>& delays) {
  std::vector<SceneRow> rows;
  for (std::size_t k = 0; k < delays.size(); ++k) {
    rows.push_back(
        {kFirstAddress + static_cast<int>(k), delays[k], {{1, 100 + 10 * static_cast<int>(k), 5}}});
  }
  return rows;
}

// The scenes shown by the frames in `bytes`, in order.
std::vector<int> ScenesIn(const Bytes& bytes) {
  std::vector<int> scenes;
  // A length that is not a multiple of 90 is reported here without ending the test; the loop below
  // then reads the whole blocks and ignores the remainder.
  EXPECT_EQ(bytes.size() % kSceneBytes, 0u);
  // Starts on the last byte of the first block, index 89, and steps by 90. That byte carries the
  // address, so a 12 there means scene 2. Empty input gives an empty list.
  for (std::size_t at = kSceneBytes - 1; at < bytes.size(); at += kSceneBytes) {
    scenes.push_back(bytes[at] - kFirstAddress);
  }
  return scenes;
}

// kForAllScenes is not in this group, because Stop leaves it enabled while the order, delete and
// add controls go off. The Stop test checks it separately.
const std::vector<int> kList = {ids::kSceneList, ids::kSceneOrderControl, ids::kDeleteScene,
                                ids::kAddScene};
const std::vector<int> kSignal = {ids::kOnOffAll, ids::kSignalEnable};
// These stay enabled during playback as well as in the ready state, so they cannot tell the two
// apart; after Stop they are disabled.
const std::vector<int> kButtons = {ids::kPlayButton, ids::kPauseButton, ids::kStopButton,
                                   ids::kLoopEnableButton};
// Collects 93 ids: three for the whole scene and five for each of the 18 channels. Checking them
// all catches a strip that was left out when the panel was switched.
std::vector<int> ScenePanel() {
  std::vector<int> ids = {ids::kGlobalSpeed, ids::kSceneAddress, ids::kSceneDelay};
  for (int ch = 1; ch <= 18; ++ch) {
    for (int id : {ids::PositionEditId(ch), ids::PositionSliderId(ch), ids::CheckBoxId(ch),
                   ids::SpeedEditId(ch), ids::SpeedSliderId(ch)}) {
      ids.push_back(id);
    }
  }
  return ids;
}

// GoogleTest builds a new fixture object for each test, so the clock, port, view and timer in
// `stage` carry nothing over from one test to the next.
class PlaybackTest : public ::testing::Test {
 protected:
  // EXPECT does not stop the loop, so a single run names each control in the wrong state, with its
  // group and id.
  void ExpectEnabled(const std::vector<int>& ids, bool enabled, const char* what) {
    for (int id : ids) EXPECT_EQ(stage.view.IsEnabled(id), enabled) << what << " id " << id;
  }
  // The state while a show runs: editing and the choice of source are locked, the four buttons are
  // not. The view and the state's own flag are both checked, since they could drift apart.
  void ExpectPlaying() {
    ExpectEnabled(ScenePanel(), false, "scene panel");
    ExpectEnabled(kList, false, "list panel");
    ExpectEnabled(kSignal, false, "signal panel");
    ExpectEnabled({ids::kSourceChoice}, false, "source");
    ExpectEnabled(kButtons, true, "buttons");
    EXPECT_FALSE(stage.state.ScenePanelEnabled);
  }
  // The state after a show has ended or been paused. The repeat count is left out because it
  // depends on looping: it stays disabled after a Pause while looping is on, so the tests that
  // care check it themselves.
  void ExpectReady() {
    ExpectEnabled(ScenePanel(), true, "scene panel");
    ExpectEnabled(kList, true, "list panel");
    ExpectEnabled(kSignal, true, "signal panel");
    ExpectEnabled(kButtons, true, "buttons");
    ExpectEnabled({ids::kSourceChoice, ids::kExecutePanel}, true, "execution panel");
    EXPECT_TRUE(stage.state.ScenePanelEnabled);
    EXPECT_FALSE(stage.scene_timer.running);
  }

  test::Families stage;
};

// One timer event as seen from outside. Several scenes in `shown` mean that zero delays were
// passed through in a single event; an empty `shown` marks the event that ends the show.
struct Event {
  int at_ms;               // since Play
  std::vector<int> shown;  // scenes shown by this timer event
  int repeat_count;        // what RepeatCount shows afterwards
  // EXPECT_EQ on two vectors of events needs this comparison. All three fields count, so a right
  // scene at a wrong time still fails.
  bool operator==(const Event& o) const {
    return at_ms == o.at_ms && shown == o.shown && repeat_count == o.repeat_count;
  }
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
// Without it a mismatch would be printed as raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
  *os << "{" << e.at_ms << " ms: " << ::testing::PrintToString(e.shown) << ", count "
      << e.repeat_count << "}";
}

struct ShowCase {
  const char* what;
  std::vector<int> delays;
  int start;
  int repeat;
  std::vector<Event> events;  // the last one ends the show (nothing shown, panels back)
};

// PlaybackTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class Show : public PlaybackTest, public ::testing::WithParamInterface<ShowCase> {};

// Plays a list through to its end and compares the whole sequence of timer events, so a missing,
// extra or misplaced event fails as well as a wrong scene.
TEST_P(Show, ScenesFollowAtTheirTimesAndThePanelsComeBackAtTheEnd) {
  const ShowCase& c = GetParam();
  stage.Lay(ListOf(c.delays));
  stage.Select(c.start);
  stage.view.SetValue(ids::kRepeatCount, c.repeat);
  const auto start = stage.clock.Now();

  stage.playback.PlayButtonClick();
  EXPECT_TRUE(stage.port.bytes.empty()) << "Play itself sends nothing";
  ExpectPlaying();

  std::vector<Event> events;
  // The limit of two events beyond the expected number makes a show that never ends fail the
  // comparison instead of hanging the test.
  while (stage.scene_timer.running && events.size() < c.events.size() + 2) {
    // Emptied before each event, so that ScenesIn sees the frames of this event alone.
    stage.port.Forget();
    stage.FireSceneTimer();
    const auto at =
        std::chrono::duration_cast<std::chrono::milliseconds>(stage.clock.Now() - start);
    events.push_back({static_cast<int>(at.count()), ScenesIn(stage.port.bytes),
                      stage.view.Value(ids::kRepeatCount)});
  }
  EXPECT_EQ(events, c.events);
  ExpectReady();
  // A finished show leaves the last scene selected and does not go back to the scene it started
  // from. The view and the scene table have to agree on that.
  EXPECT_EQ(stage.view.Selection(ids::kSceneList), static_cast<int>(c.delays.size()) - 1);
  EXPECT_EQ(stage.state.Scenes.CurrentScene(), static_cast<int>(c.delays.size()) - 1);
}

// In repeat_2, scene 0 is held to 1000 ms, scene 1 has no delay and goes out together with scene
// 2, and scene 2 is held to 1500 ms. There the pass ends, the count drops from 2 to 1 and scene 0
// is shown again. The last pass leaves the count at 1. Starting from scene 1 gives an event at 0
// ms, and the second pass still begins at scene 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Show,
    ::testing::Values(
        ShowCase{"delays_10_0_5", {10, 0, 5}, 0, 1, {{1000, {1, 2}, 1}, {1500, {}, 1}}},
        ShowCase{"repeat_2",
                 {10, 0, 5},
                 0,
                 2,
                 {{1000, {1, 2}, 2}, {1500, {0}, 1}, {2500, {1, 2}, 1}, {3000, {}, 1}}},
        ShowCase{"from_scene_1_repeat_2",
                 {10, 0, 5},
                 1,
                 2,
                 {{0, {2}, 2}, {500, {0}, 1}, {1500, {1, 2}, 1}, {2000, {}, 1}}},
        ShowCase{"single_scene_three_passes",
                 {10},
                 0,
                 3,
                 {{1000, {0}, 2}, {2000, {0}, 1}, {3000, {}, 1}}}),
    [](const auto& info) { return std::string(info.param.what); });

// The first deadline is 1000 ms and the event comes at 1030. The next deadline is 2000, not 2030,
// so the wait is 970. The event after that comes at 2030 and the wait is 970 again. Counting from
// the arrival would lose 30 ms per scene.
TEST_F(PlaybackTest, LateTimerEventsDoNotAddUp) {
  stage.Lay(ListOf({10, 10, 10, 10}));
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.scene_timer.armed_ms, 1000);
  std::vector<int> armed;
  for (int k = 0; k < 3; ++k) {
    stage.FireSceneTimer(30);  // each event 30 ms late
    armed.push_back(stage.scene_timer.armed_ms);
  }
  // Each hold counts from its deadline, so the lateness is taken off the next wait.
  EXPECT_EQ(armed, (std::vector<int>{970, 970, 970}));
}

// At 999 ms the deadline of 1000 has not been reached, so nothing may be sent and the timer is
// armed for the remaining 1 ms. Scenes 1 and 2 go out on the second event.
TEST_F(PlaybackTest, AnEarlyTimerEventWaitsOutTheRest) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.playback.PlayButtonClick();
  stage.scene_timer.armed_ms = 999;  // the toolkit's timer fires a millisecond early
  stage.FireSceneTimer();
  EXPECT_TRUE(stage.port.bytes.empty());
  EXPECT_EQ(stage.scene_timer.armed_ms, 1);
  stage.FireSceneTimer();
  EXPECT_EQ(ScenesIn(stage.port.bytes), (std::vector<int>{1, 2}));
}

// The strips win over the stored row: the list gives scene 0 a delay of 10, the panel says 3, and
// Play writes the 3 into the scene before arming. That marks the project as modified and makes the
// first hold 300 ms.
TEST_F(PlaybackTest, PlayStoresTheStripsIntoTheSelectedScene) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.view.SetValue(ids::kSceneDelay, 3);
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.state.Scenes[0].Delay, 3);
  EXPECT_TRUE(stage.state.Project.Modified());
  EXPECT_EQ(stage.scene_timer.armed_ms, 300);
}

// Two events make one pass here, {1, 2} and then {0}, so six events give three passes. While
// looping, the count is neither used up nor editable.
TEST_F(PlaybackTest, LoopingRestartsAtSceneZeroUntilPaused) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.view.SetValue(ids::kRepeatCount, 4);
  stage.playback.LoopEnableButtonClick();
  stage.playback.PlayButtonClick();
  std::vector<int> shown;
  for (int k = 0; k < 6; ++k) {
    stage.FireSceneTimer();
    for (int s : ScenesIn(stage.port.bytes)) shown.push_back(s);
    stage.port.Forget();
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 2, 0, 1, 2, 0, 1, 2, 0}));
  EXPECT_EQ(stage.view.Value(ids::kRepeatCount), 4);
  EXPECT_FALSE(stage.view.IsEnabled(ids::kRepeatCount));
  EXPECT_TRUE(stage.scene_timer.running);

  stage.playback.PauseButtonClick();
  ExpectReady();
  EXPECT_FALSE(stage.view.IsEnabled(ids::kRepeatCount)) << "still looping";
  // Scene 0 was the last one shown, and Pause keeps it selected, so that Play can hold it again.
  EXPECT_EQ(stage.view.Selection(ids::kSceneList), 0);
}

// `loop` and `repeat` are two ways to keep a show of zero delays running past the ten seconds of
// the test.
struct ZeroCase {
  const char* what;
  bool loop;
  int repeat;
  int baud;
};

class ZeroDelays : public PlaybackTest, public ::testing::WithParamInterface<ZeroCase> {};

// With no delays at all, a pass could repeat without end inside one event. The show is expected to
// return after each pass and wait for the line: 270 bytes at 9600 baud, or 960 bytes a second,
// take about 281 ms.
TEST_P(ZeroDelays, OnePassPerEventNoFasterThanTheLineCarriesIt) {
  const ZeroCase& c = GetParam();
  stage.Lay(ListOf({0, 0, 0}));
  stage.session.SetBaudRate(c.baud);
  stage.view.SetValue(ids::kRepeatCount, c.repeat);
  if (c.loop) stage.playback.LoopEnableButtonClick();
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.scene_timer.armed_ms, 0);
  const auto start = stage.clock.Now();
  std::size_t sent = 0;
  int passes = 0;
  // The time is virtual and moves on when the timer fires, so the assertions on the timer inside
  // the loop also guard against looping here forever.
  while (stage.clock.Now() - start < std::chrono::seconds(10)) {
    stage.port.Forget();
    stage.FireSceneTimer();
    // Scene 0 is already held when Play arms the timer, so a pass runs 1, 2 and back to 0, and
    // ends where it began.
    ASSERT_EQ(ScenesIn(stage.port.bytes), (std::vector<int>{1, 2, 0})) << passes;
    sent += stage.port.bytes.size();
    ++passes;
    // Each pass hands the event loop back, the timer armed for the rest of the pass's line time.
    ASSERT_TRUE(stage.scene_timer.running);
    ASSERT_GT(stage.scene_timer.armed_ms, 0);
  }
  // Ten virtual seconds carry baud / 10 bytes a second; one pass's worth may lead the line.
  const double seconds = std::chrono::duration<double>(stage.clock.Now() - start).count();
  // The extra 270 bytes allow for the pass just handed to the port, whose line time has not yet
  // run. The lower bound of 95 percent catches a show that waits much longer than the line needs.
  EXPECT_LE(sent, static_cast<std::size_t>(seconds * c.baud / 10) + 3 * kSceneBytes);
  EXPECT_GE(sent, static_cast<std::size_t>(seconds * c.baud / 10 * 0.95));
  // Looping leaves the count alone; otherwise it drops by one per pass. 9999999 is large enough
  // not to run out within the loop.
  EXPECT_EQ(stage.view.Value(ids::kRepeatCount), c.loop ? c.repeat : c.repeat - passes);

  // Pause, Play and Stop act at once, between passes: nothing more is shown.
  stage.playback.PauseButtonClick();
  EXPECT_FALSE(stage.scene_timer.running);
  stage.playback.PlayButtonClick();
  stage.port.Forget();
  stage.playback.StopButtonClick();
  EXPECT_FALSE(stage.scene_timer.running);
  // The recorder was emptied after Play, so these 90 bytes are Stop's own frames; a further pass
  // would have added 270.
  EXPECT_EQ(stage.port.bytes.size(), kSceneBytes);
}

INSTANTIATE_TEST_SUITE_P(Cases, ZeroDelays,
                         ::testing::Values(ZeroCase{"looping", true, 1, 9600},
                                           ZeroCase{"looping_fast_line", true, 1, 115200},
                                           ZeroCase{"huge_repeat_count", false, 9999999, 2400}),
                         [](const auto& info) { return std::string(info.param.what); });

// Pause does not keep the 300 ms that were left. The hold starts over at 1000 ms, and neither the
// time played nor the three seconds paused count towards it.
TEST_F(PlaybackTest, PauseThenPlayHoldsTheSceneForItsFullDelayAgain) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.playback.PlayButtonClick();
  stage.clock.Advance(std::chrono::milliseconds(700));
  stage.playback.PauseButtonClick();
  ExpectReady();
  stage.clock.Advance(std::chrono::seconds(3));
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.scene_timer.armed_ms, 1000);
  stage.FireSceneTimer();
  EXPECT_EQ(ScenesIn(stage.port.bytes), (std::vector<int>{1, 2}));
}

// A second Play neither moves on nor continues the old deadline: at 600 ms the wait becomes 1000
// again, not 400, and nothing is sent.
TEST_F(PlaybackTest, PlayWhilePlayingHoldsTheSameSceneAnew) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.playback.PlayButtonClick();
  stage.clock.Advance(std::chrono::milliseconds(600));
  stage.playback.PlayButtonClick();
  EXPECT_EQ(stage.scene_timer.armed_ms, 1000);
  EXPECT_TRUE(stage.port.bytes.empty());
}

// Stop is stricter than Pause: it clears the selection and disables the buttons too, leaving the
// scene list and kForAllScenes usable.
TEST_F(PlaybackTest, StopSwitchesEveryChannelOffAtAddressZeroAndLeavesOnlyTheList) {
  stage.Lay(ListOf({10, 0, 5}));
  stage.playback.PlayButtonClick();
  stage.FireSceneTimer();
  stage.port.Forget();

  stage.playback.StopButtonClick();
  link::ByteRecorder expected;
  // The expected frames come from the protocol code itself, so this test checks that Stop sends
  // StopAll for address 0, not how such a frame is built.
  link::StopAll(expected, 0);
  EXPECT_EQ(stage.port.bytes.size(), 90u);
  EXPECT_EQ(stage.port.bytes, expected.bytes);
  EXPECT_EQ(stage.view.Selection(ids::kSceneList), -1);
  EXPECT_FALSE(stage.scene_timer.running);
  ExpectEnabled(ScenePanel(), false, "scene panel");
  ExpectEnabled(kSignal, false, "signal panel");
  ExpectEnabled({ids::kSceneOrderControl, ids::kDeleteScene, ids::kAddScene}, false, "list");
  ExpectEnabled(kButtons, false, "buttons");
  ExpectEnabled({ids::kRepeatCount, ids::kSourceChoice, ids::kExecAddress, ids::kExecutePanel},
                false, "execution panel");
  EXPECT_TRUE(stage.view.IsEnabled(ids::kSceneList));
  EXPECT_TRUE(stage.view.IsEnabled(ids::kForAllScenes));

  // With nothing selected, a Play that still arrives has no scene to hold.
  stage.port.Forget();
  stage.playback.PlayButtonClick();
  EXPECT_FALSE(stage.scene_timer.running);
  EXPECT_TRUE(stage.port.bytes.empty());
}

// `button` points to a member of Playback, so one test body serves Play, Pause and Stop.
struct ProgramCase {
  const char* what;
  int source;
  bool loop;
  int repeat;
  int address;
  void (Playback::*button)();
  Bytes sent;
};

class StoredProgram : public PlaybackTest, public ::testing::WithParamInterface<ProgramCase> {};

// With RAM or ROM as the source, a button sends one short command and the list plays no part: no
// timer, no locked panels, and no strips stored into the scene, hence the unmodified project.
TEST_P(StoredProgram, EachButtonSendsOneCommandAndChangesNothingElse) {
  const ProgramCase& c = GetParam();
  stage.Lay(ListOf({10, 0, 5}));
  stage.view.SetSelection(ids::kSourceChoice, c.source);
  stage.playback.SourceChoiceSelected();
  if (c.loop) stage.playback.LoopEnableButtonClick();
  stage.view.SetValue(ids::kRepeatCount, c.repeat);
  stage.view.SetValue(ids::kExecAddress, c.address);
  (stage.playback.*c.button)();
  EXPECT_EQ(stage.port.bytes, c.sent);
  EXPECT_FALSE(stage.scene_timer.running);
  EXPECT_FALSE(stage.state.Project.Modified());
  ExpectEnabled(kList, true, "list panel");
  ExpectEnabled({ids::kSourceChoice, ids::kExecAddress}, true, "execution panel");
}

// The count goes out high byte first: 300 is 0x012C and ends the command as 0x01, 0x2C. Looping
// sends 0xFF, 0xFF in place of the count 5. Pause and Stop carry the address but no count, so
// looping does not change them.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredProgram,
    ::testing::Values(
        ProgramCase{"rom_play",
                    kSourceRom,
                    false,
                    5,
                    3,
                    &Playback::PlayButtonClick,
                    {0xFF, 0xC9, 0x03, 0x01, 0x00, 0x05}},
        ProgramCase{"rom_play_looping",
                    kSourceRom,
                    true,
                    5,
                    3,
                    &Playback::PlayButtonClick,
                    {0xFF, 0xC9, 0x03, 0x01, 0xFF, 0xFF}},
        ProgramCase{"ram_play",
                    kSourceRam,
                    false,
                    300,
                    7,
                    &Playback::PlayButtonClick,
                    {0xFF, 0xC8, 0x07, 0x01, 0x01, 0x2C}},
        ProgramCase{
            "ram_pause", kSourceRam, false, 1, 0, &Playback::PauseButtonClick, {0xFF, 0x96, 0x00}},
        ProgramCase{
            "ram_stop", kSourceRam, false, 1, 0, &Playback::StopButtonClick, {0xFF, 0x97, 0x00}},
        ProgramCase{
            "rom_stop", kSourceRom, true, 1, 254, &Playback::StopButtonClick, {0xFF, 0x97, 0xFE}}),
    [](const auto& info) { return std::string(info.param.what); });

struct SourceCase {
  int source;
  bool address_enabled;
  int repeat_max;
  const char* play_tip;
  const char* pause_tip;
};

// The cases end with the scene list, so its wider range and its tooltips must come back after RAM
// and ROM have replaced them.
TEST_F(PlaybackTest, SourceChoiceSetsTheAddressTheCountRangeAndTheTooltips) {
  const SourceCase cases[] = {
      {kSourceRam, true, 65535, "Uruchom program z pamięci RAM", "Wstrzymaj/wznów"},
      {kSourceRom, true, 65535, "Uruchom program z pamięci ROM", "Wstrzymaj/wznów"},
      {kSourceSceneList, false, 9999999, "Odtwórz", "Wstrzymaj"},
  };
  // 100000 lies above the limit of the stored programs, so the first switch to RAM happens with a
  // count that no longer fits.
  stage.view.SetValue(ids::kRepeatCount, 100000);
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.source);
    stage.view.SetSelection(ids::kSourceChoice, c.source);
    const int focus_before = stage.view.focus_calls;
    stage.playback.SourceChoiceSelected();
    ExpectEnabled({ids::kExecAddress, ids::kWxStaticText58}, c.address_enabled, "address");
    // Setting a value far above both limits and reading it back shows the maximum in force: 65535,
    // the most that two bytes hold, or 9999999 for the list.
    stage.view.SetValue(ids::kRepeatCount, 99999999);
    EXPECT_EQ(stage.view.Value(ids::kRepeatCount), c.repeat_max);
    EXPECT_EQ(stage.view.ToolTip(ids::kPlayButton), c.play_tip);
    EXPECT_EQ(stage.view.ToolTip(ids::kPauseButton), c.pause_tip);
    EXPECT_EQ(stage.view.focus_calls > focus_before, c.source == kSourceSceneList);
  }
  EXPECT_TRUE(stage.port.bytes.empty());
}

}  // namespace
}  // namespace pelkor::presenter
