// The gentle start and stop on the real window, with a pseudo-terminal as the port: a rest pose
// remembered, safe start turned on, Play and then Stop. The line shows the capped first scene,
// then the show, then the capped rest pose.

#include <wx/checkbox.h>
#include <wx/menu.h>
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
using Bytes = std::vector<std::uint8_t>;
constexpr std::size_t kSceneBytes = 18 * 5;

class SafeStartWindowTest : public WindowTest {
 protected:
  void Menu(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(event);
    Pump(50);
  }
  void Button(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame_->Control(id));
    frame_->Control(id)->HandleWindowEvent(event);
    Pump(20);
  }
  // Channel 1 switched on at 500, speed 20, as a click on its box does: the start-up scene
  // stores it.
  void CheckChannelOne() {
    auto* box = Get<wxCheckBox>(ids::CheckBoxId(1));
    box->SetValue(true);
    wxCommandEvent ticked(wxEVT_CHECKBOX, ids::CheckBoxId(1));
    ticked.SetEventObject(box);
    ticked.SetInt(1);
    box->HandleWindowEvent(ticked);
    Pump(50);
  }
  std::size_t PumpUntilBytes(std::size_t count, Ms limit) {
    const auto end = PtyPair::Clock::now() + limit;
    while (pty_.Bytes().size() < count && PtyPair::Clock::now() < end) Pump(5);
    return pty_.Bytes().size();
  }
  // Channel 1 alone at 500, speed `speed`, at address 0: the frames a scene shows.
  static Bytes SceneFrames(int speed) {
    link::ByteRecorder out;
    link::MoveAddressCommend(out, 0, 1, 500, speed, false);
    for (int ch = 2; ch <= 18; ++ch) link::MoveAddressCommend(out, 0, ch, 0, 20, false);
    return out.bytes;
  }
};

TEST_F(SafeStartWindowTest, PlayStartsCappedAndStopParksAtTheRestPose) {
  pty_.WaitForBytes(kSceneBytes);
  // That is the rest pose.
  CheckChannelOne();
  Menu(ids::kMenuRestRemember);
  wxMenuBar* bar = frame_->GetMenuBar();
  EXPECT_TRUE(bar->IsEnabled(ids::kMenuGoToRest));
  EXPECT_FALSE(bar->IsChecked(ids::kMenuSafeStart));
  Menu(ids::kMenuSafeStart);
  EXPECT_TRUE(bar->IsChecked(ids::kMenuSafeStart));
  // Speed 10: 999 units at 10 x 100 units/s is a 999 ms wait.
  Menu(ids::SafeSpeedMenuId(10));
  EXPECT_TRUE(bar->IsChecked(ids::SafeSpeedMenuId(10)));
  EXPECT_TRUE(frame_->Presenter().Modified());
  Get<ui::SpinField>(ids::kSceneDelay)->SetValue(3);
  Pump(50);
  pty_.Clear();

  const auto before_play = PtyPair::Clock::now();
  Button(ids::kPlayButton);
  ASSERT_EQ(PumpUntilBytes(2 * kSceneBytes, Ms(5000)), 2 * kSceneBytes);
  // The show of one scene held 0.3 s ends; Stop then parks.
  Pump(500);
  Button(ids::kStopButton);
  link::ByteRecorder rest;
  link::MoveAddressCommend(rest, 0, 1, 500, 10, false);
  ASSERT_EQ(PumpUntilBytes(2 * kSceneBytes + rest.bytes.size(), Ms(2000)),
            2 * kSceneBytes + rest.bytes.size());

  Bytes expected = SceneFrames(10);
  const Bytes show = SceneFrames(20);
  expected.insert(expected.end(), show.begin(), show.end());
  expected.insert(expected.end(), rest.bytes.begin(), rest.bytes.end());
  EXPECT_EQ(pty_.Bytes(), expected);
  const std::vector<PtyPair::Arrival> arrivals = pty_.Arrivals();
  const auto show_at = arrivals[kSceneBytes].time - before_play;
  // Never early: the show waits for the model's 999 ms.
  EXPECT_GE(show_at, Ms(999));
  std::printf("the show began %.1f ms after Play (the capped move takes 999 ms)\n",
              std::chrono::duration<double, std::milli>(show_at).count());
}

TEST_F(SafeStartWindowTest, SafeStartUndoneWithCtrlZLeavesPlayUncapped) {
  pty_.WaitForBytes(kSceneBytes);
  CheckChannelOne();
  Menu(ids::kMenuRestRemember);
  Menu(ids::kMenuSafeStart);
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_TRUE(bar->IsChecked(ids::kMenuSafeStart));
  EXPECT_EQ(bar->FindItem(ids::kMenuUndo)->GetItemLabelText().utf8_string(),
            "Cofnij: łagodny start");

  // Ctrl+Z on the keyboard, as the user presses it, with the pointer over the window.
  FocusFrame();
  wxUIActionSimulator sim;
  sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
  Pump(20);
  sim.Char('z', wxMOD_CONTROL);
  Pump(150);
  EXPECT_FALSE(bar->IsChecked(ids::kMenuSafeStart));
  EXPECT_FALSE(frame_->Presenter().Settings().safe_start.enabled);
  // The rest pose stays: only the last step was undone.
  EXPECT_FALSE(frame_->Presenter().Settings().rest_pose.empty());
  Get<ui::SpinField>(ids::kSceneDelay)->SetValue(3);
  Pump(50);
  pty_.Clear();

  // Without safe start, Play sends no capped lead-in (the scene went out when it was shown) and
  // Stop switches the channels off instead of parking.
  Button(ids::kPlayButton);
  EXPECT_TRUE(frame_->Presenter().ListPlaying());
  Pump(800);
  Button(ids::kStopButton);
  ASSERT_EQ(PumpUntilBytes(kSceneBytes, Ms(2000)), kSceneBytes);
  link::ByteRecorder off;
  for (int ch = 1; ch <= 18; ++ch) link::MoveAddressCommend(off, 0, ch, 0, 20, false);
  EXPECT_EQ(pty_.Bytes(), off.bytes);
}

}  // namespace
}  // namespace pelkor::test
