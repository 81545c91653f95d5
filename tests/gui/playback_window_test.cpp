// Playback on the real window, with a pseudo-terminal as the port: Play holds the scene and the
// passes go out at their times; Stop switches the channels off and leaves only the list.

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "link/protocol.h"
#include "presenter/ids.h"
#include "ui/spin_field.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using Ms = std::chrono::milliseconds;
constexpr std::size_t kSceneBytes = 18 * 5;

class PlaybackWindowTest : public WindowTest {
 protected:
  // Clicks the middle of the control; the moment just before the button went down.
  PtyPair::Clock::time_point Click(int id) {
    wxWindow* control = frame_->Control(id);
    const wxSize size = control->GetClientSize();
    wxUIActionSimulator sim;
    sim.MouseMove(control->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    Pump(30);
    const auto at = PtyPair::Clock::now();
    sim.MouseClick();
    return at;
  }
  bool Enabled(int id) { return frame_->Control(id)->IsThisEnabled(); }
  // Lets the window run until `count` bytes have arrived or `limit` has passed.
  std::size_t PumpUntilBytes(std::size_t count, Ms limit) {
    const auto end = PtyPair::Clock::now() + limit;
    while (pty_.Bytes().size() < count && PtyPair::Clock::now() < end) Pump(5);
    return pty_.Bytes().size();
  }
};

TEST_F(PlaybackWindowTest, PlaySendsEachPassAtItsTimeAndGivesThePanelsBackAtTheEnd) {
  // The start-up scene, held 0.3 s, three passes: Play stores the scene fields into the scene.
  Get<ui::SpinField>(ids::kSceneDelay)->SetValue(3);
  Get<ui::SpinField>(ids::kRepeatCount)->SetValue(3);
  Pump(50);
  pty_.Clear();

  const auto before_play = Click(ids::kPlayButton);
  Pump(100);
  ASSERT_FALSE(Enabled(ids::kAddScene)) << "Play did not start the show";
  EXPECT_FALSE(Enabled(ids::kSourceChoice));
  EXPECT_TRUE(Enabled(ids::kStopButton));

  // Passes 2 and 3 each show the scene again; the end comes one hold after the last.
  ASSERT_EQ(PumpUntilBytes(2 * kSceneBytes, Ms(5000)), 2 * kSceneBytes);
  Pump(600);
  EXPECT_TRUE(Enabled(ids::kAddScene));
  EXPECT_TRUE(Enabled(ids::kSourceChoice));
  EXPECT_EQ(Get<ui::SpinField>(ids::kRepeatCount)->GetValue(), 1);
  EXPECT_EQ(Get<wxListBox>(ids::kSceneList)->GetSelection(), 0);

  const std::vector<PtyPair::Arrival> arrivals = pty_.Arrivals();
  ASSERT_EQ(arrivals.size(), 2 * kSceneBytes);
  const auto first = arrivals.front().time - before_play;
  const auto second = arrivals[kSceneBytes].time - before_play;
  // Never early: each pass is due a whole hold after the one before.
  EXPECT_GE(first, Ms(300));
  EXPECT_GE(second, Ms(600));
  std::printf("passes arrived %.1f ms and %.1f ms after the click (due 300 and 600 after Play)\n",
              std::chrono::duration<double, std::milli>(first).count(),
              std::chrono::duration<double, std::milli>(second).count());
}

TEST_F(PlaybackWindowTest, StopSwitchesTheChannelsOffAndLeavesOnlyTheList) {
  Click(ids::kPlayButton);
  Pump(100);
  ASSERT_FALSE(Enabled(ids::kAddScene)) << "Play did not start the show";
  pty_.Clear();

  Click(ids::kStopButton);
  Pump(100);
  link::ByteRecorder expected;
  link::StopAll(expected, 0);
  PumpUntilBytes(kSceneBytes, Ms(2000));
  EXPECT_EQ(pty_.Bytes(), expected.bytes);
  EXPECT_EQ(Get<wxListBox>(ids::kSceneList)->GetSelection(), wxNOT_FOUND);
  EXPECT_TRUE(Enabled(ids::kSceneList));
  for (int id : std::vector<int>{ids::kAddScene, ids::kDeleteScene, ids::kOnOffAll,
                                 ids::kPlayButton, ids::kStopButton, ids::kSourceChoice,
                                 ids::kSceneDelay, ids::PositionSliderId(1)}) {
    EXPECT_FALSE(Enabled(id)) << id;
  }
  // The show is over: nothing more arrives.
  Pump(1200);
  EXPECT_EQ(pty_.Bytes().size(), kSceneBytes);
}

}  // namespace
}  // namespace pelkor::test

namespace pelkor::test {
namespace {

TEST_F(PlaybackWindowTest, TheExecutionAddressStopsShortOfTheSyncByte) {
  pty_.WaitForBytes(kSceneBytes);
  // "Pamięć RAM" chosen, as a user would, and 255 typed into the address.
  auto* source = Get<wxChoice>(ids::kSourceChoice);
  source->SetSelection(1);
  wxCommandEvent chosen(wxEVT_CHOICE, ids::kSourceChoice);
  chosen.SetEventObject(source);
  source->HandleWindowEvent(chosen);
  Pump(50);
  ASSERT_TRUE(Enabled(ids::kExecAddress));
  wxTextCtrl* field = Get<ui::SpinField>(ids::kExecAddress)->Field();
  Click(ids::kExecAddress);
  Pump(80);
  field->SelectAll();
  wxUIActionSimulator sim;
  for (char ch : std::string("255")) sim.Char(ch);
  sim.Char(WXK_RETURN);
  Pump(150);
  EXPECT_EQ(Get<ui::SpinField>(ids::kExecAddress)->GetValue(), 254);

  pty_.Clear();
  Click(ids::kPlayButton);
  ASSERT_EQ(PumpUntilBytes(6, Ms(2000)), 6u);
  const std::vector<std::uint8_t> expected = {0xff, 0xc8, 0xfe, 0x01, 0x00, 0x01};
  EXPECT_EQ(pty_.Bytes(), expected);
}

}  // namespace
}  // namespace pelkor::test
