// Projects on the real window: a scene added through the real name dialog, saved through the real
// file dialog, a new project started, the file opened again, and the list, the strips and the
// bytes on the line as they were; a read-only project opens; a save that cannot be written is
// reported and loses nothing; a deleted scene is unsaved work.

#include <glib.h>
#include <sys/stat.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "link/byte_sink.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "temp_dir.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using presenter::Answer;
using presenter::FileDialog;
using presenter::TextDialog;

// What the window shows of the project: the list, the title and every strip and scene field.
struct Shown {
  std::vector<std::string> list;
  int selection;
  std::vector<int> strips;  // per channel: checked, position slider, speed slider
  int address;
  int delay;
  bool operator==(const Shown& o) const {
    return list == o.list && selection == o.selection && strips == o.strips &&
           address == o.address && delay == o.delay;
  }
};

class ProjectTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pty_.WaitForBytes(90);
    pty_.Clear();
  }

  // A menu item chosen, a button clicked: the events the toolkit raises for them.
  void Menu(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(event);
    Pump(50);
  }
  void Click(int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(frame_->Control(id));
    frame_->Control(id)->HandleWindowEvent(event);
    Pump(50);
  }

  Shown Now() {
    Shown s;
    auto* list = Get<wxListBox>(ids::kSceneList);
    for (unsigned k = 0; k < list->GetCount(); ++k) {
      s.list.push_back(std::string(list->GetString(k).utf8_str()));
    }
    s.selection = list->GetSelection();
    for (int ch = 1; ch <= 18; ++ch) {
      s.strips.push_back(Get<wxCheckBox>(ids::CheckBoxId(ch))->GetValue());
      s.strips.push_back(Get<wxSlider>(ids::PositionSliderId(ch))->GetValue());
      s.strips.push_back(Get<wxSlider>(ids::SpeedSliderId(ch))->GetValue());
    }
    s.address = frame_->View().Value(ids::kSceneAddress);
    s.delay = frame_->View().Value(ids::kSceneDelay);
    return s;
  }

  std::string Title() const { return std::string(frame_->GetTitle().utf8_str()); }
  // A key pressed through X over the frame, as the user presses a shortcut.
  void Press(int key, int modifiers) {
    FocusFrame();
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Pump(200);
  }
  // Opens `path` through "Otwórz" and its real dialog.
  void Open(const std::string& path) {
    DialogScript open(*frame_);
    open.File(FileDialog::kOpen, path);
    open.Begin();
    Menu(ids::kMenuOpenFile);
    ASSERT_TRUE(open.Done());
  }
  // Channel 3 switched on, as its check box is clicked.
  void SwitchOnChannel3() {
    Get<wxCheckBox>(ids::CheckBoxId(3))->SetValue(true);
    wxCommandEvent check(wxEVT_CHECKBOX, ids::CheckBoxId(3));
    check.SetEventObject(frame_->Control(ids::CheckBoxId(3)));
    frame_->ProcessWindowEvent(check);
    Pump(50);
  }

  TempDir dir_{"pelkor-gui"};
};

