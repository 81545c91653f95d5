// Undo and redo in the real window, with real key events through X: Ctrl+Z brings a deleted
// scene back, Ctrl+Shift+Z deletes it again, and on a fresh project Ctrl+Z changes nothing (nor
// steps channel 11, whose lower key Z is).

#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "dialog_script.h"
#include "presenter/ids.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

// Drives undo and redo through the real window and checks the list, slider, title flag and port
// after each move. Key presses and drags go through X, so they need the right focus or pointer
// position and time for the event loop to run; menu and list actions are handed to the window as
// events. The tests share the window, the pseudo-terminal and a temporary directory from the
// fixture.
class UndoWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // The start-up scene sends 90 bytes; waiting for them keeps them from arriving after a later
    // Clear() and passing for output of the key under test.
    pty_.WaitForBytes(90);
  }
  void Press(int key, int modifiers) {
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Pump(150);
  }
  void Menu(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(event);
    Pump(50);
  }
  wxListBox* List() const { return Get<wxListBox>(ids::kSceneList); }

  TempDir dir_{"pelkor-undo"};
};

TEST_F(UndoWindowTest, CtrlZBringsADeletedSceneBackAndCtrlShiftZDeletesItAgain) {
  const std::string path = dir_.File("three.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(
      path, MakeTable({{1, 10, {{1, 100, 5}}}, {2, 20, {{2, 200, 6}}}, {3, 30, {{3, 300, 7}}}}),
      {}));
  // The answer to the file dialog is queued before the menu command, because the dialog opens
  // while that command is being handled.
  DialogScript open(*frame_);
  open.File(presenter::FileDialog::kOpen, path);
  open.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(open.Done());
  List()->SetSelection(1);
  // SetSelection sends no event, so the selection is announced by hand; otherwise the presenter
  // would still have its earlier scene as the one to delete.
  wxCommandEvent select(wxEVT_LISTBOX, ids::kSceneList);
  select.SetEventObject(List());
  List()->ProcessWindowEvent(select);
  wxCommandEvent remove(wxEVT_BUTTON, ids::kDeleteScene);
  remove.SetEventObject(frame_->Control(ids::kDeleteScene));
  frame_->ProcessWindowEvent(remove);
  Pump(50);
  ASSERT_EQ(List()->GetCount(), 2u);
  EXPECT_EQ(frame_->GetMenuBar()->FindItem(ids::kMenuUndo)->GetItemLabelText().utf8_string(),
            "Cofnij: usunięcie sceny „Scena 1”");

  FocusFrame();
  Press('z', wxMOD_CONTROL);
  ASSERT_EQ(List()->GetCount(), 3u);
  EXPECT_EQ(List()->GetSelection(), 1);
  EXPECT_EQ(List()->GetString(1), "Scena 1");
  // Undoing the only edit since the file was opened leads back to the opened state, so the project
  // counts as unmodified again.
  EXPECT_FALSE(frame_->Presenter().Modified());

  FocusFrame();
  Press('z', wxMOD_CONTROL | wxMOD_SHIFT);
  EXPECT_EQ(List()->GetCount(), 2u);
  // With index 1 deleted again, the scene from index 2 moves up into its place.
  EXPECT_EQ(List()->GetString(1), "Scena 2");
  EXPECT_TRUE(frame_->Presenter().Modified());
}

TEST_F(UndoWindowTest, CtrlZOnAFreshProjectChangesNothing) {
  const auto fresh = frame_->Presenter().Table().Scenes;
  EXPECT_FALSE(frame_->GetMenuBar()->IsEnabled(ids::kMenuUndo));
  FocusFrame();
  pty_.Clear();
  Press('z', wxMOD_CONTROL);
  EXPECT_EQ(frame_->Presenter().Table().Scenes, fresh);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(11))->GetValue(), 500);
  EXPECT_EQ(List()->GetCount(), 1u);
  EXPECT_TRUE(pty_.Bytes().empty());
  EXPECT_FALSE(frame_->Presenter().Modified());
}

TEST_F(UndoWindowTest, ARealDragIsOneStepFromPressToRelease) {
  const auto steps = [this] { return frame_->Presenter().State().Project.Steps().StepCount(); };
  wxCommandEvent check(wxEVT_CHECKBOX, ids::CheckBoxId(1));
  Get<wxCheckBox>(ids::CheckBoxId(1))->SetValue(true);
  check.SetEventObject(frame_->Control(ids::CheckBoxId(1)));
  frame_->ProcessWindowEvent(check);
  // Ticking the channel is step 1, so the two drags below must bring the count to 2 and 3.
  ASSERT_EQ(steps(), 1u);

  wxWindow* slider = frame_->Control(ids::PositionSliderId(1));
  const wxSize size = slider->GetClientSize();
  const auto drag = [&](int from_y, int to_y) {
    wxUIActionSimulator sim;
    sim.MouseMove(slider->ClientToScreen(wxPoint(size.x / 2, from_y)));
    Pump(30);
    sim.MouseDown();
    Pump(30);
    // The distance must be even, or y would step past to_y and the loop would not end. The drags
    // cover 40 and 60 pixels: 20 and 30 moves, the last one 2 pixels short of to_y.
    for (int y = from_y; y != to_y; y += to_y > from_y ? 2 : -2) {
      sim.MouseMove(slider->ClientToScreen(wxPoint(size.x / 2, y)));
      Pump(10);
    }
    sim.MouseUp();
    Pump(100);
  };
  const int start = Get<wxSlider>(ids::PositionSliderId(1))->GetValue();
  drag(size.y / 2, size.y / 2 + 40);
  const int moved = Get<wxSlider>(ids::PositionSliderId(1))->GetValue();
  ASSERT_NE(moved, start);
  EXPECT_EQ(steps(), 2u);
  drag(size.y / 2 + 40, size.y / 2 - 20);
  EXPECT_EQ(steps(), 3u);

  // Each undo takes back a whole drag, the latest first: to moved, then to start.
  Menu(ids::kMenuUndo);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(1))->GetValue(), moved);
  Menu(ids::kMenuUndo);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(1))->GetValue(), start);
}

}  // namespace
}  // namespace pelkor::test
