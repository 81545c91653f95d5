// The port session on the real window, with pseudo-terminals as the machine's serial ports: the
// signal switch off keeps every port closed, a port another program holds is told in a notice
// over an open window, Open during a looping show stops the show, and so does a port lost under
// it, whose item is then no longer ticked.

#include <gtk/gtk.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/menu.h>

#include <memory>
#include <string>

#include "dialog_script.h"
#include "presenter/ids.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using presenter::Answer;
using presenter::FileDialog;

class PortSessionWindowTest : public ::testing::Test {
 protected:
  void TearDown() override {
    if (frame_) frame_->Destroy();
    Pump(20);
  }
  // The window on the two pseudo-terminals, started and shown.
  void Open() {
    const std::string first = first_.SlaveName();
    const std::string second = second_.SlaveName();
    frame_ = new ui::PelkorFrm(port_, clock_, [first, second] {
      link::PortList ports;
      ports.names = {first, second};
      ports.count = 2;
      return ports;
    });
    frame_->Start();
    frame_->Show(true);
    Pump(150);
  }
  // A menu item clicked: GTK activates it, ticking or unticking a check item first.
  void Menu(int id) {
    wxMenuItem* item = frame_->GetMenuBar()->FindItem(id);
    ASSERT_NE(item, nullptr);
    gtk_menu_item_activate(GTK_MENU_ITEM(item->GetMenuItem()));
    Pump(50);
  }
  void Command(wxEventType type, int id) {
    wxCommandEvent event(type, id);
    event.SetEventObject(frame_->Control(id));
    frame_->Control(id)->HandleWindowEvent(event);
    Pump(50);
  }
  void Box(int id, bool checked) {
    static_cast<wxCheckBox*>(frame_->Control(id))->SetValue(checked);
    Command(wxEVT_CHECKBOX, id);
  }

  PtyPair first_;
  PtyPair second_;
  link::SerialPort port_;
  exec::SteadyClock clock_;
  wxWeakRef<ui::PelkorFrm> frame_;
};

TEST_F(PortSessionWindowTest, WithTheSignalOffAnotherPortAndAChannelBoxSendNothing) {
  Open();
  ASSERT_EQ(first_.WaitForBytes(90).size(), 90u);
  first_.Clear();

  Box(ids::kSignalEnable, false);
  Menu(ids::PortMenuId(1));
  Box(ids::CheckBoxId(1), true);
  Pump(100);
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_TRUE(first_.Bytes().empty());
  EXPECT_TRUE(second_.Bytes().empty());
  EXPECT_EQ(frame_->Presenter().CurrentPort(), second_.SlaveName());

  // On again: the port chosen meanwhile opens and takes the scene.
  Box(ids::kSignalEnable, true);
  EXPECT_EQ(second_.WaitForBytes(90).size(), 90u);
  EXPECT_TRUE(first_.Bytes().empty());
}

TEST_F(PortSessionWindowTest, APortAnotherProgramHoldsIsToldOverTheOpenWindow) {
  link::SerialPort holder;
  ASSERT_TRUE(holder.OpenCOM(first_.SlaveName(), 9600)) << holder.LastError();
  Open();
  Pump(100);
  ASSERT_TRUE(frame_->IsShown());
  wxDialog* notice = frame_->Dialogs().NoticeDialog();
  ASSERT_NE(notice, nullptr) << "nothing was told";
  EXPECT_TRUE(notice->IsShown());
  EXPECT_FALSE(notice->IsModal());
  const std::string text = frame_->Dialogs().NoticeText();
  EXPECT_NE(text.find(first_.SlaveName()), std::string::npos) << text;
  EXPECT_NE(text.find("zajęty"), std::string::npos) << text;
  EXPECT_FALSE(port_.IsOpen());
  // The window works on, without a port.
  Box(ids::CheckBoxId(1), true);
  EXPECT_TRUE(frame_->Presenter().Table()[0].Position[0] > 0);
}

TEST_F(PortSessionWindowTest, OpenDuringALoopingShowStopsItFirst) {
  TempDir dir;
  const std::string path = dir.File("pokaz.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{0, 1, {}}, {0, 1, {}}}), {}));
  Open();
  first_.WaitForBytes(90);

  Command(wxEVT_BUTTON, ids::kLoopEnableButton);
  Command(wxEVT_BUTTON, ids::kPlayButton);
  ASSERT_TRUE(frame_->SceneTimer.IsRunning()) << "the show did not start";

  DialogScript script(*frame_);
  script.File(FileDialog::kOpen, path);
  script.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(script.Done());
  first_.Clear();
  Pump(400);
  EXPECT_FALSE(frame_->SceneTimer.IsRunning());
  EXPECT_FALSE(frame_->Presenter().Session().Busy());
  EXPECT_TRUE(first_.Bytes().empty()) << "the show went on with the opened project";
  EXPECT_TRUE(frame_->Control(ids::kDeleteScene)->IsThisEnabled());
}

TEST_F(PortSessionWindowTest, APortLostDuringAShowStopsItAndLosesItsTick) {
  TempDir dir;
  const std::string path = dir.File("pokaz.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{0, 1, {}}, {0, 1, {}}}), {}));
  Open();
  first_.WaitForBytes(90);
  DialogScript script(*frame_);
  script.File(FileDialog::kOpen, path);
  script.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(script.Done());
  Command(wxEVT_BUTTON, ids::kLoopEnableButton);
  Command(wxEVT_BUTTON, ids::kPlayButton);
  ASSERT_TRUE(frame_->SceneTimer.IsRunning()) << "the show did not start";

  // The other end of the line goes away: the next scene's frames find it gone.
  first_.CloseMaster();
  for (int k = 0; k < 100 && frame_->SceneTimer.IsRunning(); ++k) Pump(20);
  EXPECT_FALSE(frame_->SceneTimer.IsRunning()) << "the show plays on with nothing sent";
  EXPECT_FALSE(frame_->Presenter().Session().Busy());
  EXPECT_FALSE(port_.IsOpen());
  EXPECT_NE(frame_->Dialogs().NoticeText().find("przestał działać"), std::string::npos);
  EXPECT_EQ(static_cast<wxListBox*>(frame_->Control(ids::kSceneList))->GetSelection(),
            wxNOT_FOUND);
  EXPECT_FALSE(frame_->Control(ids::kPlayButton)->IsThisEnabled());
  wxMenuBar* bar = frame_->GetMenuBar();
  EXPECT_FALSE(bar->IsChecked(ids::PortMenuId(0))) << "the lost port is still ticked";
  EXPECT_FALSE(bar->IsChecked(ids::PortMenuId(1)));

  // The other port, chosen as a click chooses it, takes the line and the tick; clicked again, it
  // is chosen again and keeps both.
  for (int click = 0; click < 2; ++click) {
    Menu(ids::PortMenuId(1));
    EXPECT_EQ(frame_->Presenter().CurrentPort(), second_.SlaveName());
    EXPECT_TRUE(port_.IsOpen());
    EXPECT_FALSE(bar->IsChecked(ids::PortMenuId(0)));
    EXPECT_TRUE(bar->IsChecked(ids::PortMenuId(1)));
  }
}

}  // namespace
}  // namespace pelkor::test
