// Save and Save As on real files: the ".srv" rule, the title, replacing a file only when the user
// agrees, and saves that fail (a missing folder, a file where a folder should be, a folder where
// the file should be) leaving the project modified under its old name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "presenter/project_commands.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::ThreeScenes;
using Names = std::vector<std::string>;

// Returns the file's raw bytes, read in binary so nothing is translated. A file that can't be
// opened gives an empty string, so comparing with "earlier" fails for a missing file as well as
// for a changed one.
std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// One row of the table, with three possible endings. A non-empty `saved` means the save worked;
// `saved` and `reason` both empty means the user backed out; a non-empty `reason` means the save
// failed and was reported, and only then is `failed_as` read.
struct SaveCase {
  const char* what;
  bool save_as;
  bool with_file;                  // the project was loaded from loaded.srv
  std::vector<std::string> stand;  // in the folder before the save: "x" a file, "x/" a folder
  std::vector<std::optional<std::string>> typed;  // save dialog answers (names in the folder)
  std::vector<Answer> replace;                    // answers to "already exists"
  std::string saved;                              // the project's file afterwards; empty: not saved
  std::string failed_as;                          // the file a failed save names
  std::string reason;                             // and the reason it gives
};

const std::vector<SaveCase>& SaveCases() {
  static const std::vector<SaveCase> cases = {
      {"Save without a file asks, adds .srv", false, false, {}, {"robot"}, {}, "robot.srv", "", ""},
      {"Save keeps .srv", false, false, {}, {"robot.srv"}, {}, "robot.srv", "", ""},
      {"Save adds .srv to .SRV", false, false, {}, {"robot.SRV"}, {}, "robot.SRV.srv", "", ""},
      {"Save with a file asks nothing", false, true, {}, {}, {}, "loaded.srv", "", ""},
      {"Save As with a file asks", true, true, {}, {"kopia"}, {}, "kopia.srv", "", ""},
      {"Save As cancelled", true, true, {}, {std::nullopt}, {}, "", "", ""},
      {"replacing refused, then cancelled",
       true,
       false,
       {"robot.srv"},
       {"robot", std::nullopt},
       {Answer::kNo},
       "",
       "",
       ""},
      {"replacing refused, another name",
       true,
       false,
       {"robot.srv"},
       {"robot.srv", "inny"},
       {Answer::kNo},
       "inny.srv",
       "",
       ""},
      {"replacing what the .srv rule named",
       true,
       false,
       {"robot.srv"},
       {"robot"},
       {Answer::kYes},
       "robot.srv",
       "",
       ""},
      {"replacing the own file",
       true,
       true,
       {},
       {"loaded.srv"},
       {Answer::kYes},
       "loaded.srv",
       "",
       ""},
      {"a folder that does not exist",
       false,
       false,
       {},
       {"brak/robot"},
       {},
       "",
       "brak/robot.srv",
       "folder nie istnieje."},
      {"a file where the folder should be",
       true,
       true,
       {"plik"},
       {"plik/robot"},
       {},
       "",
       "plik/robot.srv",
       "część ścieżki nie jest folderem."},
      {"a folder where the file should be",
       true,
       false,
       {"katalog.srv/"},
       {"katalog"},
       {Answer::kYes},
       "",
       "katalog.srv",
       "pod tą nazwą jest folder."},
  };
  return cases;
}

