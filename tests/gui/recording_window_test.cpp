// Recording in the real window, with real key events through X: Ctrl+R, channel 1's upper key
// pressed five times over two seconds, Ctrl+R. The take's scenes hold channel 1's positions and
// last as long as the take.

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <cmath>

#include "presenter/ids.h"
#include "presenter/recording.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

class RecordingWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pty_.WaitForBytes(90);
  }
  void Press(int key, int modifiers = wxMOD_NONE, int pump_ms = 50) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Pump(pump_ms);
  }
};

TEST_F(RecordingWindowTest, CtrlRKeysAndCtrlRMakeScenesThatLastTheTake) {
  wxCommandEvent check(wxEVT_CHECKBOX, ids::CheckBoxId(1));
  Get<wxCheckBox>(ids::CheckBoxId(1))->SetValue(true);
  check.SetEventObject(frame_->Control(ids::CheckBoxId(1)));
  frame_->ProcessWindowEvent(check);
  Pump(50);
  FocusFrame();

  // The first press comes well after the take's first slot, so each press has a slot of its own.
  Press('r', wxMOD_CONTROL, 300);
  ASSERT_TRUE(frame_->Presenter().IsRecording());
  EXPECT_TRUE(frame_->GetMenuBar()->IsChecked(ids::kMenuRecord));
  EXPECT_TRUE(frame_->GetTitle().utf8_string().rfind(presenter::kRecordingTitleMark, 0) == 0)
      << frame_->GetTitle().utf8_string();
  EXPECT_EQ(frame_->Control(ids::kScenePanel)->GetLabel().utf8_string(),
            std::string(presenter::kRecordingTitleMark) + " – Pusta scena");
  for (int k = 0; k < 5; ++k) Press('1', wxMOD_NONE, 400);
  Press('r', wxMOD_CONTROL);
  ASSERT_FALSE(frame_->Presenter().IsRecording());
  EXPECT_FALSE(frame_->GetMenuBar()->IsChecked(ids::kMenuRecord));
  EXPECT_EQ(frame_->GetTitle().utf8_string().find(presenter::kRecordingTitleMark),
            std::string::npos);

  // "Pusta scena", then the take: its first scene holds the pose it began with, and each key
  // press that fell in a slot of its own adds one 10 higher.
  const scenes::SceneTable& table = frame_->Presenter().Table();
  auto* list = Get<wxListBox>(ids::kSceneList);
  ASSERT_EQ(static_cast<int>(list->GetCount()), table.LastScene + 1);
  ASSERT_EQ(table.LastScene, 6);
  int delays = 0;
  for (int k = 1; k <= 6; ++k) {
    EXPECT_EQ(table[k].Name, "Nagranie 1/" + std::to_string(k));
    EXPECT_EQ(list->GetString(static_cast<unsigned>(k)).utf8_string(), table[k].Name);
    EXPECT_EQ(table[k].Position[0], 500 + 10 * (k - 1)) << k;
    delays += table[k].Delay;
  }
  const auto& take = frame_->Presenter().LastTake();
  EXPECT_EQ(delays, take.end_slot);
  EXPECT_LE(std::fabs(delays * 0.1 - take.length_s), 0.05);
  EXPECT_GE(take.length_s, 2.0);
  EXPECT_EQ(list->GetSelection(), 6);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(1))->GetValue(), 550);
  EXPECT_EQ(frame_->GetMenuBar()->FindItem(ids::kMenuUndo)->GetItemLabelText().utf8_string(),
            "Cofnij: nagranie 1");
}

}  // namespace
}  // namespace pelkor::test
