// Every kind of edit of the settings kept beside the project, as the user makes it in the window:
// each is one step of the history, named in "Cofnij", undone and redone with the files a save
// writes unchanged, and the project modified exactly while its state is not the saved one.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "wav_file.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::ThreeScenes;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct SettingsEdit {
  const char* name;
  const char* undo_label;  // what "Cofnij" reads after the edit
  std::function<void(ProjectRig&)> make;
  // The settings show the edit (and its undo shows their absence).
  std::function<bool(const scenes::ProjectSettings&)> made;
};
void PrintTo(const SettingsEdit& c, std::ostream* os) {
  *os << c.name;
}

scenes::GamepadMapping TwoAxes() {
  scenes::GamepadMapping m;
  m.axes = {{0, 1, 1, 999, false}, {1, 2, 100, 900, true}};
  m.buttons = {{3, 4, scenes::ButtonMapping::Mode::kHold}};
  return m;
}

const SettingsEdit kEdits[] = {
    {"SafeStart", "Cofnij: łagodny start",
     [](ProjectRig& r) { r.presenter.Run(ids::kMenuSafeStart); },
     [](const scenes::ProjectSettings& s) { return s.safe_start.enabled; }},
    {"ParkOnExit", "Cofnij: spoczynek przy zamykaniu",
     [](ProjectRig& r) { r.presenter.Run(ids::kMenuParkOnExit); },
     [](const scenes::ProjectSettings& s) { return s.safe_start.park_on_exit; }},
    {"SafeSpeed", "Cofnij: prędkość łagodnego ruchu",
     [](ProjectRig& r) { r.presenter.Run("MenuSafeSpeed7"); },
     [](const scenes::ProjectSettings& s) { return s.safe_start.speed == 7; }},
    {"RestRemember", "Cofnij: pozycja spoczynkowa",
     [](ProjectRig& r) {
       r.view.SetChecked(ids::CheckBoxId(1), true);
       r.view.SetValue(ids::PositionSliderId(1), 420);
       r.presenter.Run(ids::kMenuRestRemember);
     },
     [](const scenes::ProjectSettings& s) { return !s.rest_pose.empty(); }},
    {"ChannelNames", "Cofnij: nazwy kanałów",
     [](ProjectRig& r) {
       Dialogs::ChannelNames names{};
       names[2] = "szczęka";
       r.dialogs.names = {names};
       r.presenter.Run(ids::kMenuChannelNames);
     },
     [](const scenes::ProjectSettings& s) { return s.channel_names[2] == "szczęka"; }},
    {"GameController", "Cofnij: kontroler gier",
     [](ProjectRig& r) {
       r.dialogs.game_controller = {TwoAxes()};
       r.presenter.Run(ids::kMenuGameController);
     },
     [](const scenes::ProjectSettings& s) { return s.gamepad == TwoAxes(); }},
    {"AttachSoundtrack", "Cofnij: dołączenie ścieżki dźwiękowej",
     [](ProjectRig& r) {
       pelkor::test::WriteWav(r.dir.File("song.wav"), 0.5);
       r.dialogs.files = {r.dir.File("song.wav")};
       r.presenter.Run(ids::kMenuAttachSoundtrack);
       ASSERT_TRUE(r.rig.FinishDecoding());
     },
     [](const scenes::ProjectSettings& s) { return s.soundtrack.has_value(); }},
};

class SettingsEditStep : public testing::TestWithParam<SettingsEdit> {};

