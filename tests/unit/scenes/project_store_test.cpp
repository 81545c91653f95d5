// The pair of files a project is saved as, on a real file system: what stands in the folder after
// each save, when anything is in the way of either file, through a symbolic link, beside a newer
// program's settings file, and for a new file that must take a free name.

#include "scenes/project_store.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "scenes/project_settings_file.h"
#include "temp_dir.h"

namespace pelkor::scenes {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> Entries(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

const std::string kOldProject = "old project\r\n";
const std::string kOldSettings =
    R"({"format": "pelkor-settings", "version": 1, "channel_names": ["stara"]})";
const std::string kNewerSettings = R"({"format": "pelkor-settings", "version": 7})";

class ProjectStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    (*table_)[0].Name = "Start";
    (*table_)[0].Delay = 266;
    (*table_)[1].Name = "Koniec";
    options_.SetFlags({true}, {false, true});
    named_.channel_names[0] = "szczęka";
    named_.soundtrack = Soundtrack{"muzyka/piosenka.ogg", 0.5};
  }
  std::string Path(const std::string& name) const { return dir_.File(name); }
  std::string NewProject() const {
    const std::vector<std::uint8_t> bytes = EncodeProject(*table_, options_);
    return {bytes.begin(), bytes.end()};
  }
  // The settings file at `path`, read back.
  ProjectSettings SettingsIn(const std::string& path) const {
    ProjectSettings read;
    EXPECT_EQ(ReadSettingsFile(path, read).status, SettingsStatus::kRead) << path;
    return read;
  }

  test::TempDir dir_{"pelkor-store"};
  std::unique_ptr<SceneTable> table_ = std::make_unique<SceneTable>();
  channels::ChannelOptions options_;
  ProjectSettings named_;
};

// A folder in the way of a rename: a file cannot replace it, whoever asks.
void PutFolderAt(const std::string& path) {
  fs::remove(path);
  fs::create_directory(path);
  WriteText(path + "/inside", "x");
}

TEST_F(ProjectStoreTest, ASaveChangesBothFilesOrNeither) {
  const std::string srv = Path("p.srv");
  const std::string beside = srv + ".pelkor";
  enum class Left { kOld, kNew, kNone, kFolder, kNewer };
  struct Case {
    const char* what;
    std::function<void()> before;   // what stands in the folder before the save
    std::function<void()> between;  // what happens after both files are written, before renames
    bool defaults;                  // the save's settings are the defaults (else named_)
    StoredFile failed;
    int code;
    Left project, settings;  // what the two names hold afterwards
  };
  const auto old_pair = [&] {
    WriteText(srv, kOldProject);
    WriteText(beside, kOldSettings);
  };
  const Case cases[] = {
      {"both written", old_pair, {}, false, StoredFile::kNone, 0, Left::kNew, Left::kNew},
      {"a new pair", [] {}, {}, false, StoredFile::kNone, 0, Left::kNew, Left::kNew},
      {"defaults and no settings file: one file",
       [] {},
       {},
       true,
       StoredFile::kNone,
       0,
       Left::kNew,
       Left::kNone},
      {"defaults over a settings file replace it",
       old_pair,
       {},
       true,
       StoredFile::kNone,
       0,
       Left::kNew,
       Left::kNew},
      {"a damaged settings file is replaced",
       [&] { WriteText(beside, "{broken"); },
       {},
       false,
       StoredFile::kNone,
       0,
       Left::kNew,
       Left::kNew},
      {"a newer settings file is left as it is",
       [&] { WriteText(beside, kNewerSettings); },
       {},
       false,
       StoredFile::kNone,
       0,
       Left::kNew,
       Left::kNewer},
      {"a folder at the settings file",
       [&] { WriteText(srv, kOldProject), PutFolderAt(beside); },
       {},
       false,
       StoredFile::kSettings,
       EISDIR,
       Left::kOld,
       Left::kFolder},
      {"a read-only settings file",
       [&] { old_pair(), ::chmod(beside.c_str(), 0444); },
       {},
       false,
       StoredFile::kSettings,
       EACCES,
       Left::kOld,
       Left::kOld},
      {"a folder at the project file",
       [&] { PutFolderAt(srv), WriteText(beside, kOldSettings); },
       {},
       false,
       StoredFile::kProject,
       EISDIR,
       Left::kFolder,
       Left::kOld},
      {"a read-only project file",
       [&] { old_pair(), ::chmod(srv.c_str(), 0444); },
       {},
       false,
       StoredFile::kProject,
       EACCES,
       Left::kOld,
       Left::kOld},
      {"the settings file's rename fails: the project file is put back", old_pair,
       [&] { PutFolderAt(beside); }, false, StoredFile::kSettings, EISDIR, Left::kOld,
       Left::kFolder},
      {"the settings file's rename fails: the new project file is taken away", [] {},
       [&] { PutFolderAt(beside); }, false, StoredFile::kSettings, EISDIR, Left::kNone,
       Left::kFolder},
      {"the project file's rename fails", old_pair, [&] { PutFolderAt(srv); }, false,
       StoredFile::kProject, 0, Left::kFolder, Left::kOld},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(srv);
    fs::remove_all(beside);
    c.before();
    const ProjectSettings settings = c.defaults ? ProjectSettings{} : named_;

    const SaveResult r = SaveProject(srv, *table_, options_, settings, c.between);

    EXPECT_EQ(r.ok, c.failed == StoredFile::kNone) << r.error;
    EXPECT_EQ(r.failed, c.failed);
    if (c.failed != StoredFile::kNone) {
      const std::string& file = c.failed == StoredFile::kProject ? srv : beside;
      EXPECT_EQ(r.failed_path, file);
      EXPECT_NE(r.error.find(file), std::string::npos) << r.error;
      if (c.code != 0) {
        EXPECT_EQ(r.code, c.code) << r.error;
      }
    }
    EXPECT_EQ(r.settings_left_newer, c.settings == Left::kNewer);
    const auto check = [&](const std::string& path, Left left, const std::string& old_text,
                           const std::function<void()>& check_new) {
      switch (left) {
        case Left::kOld:
          EXPECT_EQ(ReadText(path), old_text) << path;
          break;
        case Left::kNew:
          check_new();
          break;
        case Left::kNone:
          EXPECT_FALSE(fs::exists(fs::symlink_status(path))) << path;
          break;
        case Left::kFolder:
          EXPECT_TRUE(fs::is_directory(path)) << path;
          break;
        case Left::kNewer:
          EXPECT_EQ(ReadText(path), kNewerSettings) << path;
          break;
      }
    };
    check(srv, c.project, kOldProject, [&] { EXPECT_EQ(ReadText(srv), NewProject()); });
    check(beside, c.settings, kOldSettings, [&] { EXPECT_EQ(SettingsIn(beside), settings); });
    // Nothing but the two names: no temporary file, no second name of an old one.
    std::set<std::string> expected;
    if (c.project != Left::kNone) expected.insert("p.srv");
    if (c.settings != Left::kNone) expected.insert("p.srv.pelkor");
    EXPECT_EQ(Entries(dir_.Path()), expected);
  }
}

