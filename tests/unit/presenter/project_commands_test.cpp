// The project commands on real files: every answer to the save prompt of closing, New and Open,
// saving with and without a file, the ".srv" rule, replacing a file, and saves that fail.

#include "presenter/project_commands.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "hex.h"
#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::SceneBytes;
using test::ThreeScenes;
using Names = std::vector<std::string>;
using Files = std::vector<std::optional<std::string>>;

const std::string kClosePrompt = "message Zamykanie projektu: Czy zapisać zmiany w projekcie?";
const std::string kNewOpenPrompt =
    "message Zamykanie projektu: Czy zapisać bieżący projekt przed otwarciem?";
const std::string kSaveError = "message Błąd!: Nie udało się zapisać projektu do pliku -\n";

// The names of the scenes the project file at `path` holds; {"<unreadable>"} when it cannot be
// read.
Names NamesIn(const std::string& path) {
  auto table = std::make_unique<scenes::SceneTable>();
  channels::ChannelOptions options;
  if (!scenes::ReadProjectFile(path, *table, options)) return {"<unreadable>"};
  Names names;
  for (int k = 0; k < table->CountInUse(); ++k) names.push_back((*table)[k].Name);
  return names;
}

// A modified project: without a file ("Pusta scena" and "Dodana"), or loaded from loaded.srv
// (three scenes, "Dodana" after the first).
void MakeModifiedProject(ProjectRig& r, bool with_file) {
  if (with_file) r.Load(ThreeScenes());
  r.dialogs.texts = {"Dodana"};
  r.presenter.Run("AddSceneClick");
  ASSERT_TRUE(r.presenter.Modified());
  r.dialogs.log.clear();
  r.port.Forget();
}

// What a command offering to save may do, answered in each way.
struct PromptCase {
  const char* what;
  bool with_file;
  bool modified;
  std::vector<Answer> answers;
  Files typed;            // answers of the save dialog, as names in the test's folder
  bool file_is_a_folder;  // the project's own file was replaced by a folder meanwhile
  std::string saved;      // the file the project was saved to; empty: none
  bool error;             // a failed save was reported
  bool goes_on;           // the command went on (closed, started afresh, opened)
};

const std::vector<PromptCase>& PromptCases() {
  static const std::vector<PromptCase> cases = {
      {"not modified", false, false, {}, {}, false, "", false, true},
      {"Cancel", false, true, {Answer::kCancel}, {}, false, "", false, false},
      {"No", false, true, {Answer::kNo}, {}, false, "", false, true},
      {"Yes, file dialog cancelled",
       false,
       true,
       {Answer::kYes},
       {std::nullopt},
       false,
       "",
       false,
       false},
      {"Yes, a file chosen",
       false,
       true,
       {Answer::kYes},
       {"robot"},
       false,
       "robot.srv",
       false,
       true},
      {"Yes, the folder does not exist",
       false,
       true,
       {Answer::kYes},
       {"brak/robot"},
       false,
       "",
       true,
       false},
      {"Yes, with a file", true, true, {Answer::kYes}, {}, false, "loaded.srv", false, true},
      {"Yes, the file became a folder", true, true, {Answer::kYes}, {}, true, "", true, false},
  };
  return cases;
}

enum class Command { kClose, kNew, kOpen };

