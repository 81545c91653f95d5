// The channel keys act only while the window itself has the keyboard: keys that open, move
// through or close a menu, a list's pop-up or a dialog reach no strip. Real key events through X.

#include <gtk/gtk.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include "dialog_script.h"
#include "hex.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/window_table.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

class KeyFocusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pty_.WaitForBytes(90);
    frame_->SetFocus();
    Pump(50);
  }

  // With no window manager, X gives keys to the window under the pointer: keep it on the frame.
  void PointAtFrame() {
    wxUIActionSimulator sim;
    sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
    Pump(20);
  }
  void Press(int key) {
    wxUIActionSimulator sim;
    sim.Char(key);
    Pump(120);
  }
  void Menu(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(event);
    Pump(50);
  }
  static bool SomethingHoldsTheKeyboard() { return gtk_grab_get_current() != nullptr; }
  // Escape until the menu or pop-up is gone (a submenu may take more than one), and not once more:
  // a key pressed in the window afterwards would count as the window's.
  void CloseWithEscape() {
    for (int k = 0; k < 3 && SomethingHoldsTheKeyboard(); ++k) Press(WXK_ESCAPE);
    Pump(100);
    ASSERT_FALSE(SomethingHoldsTheKeyboard());
  }

  TempDir dir_{"pelkor-keys"};
};

TEST_F(KeyFocusTest, KeysInAnOpenMenuSendNothingAndChangeNothing) {
  // Channel 1 checked, so a key that reached it would send its move.
  wxUIActionSimulator sim;
  wxWindow* box = frame_->Control(ids::CheckBoxId(1));
  sim.MouseMove(box->ClientToScreen(wxPoint(7, 7)));
  Pump(30);
  sim.MouseClick();
  Pump(120);
  frame_->SetFocus();
  Pump(50);
  PointAtFrame();
  pty_.WaitForBytes(5);
  pty_.Clear();

  Press(WXK_F10);  // the menu bar opens on "Plik" ...
  Press(WXK_RIGHT);  // ... and moves on past "Edycja" ...
  Press(WXK_RIGHT);  // ... to "Programowanie"
  ASSERT_TRUE(SomethingHoldsTheKeyboard());
  for (int key : {int{'1'}, int{'1'}, int{'1'}, int{WXK_DOWN}}) Press(key);
  CloseWithEscape();
  EXPECT_TRUE(pty_.Bytes().empty()) << pty_.Bytes().size() << " bytes";
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(1))->GetValue(), 500);

  // Back in the window, the same key acts.
  Press('1');
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(1))->GetValue(), 510);
}

TEST_F(KeyFocusTest, MovingThroughAndClosingAMenuLeavesTheProjectUnmodified) {
  ASSERT_FALSE(frame_->Presenter().Modified());
  PointAtFrame();
  Press(WXK_F10);
  Press(WXK_DOWN);
  ASSERT_TRUE(SomethingHoldsTheKeyboard());
  CloseWithEscape();
  EXPECT_FALSE(frame_->Presenter().Modified());
}

TEST_F(KeyFocusTest, EscapeInTheForAllScenesListLeavesTheProjectUnmodified) {
  wxUIActionSimulator sim;
  wxWindow* choice = frame_->Control(ids::kForAllScenes);
  sim.MouseMove(choice->ClientToScreen(wxPoint(100, 11)));
  Pump(30);
  sim.MouseClick();
  Pump(300);
  ASSERT_TRUE(SomethingHoldsTheKeyboard());
  CloseWithEscape();
  EXPECT_EQ(Get<wxChoice>(ids::kForAllScenes)->GetSelection(), wxNOT_FOUND);
  EXPECT_FALSE(frame_->Presenter().Modified());
}

TEST_F(KeyFocusTest, AFileDialogConfirmedWithEnterLeavesTheProjectUnmodified) {
  const std::string path = dir_.File("keys.srv");
  DialogScript save(*frame_);
  save.FileByEnter(presenter::FileDialog::kSave, path);
  save.Begin();
  Menu(ids::kMenuSaveFileAs);
  ASSERT_TRUE(save.Done());
  Pump(200);
  EXPECT_FALSE(frame_->Presenter().Modified());

  DialogScript open(*frame_);
  open.FileByEnter(presenter::FileDialog::kOpen, path);
  open.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(open.Done());
  Pump(200);
  EXPECT_EQ(frame_->Presenter().ProjectPath(), path);
  EXPECT_FALSE(frame_->Presenter().Modified());
}

}  // namespace
}  // namespace pelkor::test