// Opened through a link, saved through it, opened through it again: both files are beside the
// link's target, the link stays a link, and the soundtrack is found from there.
TEST_F(ProjectStoreTest, ThroughASymbolicLinkBothFilesAreBesideItsTarget) {
  fs::create_directory(Path("real"));
  const std::string target = Path("real/target.srv");
  const std::string link = Path("link.srv");
  WriteText(target, kOldProject);
  fs::create_symlink("real/target.srv", link);
  ProjectSettings settings = named_;
  settings.soundtrack->path = Path("real/muzyka/piosenka.ogg");

  const SaveResult r = SaveProject(link, *table_, options_, settings);

  ASSERT_TRUE(r) << r.error;
  EXPECT_EQ(r.project_file, target);
  EXPECT_EQ(r.settings_file, target + ".pelkor");
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadText(target), NewProject());
  EXPECT_EQ(Entries(dir_.Path()), (std::set<std::string>{"link.srv", "real"}));
  EXPECT_EQ(Entries(Path("real")), (std::set<std::string>{"target.srv", "target.srv.pelkor"}));
  ProjectSettings kept = SettingsIn(target + ".pelkor");
  EXPECT_EQ(kept.channel_names[0], "szczęka");
  EXPECT_EQ(kept.soundtrack->path, "muzyka/piosenka.ogg");
  // What an open through the link reads.
  EXPECT_EQ(SettingsPathFor(link), target + ".pelkor");
  EXPECT_EQ(SoundtrackFileFor(link, kept.soundtrack->path), settings.soundtrack->path);
}

// A new file never replaces one: a name whose project or settings file is taken is passed over,
// and a settings file left there alone is never taken for the new project's.
TEST_F(ProjectStoreTest, ANewProjectTakesTheFirstNameFreeForBothFiles) {
  for (const bool defaults : {false, true}) {
    SCOPED_TRACE(defaults ? "default settings" : "named channels");
    const std::string folder = Path(defaults ? "a" : "b");
    fs::create_directory(folder);
    WriteText(folder + "/k.srv.pelkor", kOldSettings);
    WriteText(folder + "/k-2.srv", kOldProject);
    const ProjectSettings settings = defaults ? ProjectSettings{} : named_;

    const SaveResult r = SaveNewProject(folder, "k", ".srv", *table_, options_, settings);

    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(r.project_file, folder + "/k-3.srv");
    EXPECT_EQ(ReadText(folder + "/k-3.srv"), NewProject());
    EXPECT_EQ(ReadText(folder + "/k.srv.pelkor"), kOldSettings);
    EXPECT_EQ(ReadText(folder + "/k-2.srv"), kOldProject);
    std::set<std::string> expected = {"k.srv.pelkor", "k-2.srv", "k-3.srv"};
    if (!defaults) {
      expected.insert("k-3.srv.pelkor");
      EXPECT_EQ(SettingsIn(folder + "/k-3.srv.pelkor"), settings);
    }
    EXPECT_EQ(Entries(folder), expected);
  }
  const SaveResult missing =
      SaveNewProject(Path("missing"), "k", ".srv", *table_, options_, named_);
  EXPECT_FALSE(missing);
  EXPECT_EQ(missing.failed, StoredFile::kProject);
  EXPECT_EQ(missing.code, ENOENT);
}

}  // namespace
}  // namespace pelkor::scenes