TEST_F(ProjectTest, AComposedProjectSurvivesSaveNewAndReopen) {
  // The strips of the first scene as the user left them: channel 2 on at 640, speed 11, and the
  // scene for the controller at address 3 with a delay of 2.5 s.
  presenter::MainView& view = frame_->View();
  view.SetChecked(ids::CheckBoxId(2), true);
  view.SetValue(ids::PositionSliderId(2), 640);
  view.SetValue(ids::SpeedSliderId(2), 11);
  view.SetValue(ids::kSceneAddress, 3);
  view.SetValue(ids::kSceneDelay, 25);

  DialogScript script(*frame_);
  script.Text(TextDialog::kNewScene, "Ruch ręki").File(FileDialog::kSave, dir_.File("robot"));
  script.Begin();
  Click(ids::kAddScene);
  Menu(ids::kMenuSaveFile);
  ASSERT_TRUE(script.Done());

  const std::string path = dir_.File("robot.srv");
  EXPECT_EQ(Title(), "Pelkor - [ robot.srv ] - " + path + " — " + pty_.SlaveName());
  EXPECT_FALSE(frame_->Presenter().Modified());
  const Shown saved = Now();
  EXPECT_EQ(saved.list, (std::vector<std::string>{"Pusta scena", "Ruch ręki"}));
  EXPECT_EQ(saved.selection, 1);

  Menu(ids::kMenuNewFile);
  EXPECT_EQ(Now().list, std::vector<std::string>{"Pusta scena"});
  EXPECT_EQ(Title(), "Pelkor — " + pty_.SlaveName());

  pty_.Clear();
  DialogScript reopen(*frame_);
  reopen.File(FileDialog::kOpen, path);
  reopen.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(reopen.Done());
  EXPECT_EQ(Title(), "Pelkor - [ robot.srv ] - " + path + " — " + pty_.SlaveName());

  // Opening shows the first scene; the second holds the same channels under its own name.
  link::ByteRecorder expected;
  for (int ch = 1; ch <= 18; ++ch) {
    if (ch == 2) {
      link::MoveAddressCommend(expected, 3, ch, 640, 11, false);
    } else {
      link::MoveAddressCommend(expected, 3, ch, 0, 20, false);
    }
  }
  EXPECT_EQ(ToHex(pty_.WaitForBytes(90)), ToHex(expected.bytes));
  Shown first = saved;
  first.selection = 0;
  EXPECT_EQ(Now(), first);
  const scenes::SceneTable& table = frame_->Presenter().Table();
  EXPECT_EQ(table[1].Name,
            "Ruch r\xEA"
            "ki");
  EXPECT_EQ(table[1].Position, table[0].Position);
  EXPECT_EQ(table[1].Address, 3);
}

TEST_F(ProjectTest, CtrlSSavesAProjectThatHasAFile) {
  const std::string path = dir_.File("klawisze.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{1, 10, {}}}), {}));
  Open(path);
  SwitchOnChannel3();
  ASSERT_TRUE(frame_->Presenter().Modified());
  const std::string saved = "Pelkor - [ klawisze.srv ] - " + path + " — " + pty_.SlaveName();
  EXPECT_EQ(Title(), "*" + saved);

  Press('s', wxMOD_CONTROL);
  EXPECT_FALSE(frame_->Presenter().Modified());
  EXPECT_EQ(Title(), saved);
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  ASSERT_TRUE(scenes::ReadProjectFile(path, *table, options));
  EXPECT_NE((*table)[0].Position[2], 0) << "channel 3 is on in the file";
}

TEST_F(ProjectTest, CtrlNAsksToSaveAModifiedProject) {
  SwitchOnChannel3();
  ASSERT_TRUE(frame_->Presenter().Modified());
  DialogScript prompt(*frame_);
  prompt.Message(Answer::kCancel);
  prompt.Begin();
  Press('n', wxMOD_CONTROL);
  ASSERT_TRUE(prompt.Done());
  ASSERT_EQ(prompt.Messages().size(), 1u);
  EXPECT_EQ(prompt.Messages()[0],
            "Zamykanie projektu: Czy zapisać bieżący projekt przed otwarciem?");
  // Cancelled: the project stays as it was, and no channel stepped on the way.
  EXPECT_TRUE(frame_->Presenter().Modified());
  EXPECT_TRUE(Get<wxCheckBox>(ids::CheckBoxId(3))->GetValue());
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(16))->GetValue(), 500);
}

TEST_F(ProjectTest, AReadOnlyProjectOpens) {
  const std::string path = dir_.File("tylko.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{7, 10, {{5, 123, 4}}}, {7, 10, {}}}), {}));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  DialogScript script(*frame_);
  script.File(FileDialog::kOpen, path);
  script.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(script.Done());
  EXPECT_TRUE(script.Messages().empty());
  EXPECT_EQ(Now().list, (std::vector<std::string>{"Scena 0", "Scena 1"}));
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(5))->GetValue(), 123);
}

