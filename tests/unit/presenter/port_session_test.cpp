// The port session and the busy gate, on the whole presenter with faked services: the signal
// switch keeps the port closed, ports that cannot be opened or fail are told, and a show or an
// upload holds the port and the scene list.

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "rig.h"

namespace pelkor::presenter {
namespace {

// The order matters: kFirst belongs to MenuOpenCOM0 and PortMenuId(0), kSecond to MenuOpenCOM1 and
// PortMenuId(1).
const std::string kFirst = "/dev/ttyUSB0";
const std::string kSecond = "/dev/ttyUSB1";
// Tests queue this path in dialogs.files before they run Open, as the answer to the file dialog.
const std::string kProject = std::string(PELKOR_FIXTURES) + "/worked_example.srv";

// A presenter that has already started, on the first port. What start-up sent is forgotten, so a
// test that expects no bytes sees the result of its own steps alone.
struct Started : test::Rig {
  Started() : test::Rig({kFirst, kSecond}, test::PortsNamed({kFirst, kSecond})) {
    presenter.Start();
    port.Forget();
  }
  // A click on a check box or a radio item as the toolkit delivers it: the control changes
  // first (a radio group unticks its other items; a port item is ticked alone), then the handler
  // runs.
  void Signal(bool on) {
    view.SetChecked(ids::kSignalEnable, on);
    presenter.Run("SignalEnableClick");
  }
  // Leaves the tick on `chosen` before the handler runs. A handler that refuses the choice
  // therefore has to put the tick back itself.
  void Radio(int chosen, int in_force, const std::function<void()>& handler) {
    view.MenuCheck(in_force, false);
    view.MenuCheck(chosen, true);
    handler();
  }
  // The worked example opened, then played in a loop.
  void PlayLooping() {
    dialogs.files.push_back(kProject);
    presenter.Run(ids::kMenuOpenFile);
    presenter.Run("LoopEnableButtonClick");
    presenter.Run("PlayButtonClick");
    // In a helper, ASSERT returns from the helper and not from the test, so a test that calls this
    // goes on even after the failure has been recorded.
    ASSERT_EQ(presenter.Session().HeldBy(), PortSession::Holder::kPlayback);
    port.Forget();
  }
};

// The choices made while the switch is off are kept without touching the port, and the last of
// them applies: the rate goes through three changes, and the single open afterwards uses kSecond
// at 57600.
TEST(SignalOff, ChoosingAPortOrASpeedRemembersItAndKeepsThePortClosed) {
  Started s;
  s.Signal(false);
  // Comparing the number of opens catches a port that was opened and closed again in between,
  // which IsOpen alone would miss.
  const std::size_t opens = s.port.opens.size();
  s.presenter.Run("MenuOpenCOM1");
  s.presenter.Run("MenuChangeBoudRate3");
  s.presenter.Run(ids::kMenuDefaultBaudRate);
  s.presenter.Run("MenuChangeBoudRate4");
  EXPECT_FALSE(s.port.IsOpen());
  EXPECT_EQ(s.port.opens.size(), opens);
  // A channel click would normally send a frame; with the port closed it has to pass without one
  // and without failing.
  s.view.SetChecked(ids::CheckBoxId(1), true);
  s.presenter.Run("WxCheckBox1Click");
  EXPECT_TRUE(s.port.bytes.empty());

  s.Signal(true);
  // Switching the signal on is what opens the port, with the device and rate remembered up to now.
  EXPECT_EQ(s.port.opens.back(), (test::RecordingPort::Open{kSecond, 57600}));
  EXPECT_TRUE(s.port.IsOpen());
}

// `code` is the errno value that the fake port gives when kSecond is opened; `says` holds the
// pieces of text that this reason must bring into the notice.
struct RefusalCase {
  const char* what;
  int code;
  std::function<void(Started&)> action;  // runs with kSecond refusing
  std::vector<std::string> says;         // pieces of the one notice expected
};

class PortRefused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(PortRefused, IsToldOnceWithTheDeviceAndTheReasonAndTheProgramGoesOn) {
  const RefusalCase& c = GetParam();
  Started s;
  s.port.refusing[kSecond] = c.code;
  c.action(s);
  // ASSERT is needed because the lines below read notices[0]. The size of exactly one also catches
  // a refusal that is told twice.
  ASSERT_EQ(s.dialogs.notices.size(), 1u) << ::testing::PrintToString(s.dialogs.log);
  EXPECT_NE(s.dialogs.notices[0].find(kSecond), std::string::npos) << s.dialogs.notices[0];
  for (const std::string& piece : c.says) {
    EXPECT_NE(s.dialogs.notices[0].find(piece), std::string::npos) << s.dialogs.notices[0];
  }
  EXPECT_FALSE(s.port.IsOpen());
  s.port.Forget();
  s.presenter.Run("OnOffAllClick");  // the window goes on, without a port
  EXPECT_TRUE(s.port.bytes.empty());
}

// SignalSwitchedOn chooses the port while the switch is off, which tries nothing and so tells
// nothing; the one notice comes from switching on.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortRefused,
    ::testing::Values(
        RefusalCase{"HeldByAnotherProgram", EBUSY,
                    [](Started& s) { s.presenter.Run("MenuOpenCOM1"); },
                    {"Nie można otworzyć", "zajęty przez inny program"}},
        RefusalCase{"NoPermission", EACCES, [](Started& s) { s.presenter.Run("MenuOpenCOM1"); },
                    {"uprawnień", "dialout"}},
        RefusalCase{"AfterARateChange", EBUSY,
                    [](Started& s) {
                      // The test has already set the refusal, so it is lifted to let the second
                      // port open, then set again. The rate change opens the port anew and meets
                      // it there.
                      s.port.refusing.clear();
                      s.presenter.Run("MenuOpenCOM1");
                      s.port.refusing[kSecond] = EBUSY;
                      s.presenter.Run("MenuChangeBoudRate3");
                    },
                    {"zajęty"}},
        RefusalCase{"SignalSwitchedOn", ENOENT,
                    [](Started& s) {
                      s.Signal(false);
                      s.presenter.Run("MenuOpenCOM1");
                      s.Signal(true);
                    },
                    {"nie istnieje"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Uses the bare Rig because Started would already have run Start, and the refusal has to be in
// place before that.
TEST(PortRefused, AtStartUpTheNoticeWaitsForNothingAndTheFirstSceneIsShown) {
  test::Rig rig({kFirst}, test::PortsNamed({kFirst}));
  rig.port.refusing[kFirst] = EBUSY;
  rig.presenter.Start();
  ASSERT_EQ(rig.dialogs.notices.size(), 1u);
  EXPECT_NE(rig.dialogs.notices[0].find(kFirst), std::string::npos);
  // The list must hold its one scene in spite of the refusal: the notice does not cut start-up
  // short.
  EXPECT_EQ(rig.view.list, std::vector<std::string>{"Pusta scena"});
}

// The first click finds the port dead, closes it and tells the user. The second finds it closed
// and stays silent, which keeps the notices at one.
TEST(PortFailing, IsToldOnceClosedAndChoosingItAgainReopensIt) {
  Started s;
  s.port.fail_at_byte = 0;
  s.view.SetChecked(ids::CheckBoxId(1), true);
  s.presenter.Run("WxCheckBox1Click");
  s.presenter.Run("WxCheckBox1Click");
  EXPECT_FALSE(s.port.IsOpen());
  ASSERT_EQ(s.dialogs.notices.size(), 1u);
  EXPECT_NE(s.dialogs.notices[0].find("przestał działać"), std::string::npos);
  EXPECT_NE(s.dialogs.notices[0].find(kFirst), std::string::npos);

  // A negative value turns the failure off, so the port works again when its item is chosen.
  s.port.fail_at_byte = -1;
  s.presenter.Run("MenuOpenCOM0");
  EXPECT_TRUE(s.port.IsOpen());
  EXPECT_EQ(s.dialogs.notices.size(), 1u);
}

// Split in two so that the failure can be set between the steps: `ready` still runs on a working
// port, `send` on a dead one.
struct LostLineCase {
  const char* what;
  std::function<void(Started&)> ready;  // what comes before the send that finds the port gone
  std::function<void(Started&)> send;   // a step of the show that sends
};

class LineLostUnderAShow : public ::testing::TestWithParam<LostLineCase> {};

// A show without a port must not go on in silence. Losing the line ends it in the same state as
// Stop, releases the port and leaves neither port item ticked.
TEST_P(LineLostUnderAShow, StopsItAsStopDoesAndTakesTheTickOffThePort) {
  const LostLineCase& c = GetParam();
  Started s;
  c.ready(s);
  // The failure is placed right after the bytes recorded so far, so the first byte that `send`
  // writes hits it, whatever `ready` left in the recorder.
  s.port.fail_at_byte = static_cast<long>(s.port.bytes.size());
  c.send(s);
  EXPECT_FALSE(s.presenter.ListPlaying());
  EXPECT_FALSE(s.presenter.Session().Busy());
  EXPECT_FALSE(s.scene_timer.running) << "the show plays on with nothing sent";
  // As after Stop: no scene selected, the list alone usable.
  EXPECT_EQ(s.view.Selection(ids::kSceneList), -1);
  EXPECT_TRUE(s.view.IsEnabled(ids::kSceneList));
  EXPECT_FALSE(s.view.IsEnabled(ids::kPlayButton));
  EXPECT_FALSE(s.presenter.ScenePanelEnabled());
  ASSERT_EQ(s.dialogs.notices.size(), 1u);
  EXPECT_NE(s.dialogs.notices[0].find("przestał działać"), std::string::npos);
  EXPECT_FALSE(s.view.MenuIsChecked(ids::PortMenuId(0))) << "the lost port is still ticked";
  EXPECT_FALSE(s.view.MenuIsChecked(ids::PortMenuId(1)));

  // The adapter back and its item clicked (the toolkit ticks it): the port opens, ticked.
  s.port.fail_at_byte = -1;
  s.view.MenuCheck(ids::PortMenuId(0), true);
  s.presenter.Run("MenuOpenCOM0");
  EXPECT_TRUE(s.port.IsOpen());
  EXPECT_TRUE(s.view.MenuIsChecked(ids::PortMenuId(0)));
  EXPECT_FALSE(s.view.MenuIsChecked(ids::PortMenuId(1)));
  EXPECT_EQ(s.dialogs.notices.size(), 1u);
}

// The line is lost at three points: in a timer event of a looping list, in Play itself, and in the
// first timer event after that Play. After a safe start Play sends at once, whereas a plain Play
// sends nothing, so the second case needs no timer event.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineLostUnderAShow,
    ::testing::Values(
        LostLineCase{"TheListsNextScene", [](Started& s) { s.PlayLooping(); },
                     [](Started& s) { s.FireSceneTimer(); }},
        LostLineCase{"TheSafeStartsCappedScene",
                     [](Started& s) {
                       s.dialogs.files.push_back(kProject);
                       s.presenter.Run(ids::kMenuOpenFile);
                       s.presenter.Run(ids::kMenuSafeStart);
                       s.port.Forget();
                     },
                     [](Started& s) { s.presenter.Run("PlayButtonClick"); }},
        LostLineCase{"TheShowAfterTheSafeStart",
                     [](Started& s) {
                       s.dialogs.files.push_back(kProject);
                       s.presenter.Run(ids::kMenuOpenFile);
                       s.presenter.Run(ids::kMenuSafeStart);
                       s.presenter.Run("PlayButtonClick");
                       s.port.Forget();
                     },
                     [](Started& s) { s.FireSceneTimer(); }}),
    [](const auto& info) { return std::string(info.param.what); });

// While an upload holds the port, the failure is reported by the upload and not by the session as
// well, so the user is told once. The tick still has to go, as it does under a show.
TEST(PortFailing, DuringAnUploadTheUploadTellsItAndThePortIsNoLongerTicked) {
  Started s;
  s.dialogs.files.push_back(kProject);
  s.presenter.Run(ids::kMenuOpenFile);
  s.port.Forget();
  s.port.fail_at_byte = 8;  // after the erase, in the first program
  s.presenter.Run(ids::kMenuEraseAndProgramMemory);
  while (s.work_timer.running) s.FireWorkTimer();
  EXPECT_FALSE(s.presenter.Session().Busy());
  EXPECT_FALSE(s.view.MenuIsChecked(ids::PortMenuId(0)));
  // Guards the call to back() below, which is undefined on an empty vector.
  ASSERT_FALSE(s.dialogs.log.empty());
  EXPECT_NE(s.dialogs.log.back().find("w trakcie programowania"), std::string::npos);
  EXPECT_EQ(s.dialogs.notices.size(), 0u) << "the session told it as well";
}

// Both commands must end the show through Stop before they replace the scenes; otherwise its timer
// would go on with scenes that are gone. Each command gets a fresh rig.
TEST(BusyGate, OpenAndNewDuringALoopingShowStopItFirstAndThenGoOn) {
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "Otwórz" : "Nowy(wyczyść)");
    Started s;
    s.PlayLooping();
    s.dialogs.answers.push_back(Answer::kNo);  // the strips stored by Play are not saved
    if (open) {
      s.dialogs.files.push_back(kProject);
      s.presenter.Run(ids::kMenuOpenFile);
    } else {
      s.presenter.Run(ids::kMenuNewFile);
    }
    EXPECT_FALSE(s.presenter.Session().Busy());
    EXPECT_FALSE(s.scene_timer.running) << "the show goes on";
    // At least 90, since the new project may send frames after Stop's. ASSERT also keeps the
    // indexing below in range; it reaches index 86.
    ASSERT_GE(s.port.bytes.size(), 90u);
    for (int ch = 1; ch <= 18; ++ch) {
      // The channel is the second byte of each five-byte frame: channel 1 at index 1, channel 2 at
      // 6, channel 18 at 86.
      EXPECT_EQ(s.port.bytes[static_cast<std::size_t>((ch - 1) * 5 + 1)], ch) << "Stop's frames";
    }
    // Stop alone would leave these disabled. That they are enabled shows that the command went on
    // to set up the new list.
    EXPECT_TRUE(s.view.IsEnabled(ids::kDeleteScene));
    EXPECT_TRUE(s.view.IsEnabled(ids::kPlayButton));
    EXPECT_TRUE(s.presenter.ScenePanelEnabled());
  }
}

// The handlers are run directly, past the disabled controls, so each has to refuse on its own
// while the show plays.
TEST(BusyGate, NoListEditRunsWhileAShowPlays) {
  Started s;
  s.PlayLooping();
  const int scenes = s.presenter.Table().CountInUse();
  s.presenter.Run("DeleteSceneClick");
  s.dialogs.texts.push_back("nowa");
  s.presenter.Run("AddSceneClick");
  s.presenter.Run("SceneOrderControlDown");
  s.dialogs.texts.push_back("inna");
  s.presenter.Run("SceneListDoubleClicked");
  s.view.SetSelection(ids::kForAllScenes, 1);
  s.presenter.Run("ForAllScenesSelected");
  EXPECT_EQ(s.presenter.Table().CountInUse(), scenes);
  // Both queued names are still there, so neither Add nor the double click got as far as asking
  // for one.
  EXPECT_EQ(s.dialogs.texts.size(), 2u) << "no name was asked for";
  // The choice made above is taken back, so the control does not show a selection that was never
  // applied.
  EXPECT_EQ(s.view.Selection(ids::kForAllScenes), -1);
  EXPECT_FALSE(s.view.IsEnabled(ids::kForAllScenes));
  EXPECT_TRUE(s.port.bytes.empty());
}

// A show lets the port close and reopen under it, but an upload does not: the switch is refused,
// the port stays open and the box is ticked again.
TEST(BusyGate, TheSignalSwitchWorksDuringAShowAndIsPutBackDuringAnUpload) {
  Started s;
  s.PlayLooping();
  s.Signal(false);
  EXPECT_FALSE(s.port.IsOpen());
  s.Signal(true);
  EXPECT_TRUE(s.port.IsOpen());

  // Stop ends the show's hold on the port, so that the erase can take it as an upload.
  s.presenter.Run("StopButtonClick");
  s.presenter.Run(ids::kMenuEraseROM);  // the erase wait holds the port for five seconds
  ASSERT_EQ(s.presenter.Session().HeldBy(), PortSession::Holder::kUpload);
  s.Signal(false);
  EXPECT_TRUE(s.port.IsOpen());
  EXPECT_TRUE(s.view.IsChecked(ids::kSignalEnable));
}

// `chosen` is the item clicked and `in_force` the one that must remain.
struct RetickCase {
  const char* what;
  int chosen;
  int in_force;
  std::function<void(MainPresenter&)> handler;
};

class RefusedRadioItem : public ::testing::TestWithParam<RetickCase> {};

// The toolkit has already moved the tick when the handler refuses, so without a correction the
// menu would show a setting that is not in use. The port, rate and button source must also keep
// their starting values, and nothing may be sent.
TEST_P(RefusedRadioItem, GetsTheTickBackOnTheItemInForce) {
  const RetickCase& c = GetParam();
  Started s;
  s.PlayLooping();
  s.Radio(c.chosen, c.in_force, [&] { c.handler(s.presenter); });
  EXPECT_TRUE(s.view.MenuIsChecked(c.in_force));
  EXPECT_EQ(s.presenter.CurrentPort(), kFirst);
  EXPECT_EQ(s.presenter.BaudRate(), 9600);
  EXPECT_EQ(s.presenter.ButtonSource(), 0);
  EXPECT_TRUE(s.port.bytes.empty());
}

// One case for each radio group that a show locks. The handlers differ in how they are reached,
// two by name and one by menu id.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRadioItem,
    ::testing::Values(
        RetickCase{"Port", ids::PortMenuId(1), ids::PortMenuId(0),
                   [](MainPresenter& p) { p.Run("MenuOpenCOM1"); }},
        RetickCase{"Rate", ids::kMenuBaud38400, ids::kMenuBaud9600,
                   [](MainPresenter& p) { p.Run("MenuChangeBoudRate3"); }},
        RetickCase{"ButtonSource", ids::kMenuUserButtonROM, ids::kMenuUserButtonRAM,
                   [](MainPresenter& p) { p.Run(ids::kMenuUserButtonROM); }}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pelkor::presenter
