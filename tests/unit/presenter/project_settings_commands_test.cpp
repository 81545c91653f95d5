// The settings beside the project through the window's project commands, on real files: Open
// reads them, a damaged or newer file is reported and the project still opens, Save As writes
// both files, and a newer file is never replaced.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "scenes/project_settings_file.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::ThreeScenes;

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Writes the project and, beside it, `settings_text`; then opens it as the window does.
void OpenWithSettings(ProjectRig& r, const std::string& settings_text) {
  const std::string path = r.dir.File("robot.srv");
  // On the heap: a table of 2000 scenes is too large for the test's stack.
  const auto table = std::make_unique<scenes::SceneTable>(pelkor::test::MakeTable(ThreeScenes()));
  ASSERT_TRUE(scenes::WriteProjectFile(path, *table, {}));
  WriteText(path + ".pelkor", settings_text);
  r.dialogs.files = {path};
  r.presenter.Run(ids::kMenuOpenFile);
}

TEST(ProjectSettingsCommands, OpenReadsTheNamesAndSaveAsWritesBothFiles) {
  ProjectRig r;
  OpenWithSettings(r, R"({"format": "pelkor-settings", "version": 1,
                          "channel_names": ["szczęka", "lewe oko"],
                          "motion": {"units_per_second_per_speed": 50}})");
  EXPECT_TRUE(r.dialogs.log.empty() || r.dialogs.log == std::vector<std::string>{"file 0"});
  EXPECT_EQ(r.presenter.State().Settings.ChannelLabel(2), "lewe oko");
  EXPECT_EQ(r.presenter.State().Settings.units_per_second_per_speed, 50);
  // A name is its strip's tooltip; an unnamed strip has none.
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(2)), "lewe oko");
  EXPECT_EQ(r.view.ToolTip(ids::PositionSliderId(1)), "szczęka");
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(3)), "");

  const std::string copy = r.dir.File("kopia.srv");
  r.dialogs.files = {copy};
  r.presenter.Run(ids::kMenuSaveFileAs);
  scenes::ProjectSettings read;
  EXPECT_EQ(scenes::ReadSettingsFile(copy + ".pelkor", read).status, scenes::SettingsStatus::kRead);
  EXPECT_EQ(read.channel_names[0], "szczęka");
  EXPECT_EQ(read.units_per_second_per_speed, 50);

  // New forgets the names, and the tooltips with them.
  r.presenter.Run(ids::kMenuNewFile);
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(2)), "");
}

struct Unsound {
  const char* name;
  const char* text;
  const char* says;       // a part of the message
  bool replaced_on_save;  // a save writes the settings file anew
};
void PrintTo(const Unsound& c, std::ostream* os) {
  *os << c.name;
}

class UnsoundSettingsOnOpen : public testing::TestWithParam<Unsound> {};

TEST_P(UnsoundSettingsOnOpen, AreReportedAndTheProjectOpens) {
  ProjectRig r;
  r.presenter.Run(ids::kMenuNewFile);
  r.dialogs.log.clear();
  OpenWithSettings(r, GetParam().text);
  EXPECT_EQ(r.presenter.ProjectName(), "robot.srv");
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"Scena 0", "Scena 1", "Scena 2"}));
  ASSERT_FALSE(r.dialogs.log.empty());
  const std::string& message = r.dialogs.log.back();
  EXPECT_EQ(message.rfind("message Ustawienia projektu: Plik ustawień „", 0), 0u) << message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  EXPECT_EQ(r.presenter.State().Settings.ChannelLabel(1), "Kanał 1");

  const std::string settings_path = r.dir.File("robot.srv.pelkor");
  r.presenter.Run(ids::kMenuSaveFile);
  EXPECT_EQ(ReadText(settings_path) != GetParam().text, GetParam().replaced_on_save);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsoundSettingsOnOpen,
    testing::Values(Unsound{"Damaged", "{\"format\": ", "jest uszkodzony", true},
                    Unsound{"Newer", R"({"format": "pelkor-settings", "version": 7})",
                            "nowszej wersji", false}),
    [](const testing::TestParamInfo<Unsound>& info) { return std::string(info.param.name); });

TEST(ProjectSettingsCommands, TheNamesDialogNamesStripsAndTheSaveKeepsThem) {
  ProjectRig r;
  r.Load(ThreeScenes());
  Dialogs::ChannelNames names{};
  names[4] = "lewe oko";
  names[5] = std::string(254, 'a') + "ż";  // 256 bytes: cut before the "ż", never inside it
  r.dialogs.names = {names};
  r.presenter.Run(ids::kMenuChannelNames);
  EXPECT_EQ(r.dialogs.log, std::vector<std::string>{"channel names"});
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(5)), "lewe oko");
  EXPECT_EQ(r.view.ToolTip(ids::CheckBoxId(6)), std::string(254, 'a'));
  EXPECT_TRUE(r.presenter.Modified());

  r.presenter.Run(ids::kMenuSaveFile);
  scenes::ProjectSettings read;
  EXPECT_EQ(scenes::ReadSettingsFile(r.presenter.ProjectPath() + ".pelkor", read).status,
            scenes::SettingsStatus::kRead);
  EXPECT_EQ(read.ChannelLabel(5), "lewe oko");

  // Cancel changes nothing.
  r.dialogs.names = {std::nullopt};
  r.presenter.Run(ids::kMenuChannelNames);
  EXPECT_EQ(r.dialogs.shown_names[4], "lewe oko");
  EXPECT_FALSE(r.presenter.Modified());
}

