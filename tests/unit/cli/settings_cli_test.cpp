// The settings beside a project through pelkorctl dump and build: carried both ways, checked on
// build, and a damaged file warned about without failing the dump.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using nlohmann::json;
using test::RunPelkorctl;

// Sends settings through pelkorctl as JSON: build reads a project from standard input and writes
// the settings beside it, and dump puts them back under the "settings" key. ProjectJson supplies
// the input by dumping a plain project and adding the settings under test. It uses its own file
// name, plain.srv, so whatever appears at show.srv comes from the test's own steps.
class SettingsCli : public testing::Test {
 protected:
  // A dump of a one-scene project, with `settings` added when not null.
  std::string ProjectJson(const json& settings) {
    const std::string srv = dir_.File("plain.srv");
    // EXPECT rather than ASSERT, because a fatal assertion can only return from a void function.
    EXPECT_TRUE(scenes::WriteProjectFile(srv, pelkor::test::MakeTable({{0, 10, {}}}), {}));
    json project = json::parse(RunPelkorctl({"dump", srv}).out);
    // With no settings file the key must be absent, so any settings in the result are those passed
    // in.
    EXPECT_FALSE(project.contains("settings"));
    if (!settings.is_null()) project["settings"] = settings;
    return project.dump();
  }
  pelkor::test::TempDir dir_;
};

TEST_F(SettingsCli, BuildWritesThemBesideTheProjectAndDumpCarriesThemBack) {
  const json settings = json::parse(
      R"({"channel_names": ["szczęka", "lewe oko"], "motion": {"units_per_second_per_speed": 40},
          "soundtrack": {"path": "muzyka/piosenka.ogg", "offset_s": 0.5}})");
  const std::string srv = dir_.File("show.srv");
  const test::ProcessResult built = RunPelkorctl({"build", "-", "-o", srv}, ProjectJson(settings));
  ASSERT_EQ(built.exit_code, 0) << built.err;
  scenes::ProjectSettings read;
  ASSERT_EQ(scenes::ReadSettingsFile(srv + ".pelkor", read).status, scenes::SettingsStatus::kRead);
  // Channel labels count from 1, so 2 is the second name given; the JSON array below counts from
  // 0.
  EXPECT_EQ(read.ChannelLabel(2), "lewe oko");
  EXPECT_EQ(read.units_per_second_per_speed, 40);
  ASSERT_TRUE(read.soundtrack);
  EXPECT_EQ(read.soundtrack->path, "muzyka/piosenka.ogg");

  const json dumped = json::parse(RunPelkorctl({"dump", srv}).out);
  EXPECT_EQ(dumped["settings"]["channel_names"][0], "szczęka");
  // Two names went in, yet the dump lists all 18 channels.
  EXPECT_EQ(dumped["settings"]["channel_names"].size(), 18u);
  EXPECT_EQ(dumped["settings"]["motion"]["units_per_second_per_speed"], 40.0);
  EXPECT_EQ(dumped["settings"]["soundtrack"],
            json::parse(R"({"path": "muzyka/piosenka.ogg", "offset_s": 0.5})"));
}

TEST_F(SettingsCli, BuildRefusesUnsoundSettingsAndWritesNothing) {
  const std::string srv = dir_.File("show.srv");
  const test::ProcessResult built =
      RunPelkorctl({"build", "-", "-o", srv},
                   ProjectJson(json::parse(R"({"motion": {"units_per_second_per_speed": -1}})")));
  EXPECT_EQ(built.exit_code, 1);
  EXPECT_NE(built.err.find("settings: the motion rate"), std::string::npos) << built.err;
  // Opening for reading fails when the file does not exist, which shows that the refused build
  // left no project behind.
  std::ifstream in(srv);
  EXPECT_FALSE(in.good());
}

TEST_F(SettingsCli, ADamagedSettingsFileIsWarnedAboutAndTheDumpGoesOn) {
  const std::string srv = dir_.File("show.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(srv, pelkor::test::MakeTable({{0, 10, {}}}), {}));
  // Not valid JSON. The temporary stream closes here, before dump reads the file.
  std::ofstream(srv + ".pelkor") << "{broken";
  const test::ProcessResult dumped = RunPelkorctl({"dump", srv});
  EXPECT_EQ(dumped.exit_code, 0);
  EXPECT_NE(dumped.err.find("warning: '" + srv + ".pelkor' was not read"), std::string::npos)
      << dumped.err;
  // Parsing also proves that the warning stayed out of stdout, where it would have broken the
  // JSON.
  EXPECT_FALSE(json::parse(dumped.out).contains("settings"));
}

// What stands beside the output decides what build may write: a folder fails the build, naming
// the settings file, with the project file as it was; a newer program's settings file is left
// and the build says the settings were not written.
TEST_F(SettingsCli, BuildBesideASettingsFileItCannotReplace) {
  struct Case {
    const char* what;
    bool folder;  // a folder at the settings file; else a newer program's settings file
    int exit_code;
    const char* says;
  };
  const Case cases[] = {
      {"a folder", true, 1, ".pelkor': it is not a regular file"},
      {"a newer file", false, 0,
       ".pelkor' is of a newer version and was left as it is; the settings were not written"},
  };
  const std::string newer = R"({"format": "pelkor-settings", "version": 7})";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const test::TempDir dir;
    const std::string srv = dir.File("show.srv");
    std::ofstream(srv) << "old";
    if (c.folder) {
      std::filesystem::create_directory(srv + ".pelkor");
    } else {
      std::ofstream(srv + ".pelkor") << newer;
    }
    const std::string input = ProjectJson(json::parse(R"({"channel_names": ["szczęka"]})"));
    const test::ProcessResult built = RunPelkorctl({"build", "-", "-o", srv}, input);
    EXPECT_EQ(built.exit_code, c.exit_code) << built.err;
    EXPECT_NE(built.err.find("'" + srv + c.says), std::string::npos) << built.err;
    std::ifstream in(srv, std::ios::binary);
    const std::string project{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(project == "old", c.folder);
    if (!c.folder) {
      std::ifstream kept(srv + ".pelkor", std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), newer);
    }
  }
}

}  // namespace
}  // namespace pelkor