// Each row gets its own rig and folder, so files left by one row can't affect the next. The dialog
// answers are queued first, one save command is run, and then the checks split by the row's
// ending: saved, backed out or failed.
TEST(ProjectSave, EveryWayOfSaving) {
  for (const SaveCase& c : SaveCases()) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    if (c.with_file) r.Load(ThreeScenes());
    // The added scene leaves the project modified before the save, so the later checks of
    // Modified() mean something. It lands at index 1 whether or not a file was loaded.
    r.dialogs.texts = {"Dodana"};
    r.presenter.Run("AddSceneClick");
    r.dialogs.log.clear();
    for (const std::string& name : c.stand) {
      if (name.back() == '/') {
        std::filesystem::create_directory(r.dir.File(name));
      } else {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the save runs.
        std::ofstream(r.dir.File(name)) << "earlier";
      }
    }
    const std::string path_before = r.presenter.ProjectPath();
    const std::string title_before = r.view.title;
    const Names names = r.Names();
    for (const auto& name : c.typed) {
      // A missing value stays missing and cancels the dialog; a name becomes a path in the test's
      // folder, without an ending being added here.
      r.dialogs.files.push_back(name ? std::optional<std::string>(r.dir.File(*name)) : name);
    }
    // Answers are used in order. For "replacing refused, another name", kNo goes to robot.srv, the
    // file dialog comes back, and inny.srv isn't there yet, so no second question is asked.
    r.dialogs.answers.assign(c.replace.begin(), c.replace.end());

    if (c.save_as) {
      r.presenter.Run(ids::kMenuSaveFileAs);
    } else {
      r.presenter.Run(ids::kMenuSaveFile);
    }

    // Every scripted answer was asked for, and nothing more.
    EXPECT_TRUE(r.dialogs.files.empty());
    EXPECT_TRUE(r.dialogs.answers.empty());
    for (const std::string& name : c.stand) {
      // Folders have no text to compare, and a file the save was allowed to replace now holds the
      // project. Any other file must be untouched, such as robot.srv when the project ended up in
      // inny.srv.
      if (name.back() != '/' && r.dir.File(name) != r.dir.File(c.saved)) {
        EXPECT_EQ(Contents(r.dir.File(name)), "earlier") << name;
      }
    }
    if (!c.saved.empty()) {
      const std::string path = r.dir.File(c.saved);
      auto table = std::make_unique<scenes::SceneTable>();
      channels::ChannelOptions options;
      // Fatal, because the checks below read the table this call fills.
      ASSERT_TRUE(scenes::ReadProjectFile(path, *table, options));
      // Four scenes when loaded.srv was opened (three and the added one), otherwise two.
      EXPECT_EQ(table->CountInUse(), static_cast<int>(names.size()));
      EXPECT_EQ((*table)[1].Name, "Dodana");
      EXPECT_EQ(r.presenter.ProjectPath(), path);
      EXPECT_EQ(r.presenter.ProjectName(), c.saved);
      EXPECT_EQ(r.view.title, "Pelkor - [ " + c.saved + " ] - " + path + " — " + test::kDevice);
      EXPECT_FALSE(r.presenter.Modified());
      continue;
    }
    EXPECT_EQ(r.presenter.ProjectPath(), path_before);
    EXPECT_EQ(r.view.title, title_before);
    EXPECT_TRUE(r.presenter.Modified());
    // Backing out is not an error: the project stays as it was and no error message may appear.
    if (c.reason.empty()) {
      for (const std::string& line : r.dialogs.log) EXPECT_EQ(line.find("Błąd"), std::string::npos);
      continue;
    }
    // The failure names the file and says why.
    ASSERT_FALSE(r.dialogs.log.empty());
    // Only the last entry is compared, since dialogs come before it: with katalog.srv the user
    // first agrees to replace it, and the save fails after that.
    EXPECT_EQ(r.dialogs.log.back(), "message Błąd!: Nie udało się zapisać projektu do pliku -\n" +
                                        r.dir.File(c.failed_as) + "\n\nPowód: " + c.reason);
    EXPECT_EQ(r.dialogs.last_style, 4 | 512);
  }
}

// The name is typed without an ending, yet the question quotes robot.srv: the ending is added
// before the check for an existing file. The exact log also shows that no error followed.
TEST(ProjectSave, ReplacingAsksWithTheFilesName) {
  ProjectRig r;
  std::ofstream(r.dir.File("robot.srv")) << "earlier";
  r.dialogs.files = {r.dir.File("robot")};
  r.dialogs.answers = {Answer::kYes};
  r.presenter.Run(ids::kMenuSaveFileAs);
  EXPECT_EQ(
      r.dialogs.log,
      (Names{"file 1", "message Zapisz jako: Plik „robot.srv” już istnieje.\nCzy zastąpić go?"}));
}

// The first save gives the project its file. No file answer is queued for the second, which has to
// reuse that path.
TEST(ProjectSave, ASecondSaveWritesTheSameFileWithoutAsking) {
  ProjectRig r;
  r.dialogs.files = {r.dir.File("robot")};
  r.presenter.Run(ids::kMenuSaveFile);
  r.dialogs.texts = {"Druga"};
  r.presenter.Run("AddSceneClick");
  // Makes sure the second save has a change to write; otherwise the final check of Modified()
  // would prove nothing.
  ASSERT_TRUE(r.presenter.Modified());
  r.dialogs.log.clear();
  r.presenter.Run(ids::kMenuSaveFile);
  // robot.srv exists by now, so an empty log rules out the question about replacing it as well as
  // the file dialog.
  EXPECT_TRUE(r.dialogs.log.empty());
  EXPECT_FALSE(r.presenter.Modified());
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  ASSERT_TRUE(scenes::ReadProjectFile(r.dir.File("robot.srv"), *table, options));
  // Read back from disk, this shows that the second save really wrote the file and didn't just
  // clear the modified state.
  EXPECT_EQ((*table)[1].Name, "Druga");
}

}  // namespace
}  // namespace pelkor::presenter
