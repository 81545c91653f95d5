// Start-up, the port menu and closing, on a FakeView with a recording port (and once with the real
// termios port on a pseudo-terminal).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fake_port.h"
#include "fake_view.h"
#include "rig.h"
#include "link/serial_port.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "pty_pair.h"

namespace pelkor::presenter {
namespace {

using test::FakeView;
using test::RecordingPort;
using Bytes = std::vector<std::uint8_t>;

// The returned enumerator owns copies of its arguments, so it may run after the caller's vector is
// gone. It lists at most kMaxKept names, in the order given.
link::PortEnumerator PortsNamed(std::vector<std::string> names, int count = -1) {
  return [names, count] {
    link::PortList list;
    for (std::size_t k = 0; k < names.size() && k < link::PortList::kMaxKept; ++k) {
      list.names.push_back(names[k]);
    }
    // The count ignores the cap on kept names, so a list can report more ports than it names; a
    // negative `count` stands for the size of `names`.
    list.count = count < 0 ? static_cast<int>(names.size()) : count;
    return list;
  };
}

// Channels 1..18, each off: position 0 at speed 20, not inverted, to address 0.
Bytes EighteenOffFramesToAddressZero() {
  // A frame is ff, channel, position >> 2, the position's low two bits above the speed, address.
  // Position 0 at speed 20 gives 00 14, so channel 1 is ff 01 00 14 00, and 18 frames make 90
  // bytes.
  Bytes b;
  for (int ch = 1; ch <= 18; ++ch) {
    for (int x : {0xFF, ch, 0x00, 0x14, 0x00}) b.push_back(static_cast<std::uint8_t>(x));
  }
  return b;
}

// A rig whose presenter has already started when the constructor returns, so tests see the state
// and the traffic that Start() left. The other members refer into `rig`, which is therefore
// declared first.
struct Started {
  // The same names go in twice: as a set for the rig's port, and as the enumerated list, which
  // keeps the order found. COM3, COM1, COM7 thus still reaches the menu with COM3 first.
  explicit Started(std::vector<std::string> ports, int count = -1)
      : rig(std::set<std::string>(ports.begin(), ports.end()), PortsNamed(ports, count)) {
    presenter->Start();
  }
  test::Rig rig;
  FakeView& view = rig.view;
  RecordingPort& port = rig.port;
  MainPresenter* presenter = &rig.presenter;
};

TEST(StartUp, FirstShownStateOfEveryControl) {
  Started s({"/dev/ttyUSB0"});
  const FakeView& v = s.view;
  for (int ch = 1; ch <= 18; ++ch) {
    SCOPED_TRACE("channel " + std::to_string(ch));
    EXPECT_FALSE(v.IsChecked(ids::CheckBoxId(ch)));
    // The slider stands at 500 although the frame sent for the unchecked channel carries position
    // 0: the strip shows where the channel would go once checked.
    EXPECT_EQ(v.Value(ids::PositionSliderId(ch)), 500);
    EXPECT_EQ(v.Text(ids::PositionEditId(ch)), "500");
    EXPECT_EQ(v.Value(ids::SpeedSliderId(ch)), 20);
    EXPECT_EQ(v.Text(ids::SpeedEditId(ch)), "20");
    for (int id : {ids::CheckBoxId(ch), ids::PositionSliderId(ch), ids::PositionEditId(ch),
                   ids::SpeedSliderId(ch), ids::SpeedEditId(ch)}) {
      EXPECT_TRUE(v.IsEnabled(id)) << id;
    }
    EXPECT_FALSE(v.IsEnabled(ids::UpperKeyLabelId(ch)));
    EXPECT_FALSE(v.IsEnabled(ids::LowerKeyLabelId(ch)));
  }
  EXPECT_EQ(v.Value(ids::kGlobalSpeed), 20);
  EXPECT_EQ(v.Value(ids::kSceneAddress), 0);
  EXPECT_EQ(v.Value(ids::kSceneDelay), 10);
  // -1 means that no entry is selected.
  EXPECT_EQ(v.Selection(ids::kForAllScenes), -1);
  EXPECT_EQ(v.Text(ids::kScenePanel), "Pusta scena");
  EXPECT_EQ(v.list, std::vector<std::string>{"Pusta scena"});
  EXPECT_EQ(v.Selection(ids::kSceneList), 0);
  EXPECT_TRUE(v.IsChecked(ids::kSignalEnable));
  EXPECT_EQ(v.Selection(ids::kSourceChoice), kSourceSceneList);
  EXPECT_EQ(v.Value(ids::kRepeatCount), 1);
  EXPECT_EQ(v.Value(ids::kExecAddress), 0);
  for (int id : {ids::kAddScene, ids::kDeleteScene, ids::kSceneOrderControl, ids::kSceneList,
                 ids::kSignalEnable, ids::kOnOffAll, ids::kSourceChoice, ids::kRepeatCount,
                 ids::kLoopEnableButton, ids::kPlayButton, ids::kPauseButton, ids::kStopButton,
                 ids::kForAllScenes, ids::kGlobalSpeed, ids::kSceneAddress, ids::kSceneDelay}) {
    EXPECT_TRUE(v.IsEnabled(id)) << id;
  }
  EXPECT_FALSE(v.IsEnabled(ids::kExecAddress));
  EXPECT_FALSE(v.IsEnabled(ids::kWxStaticText58));
  EXPECT_FALSE(v.lamp_lit);
  EXPECT_TRUE(v.MenuIsChecked(ids::kMenuBaud9600));
  EXPECT_TRUE(v.MenuIsChecked(ids::kMenuUserButtonRAM));
  EXPECT_TRUE(v.MenuIsChecked(ids::PortMenuId(0)));
  EXPECT_EQ(v.title, "Pelkor — /dev/ttyUSB0");
  EXPECT_GE(v.focus_calls, 1);

  const MainPresenter& p = *s.presenter;
  EXPECT_EQ(p.ProjectPath(), "");
  EXPECT_EQ(p.ProjectName(), "");
  EXPECT_EQ(p.BaudRate(), 9600);
  EXPECT_EQ(p.ButtonRepeatCount(), 0);
  EXPECT_EQ(p.ButtonSource(), 0);
  EXPECT_FALSE(p.Modified());
  EXPECT_FALSE(p.LoopEnabled());
  EXPECT_TRUE(p.ScenePanelEnabled());
  EXPECT_EQ(p.Options(), channels::ChannelOptions{});
  EXPECT_EQ(p.Table().CurrentScene, 0);
  EXPECT_EQ(p.Table().LastScene, 0);
  // The expected scene is a default one with a name and a delay. Delay counts tenths of a second,
  // so 10 is one second.
  scenes::Scene first;
  first.Name = "Pusta scena";
  first.Delay = 10;
  EXPECT_EQ(p.Table()[0], first);
  EXPECT_EQ(p.Table().CountInUse(), 1);
  // ASSERT stops at the first wrong slot instead of reporting a failure for every remaining one.
  for (int k = 1; k < scenes::kSceneCapacity; ++k) ASSERT_EQ(p.Table()[k], scenes::Scene{}) << k;
}

// The comparison is with the whole recording, so an extra, missing or reordered frame fails as
// well.
TEST(StartUp, SendsChannelsOneToEighteenOffToAddressZero) {
  Started s({"/dev/ttyS0"});
  EXPECT_EQ(s.port.bytes, EighteenOffFramesToAddressZero());
}

struct PortCase {
  const char* what;
  std::vector<std::string> found;
  // Ports found, which may exceed the number of menu items.
  int count;
  std::vector<std::string> menu;  // port items left, in order
  // The name passed to Open, recorded even when opening fails.
  std::string opened;
  bool open_after;
};

class PortStartUp : public ::testing::TestWithParam<PortCase> {};

// The found list, the menu and the port are checked against one another: menu item k and
// ComPorts()[k] carry the same name, and item 0 is the one opened.
TEST_P(PortStartUp, RelabelsOrRemovesItemsMarksTheFirstAndOpensItAt9600) {
  const PortCase& c = GetParam();
  Started s(c.found, c.count);
  EXPECT_EQ(s.view.PortMenuLabels(), c.menu);
  EXPECT_TRUE(s.view.MenuIsChecked(ids::PortMenuId(0)));
  EXPECT_EQ(s.presenter->ComPortCount(), c.count);
  EXPECT_EQ(s.presenter->CurrentPort(), c.opened);
  EXPECT_EQ(s.presenter->BaudRate(), 9600);
  // Exactly one attempt is expected, also when no port was found and the attempt fails.
  EXPECT_EQ(s.port.opens, (std::vector<RecordingPort::Open>{{c.opened, 9600}}));
  EXPECT_EQ(s.port.IsOpen(), c.open_after);
  // Slots past the last menu item hold empty strings. With three ports, slots 0 to 2 are named and
  // the rest are blank.
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    EXPECT_EQ(s.presenter->ComPorts()[static_cast<std::size_t>(k)],
              k < static_cast<int>(c.menu.size()) ? c.menu[static_cast<std::size_t>(k)] : "");
  }
}

std::vector<std::string> Names(int n) {
  std::vector<std::string> v;
  for (int i = 0; i < n; ++i) v.push_back("/dev/ttyUSB" + std::to_string(i));
  return v;
}

// "three" is unsorted to show that the order found is kept. "none" leaves one item whose label
// doubles as the name tried. "twelve" leaves ten items while the port count still says 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, PortStartUp,
    ::testing::Values(
        PortCase{"three", {"COM3", "COM1", "COM7"}, 3, {"COM3", "COM1", "COM7"}, "COM3", true},
        PortCase{"none", {}, 0, {"Brak Portu COM"}, "Brak Portu COM", false},
        PortCase{"twelve", Names(12), 12, Names(10), "/dev/ttyUSB0", true}),
    [](const auto& info) { return std::string(info.param.what); });