void RunPromptCases(Command command) {
  for (const PromptCase& c : PromptCases()) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    if (c.modified) {
      MakeModifiedProject(r, c.with_file);
    } else if (c.with_file) {
      r.Load(ThreeScenes());
    }
    const std::string own = r.presenter.ProjectPath();
    if (c.file_is_a_folder) {
      std::filesystem::remove(own);
      std::filesystem::create_directory(own);
    }
    const Names names_before = r.Names();
    const std::string title_before = r.view.title;

    // Another project to open, named without the usual extension.
    auto other = std::make_unique<scenes::SceneTable>();
    (*other)[0].Name = "Inna";
    (*other)[0].Address = 9;
    (*other)[0].Delay = 44;
    other->LastScene = 0;
    const std::string other_path = r.dir.File("inna.projekt");
    ASSERT_TRUE(scenes::WriteProjectFile(other_path, *other, {}));

    r.dialogs.answers.assign(c.answers.begin(), c.answers.end());
    if (command == Command::kOpen) r.dialogs.files.push_back(other_path);
    for (const auto& name : c.typed) {
      r.dialogs.files.push_back(name ? std::optional<std::string>(r.dir.File(*name)) : name);
    }

    bool closed = false;
    switch (command) {
      case Command::kClose:
        closed = r.presenter.OnClose();
        break;
      case Command::kNew:
        r.presenter.Run(ids::kMenuNewFile);
        break;
      case Command::kOpen:
        r.presenter.Run(ids::kMenuOpenFile);
        break;
    }

    // The dialogs, in order: (open dialog), prompt, (save dialog), (error).
    Names log;
    if (command == Command::kOpen) log.push_back("file 0");
    if (c.modified) log.push_back(command == Command::kClose ? kClosePrompt : kNewOpenPrompt);
    for (std::size_t k = 0; k < c.typed.size(); ++k) log.push_back("file 1");
    if (c.error) {
      ASSERT_EQ(r.dialogs.log.size(), log.size() + 1) << ::testing::PrintToString(r.dialogs.log);
      EXPECT_EQ(r.dialogs.log.back().rfind(kSaveError, 0), 0u) << r.dialogs.log.back();
      r.dialogs.log.pop_back();
    }
    EXPECT_EQ(r.dialogs.log, log);

    if (!c.saved.empty()) {
      EXPECT_EQ(NamesIn(r.dir.File(c.saved)), names_before);
    }
    if (c.saved.empty() && !c.typed.empty() && c.typed.front()) {
      EXPECT_FALSE(std::filesystem::exists(r.dir.File(*c.typed.front() + ".srv")));
    }

    if (!c.goes_on) {
      EXPECT_FALSE(closed);
      EXPECT_TRUE(r.port.IsOpen());
      EXPECT_EQ(r.Names(), names_before);
      EXPECT_EQ(r.view.list, names_before);
      EXPECT_TRUE(r.presenter.Modified());
      EXPECT_EQ(r.view.title, title_before);
      EXPECT_EQ(r.presenter.ProjectPath(), own);
      EXPECT_TRUE(r.port.bytes.empty());
      continue;
    }
    switch (command) {
      case Command::kClose:
        EXPECT_TRUE(closed);
        EXPECT_FALSE(r.port.IsOpen());
        break;
      case Command::kNew:
        EXPECT_EQ(r.view.list, Names{"Pusta scena"});
        EXPECT_EQ(r.view.title, std::string("Pelkor — ") + test::kDevice);
        EXPECT_EQ(r.presenter.ProjectName(), "");
        EXPECT_FALSE(r.presenter.Modified());
        break;
      case Command::kOpen:
        EXPECT_EQ(r.view.list, Names{"Inna"});
        EXPECT_EQ(r.presenter.ProjectName(), "inna.projekt");
        EXPECT_EQ(r.view.title, "Pelkor - [ inna.projekt ] - " + other_path + " — " + test::kDevice);
        EXPECT_FALSE(r.presenter.Modified());
        EXPECT_EQ(r.port.bytes, SceneBytes((*other)[0]));
        break;
    }
  }
}

TEST(ProjectCommands, ClosingAnswersEveryPrompt) {
  RunPromptCases(Command::kClose);
}

TEST(ProjectCommands, NewAnswersEveryPrompt) {
  RunPromptCases(Command::kNew);
}

TEST(ProjectCommands, OpenAnswersEveryPrompt) {
  RunPromptCases(Command::kOpen);
}

TEST(ProjectCommands, ThePromptIsAQuestionWithCancelOverTheWindow) {
  ProjectRig r;
  MakeModifiedProject(r, false);
  r.presenter.OnClose();
  EXPECT_EQ(r.dialogs.last_style, 2 | 8 | 16 | 1024);
  EXPECT_TRUE(r.dialogs.last_parented);
}

