// The window reads its game controllers from its own timer: a device's events reach the strips
// and the line. The devices are scripted here (SDL itself is exercised in tests/unit/input).
// "Kontroler gier…" shows every mapping the project holds, fits a low screen, and OK with nothing
// changed leaves the project as it was.

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include <deque>
#include <functional>

#include "input/game_controllers.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"
#include "platform/accessible.h"
#include "ui/game_controller_dialog.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

class ScriptedControllers : public input::GameControllers {
 public:
  std::vector<input::ControllerEvent> Poll() override {
    if (batches.empty()) return {};
    std::vector<input::ControllerEvent> next = batches.front();
    batches.pop_front();
    return next;
  }
  std::vector<std::string> Names() const override { return {"Pad"}; }
  std::deque<std::vector<input::ControllerEvent>> batches;
};

class GameControllerWindowTest : public WindowTest {
 protected:
  // Outlives the window, which polls it until it is destroyed in TearDown.
  ScriptedControllers pads_;
};

TEST_F(GameControllerWindowTest, AMappedAxisMovesItsChannelOnTheLine) {
  pty_.WaitForBytes(90);
  ScriptedControllers& pads = pads_;
  using Kind = input::ControllerEvent::Kind;
  pads.batches.push_back({{Kind::kAdded, 7, 0, 0}});
  pads.batches.push_back({{Kind::kAxis, 7, 1, input::kAxisMin}});
  frame_->UseGameControllers(pads);
  // Without a mapping the axis moves nothing.
  Pump(100);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(2))->GetValue(), 500);

  // A project whose settings map the second axis, reversed, to channel 2.
  TempDir dir{"pelkor-pad"};
  const std::string path = dir.File("pad.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{0, 10, {}}}), {}));
  scenes::ProjectSettings settings;
  settings.gamepad.axes.push_back({1, 2, 1, 999, true});
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  frame_->OpenAtStartup(path);
  Pump(50);
  pty_.Clear();

  wxCommandEvent check(wxEVT_CHECKBOX, ids::CheckBoxId(2));
  Get<wxCheckBox>(ids::CheckBoxId(2))->SetValue(true);
  check.SetEventObject(frame_->Control(ids::CheckBoxId(2)));
  frame_->ProcessWindowEvent(check);
  // The loop runs meanwhile: a move the live line holds back for the slow line goes on from its
  // timer.
  Pump(300);
  ASSERT_EQ(pty_.Bytes().size(), 5u);
  pty_.Clear();

  pads.batches.push_back({{Kind::kAxis, 7, 1, input::kAxisMin}});
  Pump(300);
  link::ByteRecorder expected;
  link::MoveAddressCommend(expected, 0, 2, 999, 20, false);
  EXPECT_EQ(pty_.Bytes(), expected.bytes);
  EXPECT_EQ(Get<wxSlider>(ids::PositionSliderId(2))->GetValue(), 999);
}

// Three axes and two buttons on channel 1, one of each elsewhere.
scenes::GamepadMapping SeveralPerChannel() {
  using Mode = scenes::ButtonMapping::Mode;
  scenes::GamepadMapping m;
  m.axes = {{0, 1, 100, 900, false},
            {1, 1, 200, 800, true},
            {4, 1, 1, 999, false},
            {2, 5, 300, 700, false}};
  m.buttons = {{0, 1, Mode::kToggle}, {3, 1, Mode::kHold}, {5, 7, Mode::kHold}};
  return m;
}

// Every control of `window` of type T, in the order of the window's children (the keyboard's).
template <class T>
void Collect(wxWindow* window, std::vector<T*>& out) {
  for (wxWindow* child : window->GetChildren()) {
    if (auto* found = dynamic_cast<T*>(child)) out.push_back(found);
    Collect(child, out);
  }
}

// Runs `look` on the game controller dialog once it is up; `look` ends it.
class WhenDialogUp : public wxTimer {
 public:
  explicit WhenDialogUp(std::function<void(ui::GameControllerDialog&)> look)
      : look_(std::move(look)) {
    Start(50);
  }
  bool Ran() const { return ran_; }