// Names a channel through the names dialog, as the user does.
void NameChannel1(ProjectRig& r, const std::string& name) {
  Dialogs::ChannelNames names{};
  names[0] = name;
  r.dialogs.names = {names};
  r.presenter.Run(ids::kMenuChannelNames);
}

// The scene names of the project file at `path`.
std::vector<std::string> ScenesIn(const std::string& path) {
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  EXPECT_TRUE(scenes::ReadProjectFile(path, *table, options)) << path;
  std::vector<std::string> names;
  for (int k = 0; k < table->CountInUse(); ++k) names.push_back((*table)[k].Name);
  return names;
}

// A folder where the settings file should be: "Zapisz" names that file, and the project file
// still holds what it held.
TEST(ProjectSettingsCommands, ASaveThatCannotWriteTheSettingsWritesNeitherFile) {
  ProjectRig r;
  r.Load(ThreeScenes());
  const std::string srv = r.presenter.ProjectPath();
  std::filesystem::create_directory(srv + ".pelkor");
  r.dialogs.texts = {"Dodana"};
  r.presenter.Run("AddSceneClick");
  r.dialogs.log.clear();

  r.presenter.Run(ids::kMenuSaveFile);

  EXPECT_EQ(r.dialogs.log,
            std::vector<std::string>{"message Błąd!: Nie udało się zapisać projektu do pliku -\n" +
                                     srv + ".pelkor\n\nPowód: pod tą nazwą jest folder."});
  EXPECT_EQ(ScenesIn(srv), (std::vector<std::string>{"Scena 0", "Scena 1", "Scena 2"}));
  EXPECT_TRUE(r.presenter.Modified());
}

// Opened through a symbolic link, renamed, saved, opened through the link again: the names are
// there, kept beside the link's target.
TEST(ProjectSettingsCommands, AProjectOpenedThroughALinkKeepsItsSettings) {
  ProjectRig r;
  std::filesystem::create_directory(r.dir.File("real"));
  const std::string target = r.dir.File("real/robot.srv");
  const std::string link = r.dir.File("link.srv");
  const auto table = std::make_unique<scenes::SceneTable>(pelkor::test::MakeTable(ThreeScenes()));
  ASSERT_TRUE(scenes::WriteProjectFile(target, *table, {}));
  std::filesystem::create_symlink("real/robot.srv", link);
  r.dialogs.files = {link};
  r.presenter.Run(ids::kMenuOpenFile);
  NameChannel1(r, "szczęka");
  r.presenter.Run(ids::kMenuSaveFile);
  EXPECT_FALSE(r.presenter.Modified());
  EXPECT_EQ(r.presenter.ProjectPath(), link);
  EXPECT_TRUE(std::filesystem::exists(target + ".pelkor"));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link + ".pelkor")));

  ProjectRig again;
  again.dialogs.files = {link};
  again.presenter.Run(ids::kMenuOpenFile);
  EXPECT_EQ(again.presenter.State().Settings.ChannelLabel(1), "szczęka");
  EXPECT_EQ(again.view.ToolTip(ids::CheckBoxId(1)), "szczęka");
}

// A newer program's settings file is never replaced; a save of settings it kept from being
// written says so, and a save with nothing of them to lose says nothing.
TEST(ProjectSettingsCommands, ASaveBesideANewerSettingsFileSaysTheSettingsWereNotWritten) {
  const std::string newer = R"({"format": "pelkor-settings", "version": 7})";
  for (const bool renamed : {false, true}) {
    SCOPED_TRACE(renamed ? "a channel renamed" : "the scenes edited alone");
    ProjectRig r;
    OpenWithSettings(r, newer);
    if (renamed) NameChannel1(r, "szczęka");
    r.dialogs.texts = {"Dodana"};
    r.presenter.Run("AddSceneClick");
    r.dialogs.log.clear();

    r.presenter.Run(ids::kMenuSaveFile);

    const std::string srv = r.dir.File("robot.srv");
    EXPECT_FALSE(r.presenter.Modified());
    EXPECT_EQ(ScenesIn(srv).size(), 4u);
    EXPECT_EQ(ReadText(srv + ".pelkor"), newer);
    if (!renamed) {
      EXPECT_TRUE(r.dialogs.log.empty());
      continue;
    }
    EXPECT_EQ(r.dialogs.log,
              std::vector<std::string>{
                  "message Ustawienia projektu: Projekt zapisano w pliku „" + srv +
                  "”.\n\nPlik ustawień „" + srv +
                  ".pelkor” pochodzi z nowszej wersji programu, więc pozostawiono go bez zmian: "
                  "zmiany ustawień (nazwy kanałów, szybkość serw i inne) nie zostały zapisane."});
    EXPECT_EQ(r.dialogs.last_style, 4 | 256);
  }
}

}  // namespace
}  // namespace pelkor::presenter