TEST(ProjectCommands, NewStartsAFreshProjectAndKeepsTheOptions) {
  ProjectRig r;
  r.Load(pelkor::test::MakeTable({{5, 30, {{1, 700, 3}}}}), pelkor::test::MakeOptions({2}, {4}));
  r.view.SetValue(ids::kGlobalSpeed, 7);
  r.presenter.Run(ids::kMenuNewFile);
  scenes::Scene fresh;
  fresh.Name = "Pusta scena";
  EXPECT_EQ(r.Scene(0), fresh);
  EXPECT_EQ(r.presenter.Table().LastScene, 0);
  EXPECT_EQ(r.view.Value(ids::kSceneDelay), 0);
  EXPECT_EQ(r.view.Value(ids::kSceneAddress), 0);
  EXPECT_EQ(r.view.Value(ids::kGlobalSpeed), 7);
  EXPECT_EQ(r.presenter.Options(), pelkor::test::MakeOptions({2}, {4}));
  EXPECT_EQ(r.port.bytes, SceneBytes(fresh, r.presenter.Options()));
}

TEST(ProjectCommands, OpenTakesTheFilesOptionsScenesAndName) {
  ProjectRig r;
  const channels::ChannelOptions options = pelkor::test::MakeOptions({1, 4}, {4, 6});
  auto table = std::make_unique<scenes::SceneTable>(
      pelkor::test::MakeTable({{3, 12, {{1, 250, 4}, {4, 1, 1}}}, {4, 0, {}}}));
  const std::string path = r.dir.File("robot.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, *table, options));
  r.dialogs.files = {path};
  r.presenter.Run(ids::kMenuOpenFile);

  EXPECT_EQ(r.presenter.Options(), options);
  EXPECT_EQ(r.view.list, (Names{"Scena 0", "Scena 1"}));
  EXPECT_EQ(r.view.title, "Pelkor - [ robot.srv ] - " + path + " — " + test::kDevice);
  EXPECT_EQ(r.port.bytes, SceneBytes((*table)[0], options));
  for (int ch = 1; ch <= 18; ++ch) {
    SCOPED_TRACE(ch);
    const bool two_state = ch == 4 || ch == 6;
    EXPECT_EQ(r.view.IsEditable(ids::PositionEditId(ch)), !two_state);
    EXPECT_EQ(r.view.IsEnabled(ids::SpeedSliderId(ch)), !two_state);
    EXPECT_EQ(r.view.IsEnabled(ids::SpeedEditId(ch)), !two_state);
  }
  EXPECT_EQ(r.view.Value(ids::PositionSliderId(4)), 1);
  EXPECT_EQ(r.view.Text(ids::SpeedEditId(4)), "---");

  // Opening a project with no two-state channel gives every strip back its servo form.
  const std::string plain = r.dir.File("plain.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(plain, *table, {}));
  r.dialogs.files = {plain};
  r.presenter.Run(ids::kMenuOpenFile);
  EXPECT_TRUE(r.view.IsEditable(ids::PositionEditId(4)));
  EXPECT_TRUE(r.view.IsEnabled(ids::SpeedSliderId(6)));
  EXPECT_EQ(r.view.Value(ids::PositionSliderId(6)), 500);
}

TEST(ProjectCommands, AFileThatCannotBeOpenedChangesNothing) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "open dialog cancelled" : "missing file");
    ProjectRig r;
    MakeModifiedProject(r, true);
    const std::string missing = r.dir.File("brak.srv");
    r.dialogs.files = {cancelled ? std::nullopt : std::optional<std::string>(missing)};
    r.dialogs.answers = {Answer::kNo};
    r.presenter.Run(ids::kMenuOpenFile);
    if (cancelled) {
      EXPECT_EQ(r.dialogs.log, Names{"file 0"});
    } else {
      EXPECT_EQ(r.dialogs.log,
                (Names{"file 0", kNewOpenPrompt,
                       "message Błąd!: Nieudana próba otwarcia pliku -\n" + missing +
                           "\n\nPowód: plik nie istnieje."}));
      EXPECT_EQ(r.dialogs.last_style, 512);
      EXPECT_FALSE(r.dialogs.last_parented);
    }
    EXPECT_EQ(r.Names(), (Names{"Scena 0", "Dodana", "Scena 1", "Scena 2"}));
    EXPECT_EQ(r.presenter.ProjectName(), "loaded.srv");
    EXPECT_TRUE(r.presenter.Modified());
    EXPECT_TRUE(r.port.bytes.empty());
  }
}