TEST_F(ProjectTest, ASaveThatCannotBeWrittenIsReportedAndLosesNothing) {
  // A project opened from a folder that then goes away (a removed stick, a deleted share).
  const std::string folder = dir_.File("pendrive");
  std::filesystem::create_directory(folder);
  const std::string path = folder + "/pokaz.srv";
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{1, 10, {}}}), {}));
  DialogScript open(*frame_);
  open.File(FileDialog::kOpen, path);
  open.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(open.Done());
  std::filesystem::remove_all(folder);

  // A change: a new delay in the scene field, stored by the add command (whose name dialog is
  // cancelled).
  frame_->View().SetValue(ids::kSceneDelay, 25);
  DialogScript change(*frame_);
  change.CancelText(TextDialog::kNewScene);
  change.Begin();
  Click(ids::kAddScene);
  ASSERT_TRUE(change.Done());
  ASSERT_TRUE(frame_->Presenter().Modified());
  const std::string title = Title();

  DialogScript save(*frame_);
  save.Message(Answer::kOk);
  save.Begin();
  Menu(ids::kMenuSaveFile);
  ASSERT_TRUE(save.Done());
  ASSERT_EQ(save.Messages().size(), 1u);
  EXPECT_EQ(save.Messages()[0], "Błąd!: Nie udało się zapisać projektu do pliku -\n" + path +
                                    "\n\nPowód: folder nie istnieje.");
  EXPECT_TRUE(frame_->Presenter().Modified());
  EXPECT_EQ(Title(), title);

  // Closing with Yes tries the same save; it fails again, so the window stays.
  DialogScript close(*frame_);
  close.Message(Answer::kYes).Message(Answer::kOk);
  close.Begin();
  EXPECT_FALSE(frame_->Close());
  Pump(50);
  ASSERT_TRUE(close.Done());
  EXPECT_EQ(close.Messages()[0], "Zamykanie projektu: Czy zapisać zmiany w projekcie?");
  ASSERT_TRUE(frame_);
  EXPECT_TRUE(port_.IsOpen());
}

// Deleting a scene is unsaved work: closing right after it asks whether to save.
TEST_F(ProjectTest, ClosingAfterADeleteAsksToSave) {
  const std::string path = dir_.File("pokaz.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{1, 10, {}}, {2, 20, {}}}), {}));
  DialogScript open(*frame_);
  open.File(FileDialog::kOpen, path);
  open.Begin();
  Menu(ids::kMenuOpenFile);
  ASSERT_TRUE(open.Done());
  ASSERT_FALSE(frame_->Presenter().Modified());

  Click(ids::kDeleteScene);
  ASSERT_EQ(Now().list, std::vector<std::string>{"Scena 1"});

  DialogScript close(*frame_);
  close.Message(Answer::kCancel);
  close.Begin();
  EXPECT_FALSE(frame_->Close());
  Pump(50);
  ASSERT_TRUE(close.Done());
  EXPECT_EQ(close.Messages(),
            std::vector<std::string>{"Zamykanie projektu: Czy zapisać zmiany w projekcie?"});
  EXPECT_TRUE(frame_);
}

// A close that may not be refused (the session ends) asks nothing: the modified project is kept in
// the state folder, the port is closed and the window goes.
TEST_F(ProjectTest, AForcedCloseAsksNothingAndKeepsTheModifiedProject) {
  // Read once per process by GLib; nothing has asked for it before this test.
  g_setenv("XDG_STATE_HOME", dir_.Path().c_str(), TRUE);
  DialogScript add(*frame_);
  add.Text(TextDialog::kNewScene, "Ruch");
  add.Begin();
  Click(ids::kAddScene);
  ASSERT_TRUE(add.Done());
  ASSERT_TRUE(frame_->Presenter().Modified());

  EXPECT_TRUE(frame_->Close(/*force=*/true));
  Pump(50);
  EXPECT_FALSE(frame_);
  EXPECT_FALSE(port_.IsOpen());
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.Path() + "/pelkor/unsaved")) {
    kept.push_back(entry.path().string());
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(std::filesystem::path(kept[0]).filename().string().rfind("projekt-", 0), 0u);
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  ASSERT_TRUE(scenes::ReadProjectFile(kept[0], *table, options));
  EXPECT_EQ(table->CountInUse(), 2);
  EXPECT_EQ((*table)[1].Name, "Ruch");
}

}  // namespace
}  // namespace pelkor::test