namespace pelkor::test {
namespace {

// The row whose control holds the focus (a compound field's inner part counts as the field).
int FocusedRow(ui::PelkorFrm& frame) {
  for (wxWindow* w = wxWindow::FindFocus(); w != nullptr && w != &frame; w = w->GetParent()) {
    for (const presenter::ControlRow& row : presenter::ControlTable()) {
      if (frame.Control(row.id) == w) return row.id;
    }
  }
  return -1;
}

TEST_F(KeyFocusTest, TabWalksTheStripsLeftToRightThenTheSceneTheListAndPlayback) {
  PointAtFrame();
  std::vector<int> expected;
  for (const int id : presenter::TabOrder()) {
    wxWindow* control = frame_->Control(id);
    if (control->IsShown() && control->IsEnabled()) expected.push_back(id);
  }
  std::vector<int> reached;
  for (std::size_t k = 0; k < expected.size() + 8 && reached.size() < expected.size(); ++k) {
    Press(WXK_TAB);
    const int id = FocusedRow(*frame_);
    if (id != -1 && (reached.empty() || reached.back() != id)) reached.push_back(id);
  }
  EXPECT_EQ(reached, expected);
}

// A click on a scene in the list selects it, and the channel keys act on it at once: the list
// takes the keyboard as part of the click and must give it back.
TEST_F(KeyFocusTest, AfterAClickInTheSceneListTheChannelKeysAct) {
  auto click = [this](wxWindow* window, wxPoint where) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(where));
    Pump(30);
    sim.MouseClick();
    Pump(200);
  };
  click(frame_->Control(ids::CheckBoxId(1)), wxPoint(7, 7));  // channel 1 on, in scene 0
  DialogScript script(*frame_);
  script.Text(presenter::TextDialog::kNewScene, "Druga").Begin();
  wxWindow* add = frame_->Control(ids::kAddScene);
  click(add, wxPoint(add->GetClientSize().x / 2, add->GetClientSize().y / 2));
  ASSERT_TRUE(script.Done());
  auto* list = Get<wxListBox>(ids::kSceneList);
  ASSERT_EQ(list->GetCount(), 2u);
  ASSERT_EQ(list->GetSelection(), 1);

  // A click that changes the selection, one on the scene already selected, and another change:
  // after each the key 1 steps channel 1 and its frame goes out.
  auto on_item = [list](int item) {
    for (int y = 1; y < list->GetClientSize().y; ++y) {
      if (list->HitTest(wxPoint(30, y)) == item) return wxPoint(30, y + 4);
    }
    return wxPoint(-1, -1);
  };
  auto key_one_acts = [this](const char* after) {
    pty_.Clear();
    auto* slider = Get<wxSlider>(ids::PositionSliderId(1));
    const int before = slider->GetValue();
    Press('1');
    EXPECT_EQ(slider->GetValue(), before + 10) << after;
    link::ByteRecorder expected;
    link::MoveAddressCommend(expected, 0, 1, before + 10, 20, false);
    EXPECT_EQ(ToHex(pty_.WaitForBytes(5, std::chrono::seconds(1))), ToHex(expected.bytes))
        << after;
  };
  for (const int item : {0, 0, 1}) {
    ASSERT_NE(on_item(item).y, -1);
    click(list, on_item(item));
    ASSERT_EQ(list->GetSelection(), item);
    key_one_acts(item == 0 ? "a click on scene 0" : "a click on scene 1");
  }

  // A double click renames the scene; the keys act once the dialog is gone.
  DialogScript rename(*frame_);
  rename.Text(presenter::TextDialog::kRename, "Trzecia").Begin();
  wxUIActionSimulator sim;
  sim.MouseMove(list->ClientToScreen(on_item(1)));
  Pump(30);
  sim.MouseDblClick();
  Pump(300);
  ASSERT_TRUE(rename.Done());
  ASSERT_EQ(list->GetString(1), "Trzecia");
  key_one_acts("a double click that renamed scene 1");
}

TEST_F(KeyFocusTest, EscapeInAFieldGivesTheKeysBackToTheWindow) {
  PointAtFrame();
  auto* slider = dynamic_cast<wxSlider*>(frame_->Control(ids::PositionSliderId(1)));
  frame_->Control(ids::PositionEditId(1))->SetFocus();
  Pump(50);
  Press(WXK_ESCAPE);
  EXPECT_EQ(wxWindow::FindFocus(), frame_.get());
  const int before = slider->GetValue();
  Press('1');
  EXPECT_GT(slider->GetValue(), before) << "the channel key did not act after Escape";
}

}  // namespace
}  // namespace pelkor::test