TEST(ProjectCommands, AnOpenErrorSaysWhyTheFileCouldNotBeOpened) {
  ProjectRig r;
  r.Load(ThreeScenes());
  const std::string folder = r.dir.File("folder.srv");
  const std::string pipe = r.dir.File("pipe.srv");
  const std::string locked = r.dir.File("locked.srv");
  const std::string huge = r.dir.File("huge.srv");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_TRUE(scenes::WriteProjectFile(locked, pelkor::test::MakeTable(ThreeScenes()), {}));
  ASSERT_EQ(chmod(locked.c_str(), 0), 0);
  std::ofstream{huge};
  ASSERT_EQ(truncate(huge.c_str(), scenes::kMaxProjectFileBytes + 1), 0);
  const struct {
    std::string path;
    const char* reason;
    bool as_root = true;  // false: root reads any file, whatever its permissions say
  } cases[] = {
      {r.dir.File("brak.srv"), "plik nie istnieje."},
      {folder, "pod tą nazwą jest folder, a nie plik."},
      {huge + "/p.srv", "część ścieżki nie jest folderem."},
      {pipe, "to nie jest plik projektu, tylko potok, gniazdo albo urządzenie."},
      {huge, "to nie jest plik projektu: jest większy niż jakikolwiek projekt."},
      {locked, "brak prawa odczytu pliku.", false},
  };
  for (const auto& c : cases) {
    if (!c.as_root && geteuid() == 0) continue;
    SCOPED_TRACE(c.path);
    r.dialogs.log.clear();
    r.presenter.OpenAtStartup(c.path);
    EXPECT_EQ(r.dialogs.log, (Names{"message Błąd!: Nieudana próba otwarcia pliku -\n" + c.path +
                                    "\n\nPowód: " + c.reason}));
    EXPECT_EQ(r.Names(), (Names{"Scena 0", "Scena 1", "Scena 2"}));
  }
}