// The failed open must not keep the first scene from being built and listed.
TEST(StartUp, WithNoPortTheSceneIsShownAndNothingIsSent) {
  Started s({});
  EXPECT_FALSE(s.port.IsOpen());
  EXPECT_TRUE(s.port.bytes.empty());
  EXPECT_EQ(s.view.list, std::vector<std::string>{"Pusta scena"});
}

TEST(PortMenu, ChoosingAPortClosesSwitchesAndOpensAtTheRateInUse) {
  Started s({"/dev/ttyS0", "/dev/ttyS1"});
  // Start-up has already sent its 90 bytes; unless they are dropped here, the check below that
  // choosing a port sends nothing would fail.
  s.port.Forget();
  s.presenter->Run("MenuOpenCOM1");
  EXPECT_EQ(s.port.closes, 1);
  EXPECT_EQ(s.presenter->CurrentPort(), "/dev/ttyS1");
  EXPECT_EQ(s.port.opens.back(), (RecordingPort::Open{"/dev/ttyS1", s.presenter->BaudRate()}));
  EXPECT_TRUE(s.port.IsOpen());
  EXPECT_TRUE(s.port.bytes.empty()) << "choosing a port sends nothing";
}

// The placeholder item goes the same way as a real port: its label is handed to Open, which fails,
// and the presenter stays without a port.
TEST(PortMenu, TheNoPortItemTriesItsNameAndLeavesNoPortOpen) {
  Started s({});
  s.presenter->Run("MenuOpenCOM0");
  EXPECT_EQ(s.port.opens.back(), (RecordingPort::Open{"Brak Portu COM", 9600}));
  EXPECT_FALSE(s.port.IsOpen());
}