 private:
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<ui::GameControllerDialog*>(window);
      if (dialog == nullptr || !dialog->IsModal()) continue;
      Stop();
      ran_ = true;
      look_(*dialog);
      if (dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
      return;
    }
  }
  std::function<void(ui::GameControllerDialog&)> look_;
  bool ran_ = false;
};

TEST_F(GameControllerWindowTest, OkWithNothingChangedKeepsEveryMappingAndTheProjectUnmodified) {
  TempDir dir{"pelkor-pad"};
  const std::string path = dir.File("pad.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, MakeTable({{0, 10, {}}}), {}));
  scenes::ProjectSettings settings;
  settings.gamepad = SeveralPerChannel();
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  frame_->OpenAtStartup(path);
  Pump(50);
  const wxString title = frame_->GetTitle();

  WhenDialogUp answer([](ui::GameControllerDialog& dialog) {
    EXPECT_EQ(dialog.Mapping(), SeveralPerChannel());
    // One Od and one Do field per axis row, each as wide as its theme asks: both spin buttons
    // drawn whole.
    std::vector<wxSpinCtrl*> spins;
    Collect(&dialog, spins);
    EXPECT_EQ(spins.size(), 2 * SeveralPerChannel().axes.size());
    for (wxSpinCtrl* spin : spins) {
      gint least = 0;
      gint natural = 0;
      gtk_widget_get_preferred_width(spin->GetHandle(), &least, &natural);
      EXPECT_GE(gtk_widget_get_allocated_width(spin->GetHandle()), least);
    }
    EXPECT_LE(dialog.GetSize().y, ui::GameControllerDialog::kMostHeight);
    dialog.EndModal(wxID_OK);
  });
  wxCommandEvent menu(wxEVT_MENU, ids::kMenuGameController);
  menu.SetEventObject(frame_.get());
  frame_->ProcessWindowEvent(menu);
  Pump(50);
  ASSERT_TRUE(answer.Ran());
  EXPECT_EQ(frame_->Presenter().Settings().gamepad, SeveralPerChannel());
  EXPECT_FALSE(frame_->Presenter().Modified());
  EXPECT_EQ(frame_->GetTitle(), title);
  EXPECT_FALSE(frame_->GetMenuBar()->IsEnabled(ids::kMenuUndo));
}

TEST_F(GameControllerWindowTest, TheDialogScrollsManyRowsAndTakesRowsAwayAndAdds) {
  // A row for every channel in both lists, and more: far more than a low screen holds.
  scenes::GamepadMapping many = SeveralPerChannel();
  for (int c = 1; c <= 18; ++c) {
    many.axes.push_back({c % 6, c, 1, 999, c % 2 == 0});
    many.buttons.push_back({c, c, scenes::ButtonMapping::Mode::kToggle});
  }
  ui::GameControllerDialog dialog(*frame_, many, {"Pad"});
  EXPECT_LE(dialog.GetSize().y, ui::GameControllerDialog::kMostHeight);
  EXPECT_EQ(dialog.Mapping(), many);

  // Usuń of the second axis row and of the first button row, then "Dodaj przycisk", as clicks.
  auto click = [&](const std::string& name) {
    std::vector<wxButton*> buttons;
    Collect(&dialog, buttons);
    for (wxButton* b : buttons) {
      if (platform::AccessibleNameOf(*b).utf8_string() != name && b->GetLabel().utf8_string() != name) {
        continue;
      }
      wxCommandEvent event(wxEVT_BUTTON, b->GetId());
      event.SetEventObject(b);
      b->ProcessWindowEvent(event);
      Pump(30);
      return true;
    }
    return false;
  };
  ASSERT_TRUE(click("Osie, wiersz 2: Usuń"));
  ASSERT_TRUE(click("Przyciski, wiersz 1: Usuń"));
  ASSERT_TRUE(click("Dodaj przycisk"));
  scenes::GamepadMapping expected = many;
  expected.axes.erase(expected.axes.begin() + 1);
  expected.buttons.erase(expected.buttons.begin());
  expected.buttons.push_back({});
  EXPECT_EQ(dialog.Mapping(), expected);
  EXPECT_LE(dialog.GetSize().y, ui::GameControllerDialog::kMostHeight);
}

}  // namespace
}  // namespace pelkor::test