TEST(ProjectCommands, AReadOnlyProjectOpens) {
  ProjectRig r;
  const std::string path = r.dir.File("tylko.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path, pelkor::test::MakeTable(ThreeScenes()), {}));
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  r.presenter.OpenAtStartup(path);
  EXPECT_EQ(r.view.list, (Names{"Scena 0", "Scena 1", "Scena 2"}));
  EXPECT_EQ(r.presenter.ProjectName(), "tylko.srv");
}

// A close that may not be refused asks nothing; a modified project is kept whole in a new file of
// the folder it is given, its own file untouched; the port is closed whatever happens.
TEST(ProjectCommands, AForcedCloseAsksNothingAndKeepsAModifiedProject) {
  struct Case {
    const char* what;
    bool with_file;
    bool modified;
    bool folder_exists;
    const char* kept_as;  // the file's name in the folder; nullptr: nothing written
  };
  const Case cases[] = {
      {"unmodified, nothing to keep", true, false, true, nullptr},
      {"modified with a file", true, true, true, "loaded-20261216-101500.srv"},
      {"modified without a file", false, true, true, "projekt-20261216-101500.srv"},
      {"the folder is missing", true, true, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    if (c.modified) {
      MakeModifiedProject(r, c.with_file);
    } else {
      r.Load(ThreeScenes());
    }
    const std::string folder = r.dir.File(c.folder_exists ? "kept" : "missing");
    if (c.folder_exists) std::filesystem::create_directory(folder);
    const int closes_before = r.port.closes;
    const ProjectCommands::ForcedClose closed =
        r.presenter.OnForcedClose(folder, "20261216-101500");
    EXPECT_TRUE(r.dialogs.log.empty());
    EXPECT_EQ(r.port.closes, closes_before + 1);
    if (c.kept_as != nullptr) {
      EXPECT_EQ(closed.kept_in, folder + "/" + c.kept_as);
      EXPECT_EQ(closed.error, "");
      EXPECT_EQ(NamesIn(closed.kept_in), r.Names());
    } else {
      EXPECT_EQ(closed.kept_in, "");
      EXPECT_EQ(closed.error.empty(), !c.modified) << closed.error;
      if (c.modified) {
        EXPECT_NE(closed.error.find(folder), std::string::npos) << closed.error;
      }
    }
    if (c.with_file) {
      EXPECT_EQ(NamesIn(r.dir.File("loaded.srv")), (Names{"Scena 0", "Scena 1", "Scena 2"}));
    }
  }
}

// Two windows with the same project name, closed by the session in the same second: each keeps
// its own file, and the second never replaces the first.
TEST(ProjectCommands, ForcedClosesInTheSameSecondKeepAFileEach) {
  ProjectRig first;
  ProjectRig second;
  MakeModifiedProject(first, true);
  MakeModifiedProject(second, true);
  second.dialogs.texts = {"Druga"};
  second.presenter.Run("AddSceneClick");
  const std::string folder = first.dir.File("kept");
  std::filesystem::create_directory(folder);
  const std::string stamp = "20261216-101500";

  const ProjectCommands::ForcedClose a = first.presenter.OnForcedClose(folder, stamp);
  const ProjectCommands::ForcedClose b = second.presenter.OnForcedClose(folder, stamp);
  EXPECT_EQ(a.kept_in, folder + "/loaded-20261216-101500.srv");
  EXPECT_EQ(b.kept_in, folder + "/loaded-20261216-101500-2.srv");
  EXPECT_EQ(NamesIn(a.kept_in), first.Names());
  EXPECT_EQ(NamesIn(b.kept_in), second.Names());
  EXPECT_NE(first.Names(), second.Names());
  // Nothing else is left in the folder (no temporary file).
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 2);
}

// The session may end any moment once a close cannot wait: a cancelled upload's closing steps (end
// marker, erase, the five-second EEPROM wait) come only after the project is safe on disk.
TEST(ProjectCommands, AForcedCloseDuringAnUploadKeepsTheProjectBeforeTheCancelErases) {
  ProjectRig r;
  MakeModifiedProject(r, true);
  const std::string folder = r.dir.File("kept");
  std::filesystem::create_directory(folder);
  const std::string kept = folder + "/loaded-20261216-101500.srv";

  r.presenter.Run(ids::kMenuEraseAndProgramROM);
  // Through the erase and into the program.
  while (r.dialogs.log.size() < 2 || r.dialogs.progress_done < 2) {
    ASSERT_TRUE(r.rig.work_timer.running);
    r.rig.clock.Advance(std::chrono::milliseconds(r.rig.work_timer.armed_ms));
    r.rig.work_timer.running = false;
    r.presenter.StepWork();
  }
  r.port.Forget();
  r.dialogs.log.clear();
  std::vector<bool> kept_at_each_byte;
  r.port.on_send = [&] { kept_at_each_byte.push_back(std::filesystem::exists(kept)); };

  const ProjectCommands::ForcedClose closed = r.presenter.OnForcedClose(folder, "20261216-101500");
  EXPECT_EQ(closed.kept_in, kept);
  EXPECT_EQ(NamesIn(kept), r.Names());
  // The program's end marker, then the erase of the memory it was going into (scene 0 of the
  // project is at address 1), and no message: the window is going.
  EXPECT_EQ(pelkor::test::ToHex(r.port.bytes), "ff0000 fffb01 01");
  EXPECT_TRUE(r.dialogs.log.empty());
  EXPECT_EQ(kept_at_each_byte, std::vector<bool>(r.port.bytes.size(), true));
  EXPECT_EQ(r.port.log.back(), "close");
  EXPECT_FALSE(r.presenter.Session().Busy());
}

}  // namespace
}  // namespace pelkor::presenter