TEST(Close, ClosesThePortAndLetsTheWindowGo) {
  Started s({"/dev/ttyS0"});
  ASSERT_TRUE(s.port.IsOpen());
  // True lets the window close; the port must already be closed by then.
  EXPECT_TRUE(s.presenter->OnClose());
  EXPECT_FALSE(s.port.IsOpen());
  EXPECT_EQ(s.port.closes, 1);
}

// The same start-up frames as on the recording port, but written by the real serial port and read
// back from the other end of a pseudo-terminal.
TEST(StartUp, NinetyBytesArriveOnARealSerialLine) {
  pelkor::test::PtyPair pty;
  link::SerialPort port;
  FakeView view;
  test::ScriptedDialogs dialogs;
  test::ManualTimer scene_timer, work_timer, sound_timer, close_timer;
  pelkor::test::VirtualClock clock;
  // Declared after the objects it is given, so it is destroyed before them.
  MainPresenter presenter(
      Services{view, dialogs, port, scene_timer, work_timer, sound_timer, close_timer, clock},
      PortsNamed({pty.SlaveName()}));
  presenter.Start();
  ASSERT_TRUE(port.IsOpen()) << port.LastError();
  // Output is drained before the other end is read, so a write problem shows here and not as a
  // short read below.
  ASSERT_TRUE(port.Drain());
  // 18 channels of 5 bytes each.
  EXPECT_EQ(pty.WaitForBytes(90), EighteenOffFramesToAddressZero());
  EXPECT_TRUE(presenter.OnClose());
  EXPECT_FALSE(port.IsOpen());
}

}  // namespace
}  // namespace pelkor::presenter

namespace pelkor::presenter {
namespace {

TEST(PortStartUp, EachPortItemCarriesWhatItsAdapterSaysAsItsHelp) {
  test::Rig rig({"/dev/ttyUSB0"}, [] {
    link::PortList list;
    list.names = {"/dev/ttyUSB0", "/dev/ttyUSB1"};
    // Descriptions match names by index; an empty one keeps its place so that later entries stay
    // aligned.
    list.descriptions = {"FT232R USB UART (FTDI, USB 0403:6001, S/N A50285BI)", ""};
    list.count = 2;
    return list;
  });
  rig.presenter.Start();
  EXPECT_EQ(rig.view.Menu(ids::PortMenuId(0)).help,
            "FT232R USB UART (FTDI, USB 0403:6001, S/N A50285BI)");
  EXPECT_EQ(rig.view.Menu(ids::PortMenuId(1)).help, "") << "an adapter that says nothing";
}

}  // namespace
}  // namespace pelkor::presenter