TEST_P(SettingsEditStep, IsOneNamedStepThatUndoesAndRedoesToTheSavedBytes) {
  const SettingsEdit& c = GetParam();
  ProjectRig r;
  // A settings file of its own (with a rate the window cannot set), so that what an undo saves
  // can be compared byte for byte.
  std::ofstream(r.dir.File("show.srv.pelkor"))
      << R"({"format": "pelkor-settings", "version": 1, "motion": {"units_per_second_per_speed": 50}})";
  r.Load(pelkor::test::MakeTable(ThreeScenes()), {}, "show.srv");
  // A scene edit first, so an undo that skipped the settings would take it back instead.
  r.rig.user.Position(1, 555);
  r.presenter.ScrollReleased();
  r.presenter.Run(ids::kMenuSaveFile);
  ASSERT_FALSE(r.presenter.Modified());
  ASSERT_EQ(r.presenter.Settings().units_per_second_per_speed, 50);
  const std::string srv = r.dir.File("show.srv");
  const std::string before_srv = ReadText(srv);
  const std::string before_settings = ReadText(srv + ".pelkor");

  c.make(r);
  ASSERT_TRUE(c.made(r.presenter.Settings()));
  EXPECT_TRUE(r.presenter.Modified());
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, c.undo_label);
  r.presenter.Run(ids::kMenuSaveFile);
  const std::string after_srv = ReadText(srv);
  const std::string after_settings = ReadText(srv + ".pelkor");
  EXPECT_NE(after_settings, before_settings);

  r.presenter.Run(ids::kMenuUndo);
  EXPECT_FALSE(c.made(r.presenter.Settings()));
  EXPECT_EQ(r.Scene(0).Position[0], 555) << "the undo took back the scene edit";
  EXPECT_TRUE(r.presenter.Modified());
  r.presenter.Run(ids::kMenuSaveFile);
  EXPECT_EQ(ReadText(srv), before_srv);
  EXPECT_EQ(ReadText(srv + ".pelkor"), before_settings);

  r.presenter.Run(ids::kMenuRedo);
  EXPECT_TRUE(c.made(r.presenter.Settings()));
  EXPECT_TRUE(r.presenter.Modified());
  r.presenter.Run(ids::kMenuSaveFile);
  EXPECT_EQ(ReadText(srv), after_srv);
  EXPECT_EQ(ReadText(srv + ".pelkor"), after_settings);
  EXPECT_FALSE(r.presenter.Modified());

  // Undone after the save, the project differs from its file; redone, it is the file again.
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_TRUE(r.presenter.Modified());
  r.presenter.Run(ids::kMenuRedo);
  EXPECT_FALSE(r.presenter.Modified());
}

INSTANTIATE_TEST_SUITE_P(
    Table, SettingsEditStep, testing::ValuesIn(kEdits),
    [](const testing::TestParamInfo<SettingsEdit>& info) { return std::string(info.param.name); });

TEST(SettingsEdits, ASwitchFlippedTwiceLeavesASavedProjectUnmodifiedAndNoStep) {
  ProjectRig r;
  r.Load(pelkor::test::MakeTable(ThreeScenes()), {}, "show.srv");
  r.presenter.Run(ids::kMenuSafeStart);
  EXPECT_TRUE(r.presenter.Modified());
  EXPECT_TRUE(r.view.Menu(ids::kMenuSafeStart).checked);
  r.presenter.Run(ids::kMenuSafeStart);
  EXPECT_FALSE(r.presenter.Modified());
  EXPECT_FALSE(r.view.Menu(ids::kMenuSafeStart).checked);
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, "Cofnij");
}

TEST(SettingsEdits, AnUndoShowsTheSettingsInTheMenuAndDetachingIsAStep) {
  ProjectRig r;
  r.Load(pelkor::test::MakeTable(ThreeScenes()), {}, "show.srv");
  r.presenter.Run(ids::kMenuParkOnExit);
  ASSERT_TRUE(r.view.Menu(ids::kMenuParkOnExit).checked);
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_FALSE(r.view.Menu(ids::kMenuParkOnExit).checked);
  EXPECT_FALSE(r.presenter.Settings().safe_start.park_on_exit);

  pelkor::test::WriteWav(r.dir.File("song.wav"), 0.5);
  r.dialogs.files = {r.dir.File("song.wav")};
  r.presenter.Run(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(r.rig.FinishDecoding());
  ASSERT_NE(r.presenter.SoundtrackSound(), nullptr);
  r.presenter.Run(ids::kMenuDetachSoundtrack);
  EXPECT_EQ(r.presenter.SoundtrackSound(), nullptr);
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, "Cofnij: odłączenie ścieżki dźwiękowej");
  r.presenter.Run(ids::kMenuUndo);
  // The music follows the settings back: the sound is decoded again.
  EXPECT_TRUE(r.rig.FinishDecoding());
  EXPECT_NE(r.presenter.SoundtrackSound(), nullptr);
}

TEST(SettingsEdits, TheChannelNamesFollowAnUndoIntoTheStripsTooltips) {
  ProjectRig r;
  r.Load(ThreeScenes());
  Dialogs::ChannelNames names{};
  names[4] = "lewe oko";
  r.dialogs.names = {names};
  r.presenter.Run(ids::kMenuChannelNames);
  ASSERT_EQ(r.view.ToolTip(ids::CheckBoxId(5)), "lewe oko");
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(5)), "");
  r.presenter.Run(ids::kMenuRedo);
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(5)), "lewe oko");
}

}  // namespace
}  // namespace pelkor::presenter
