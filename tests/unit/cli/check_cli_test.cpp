// pelkorctl check on small project files with known lateness: the JSON object, the exit status,
// and the channel names of the settings file in the text output.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using nlohmann::json;
using test::RunPelkorctl;
using test::SceneRow;

struct CheckCase {
  const char* name;
  std::vector<int> inverted;
  std::vector<SceneRow> scenes;
  const char* late;       // the "late" array expected, as JSON text
  const char* unchanged;  // the "unchanged" array expected
  double duration_s;
  std::vector<int> addresses;
  int exit_code;
};
void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckJson : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckJson, PrintsTheWarningsAndFigures) {
  const CheckCase& c = GetParam();
  pelkor::test::TempDir dir;
  const std::string path = dir.File("show.srv");
  scenes::SceneTable table = pelkor::test::MakeTable(c.scenes);
  table[1].Name = "\xaf" "aba";  // "Żaba" in Windows-1250
  ASSERT_TRUE(scenes::WriteProjectFile(path, table, pelkor::test::MakeOptions(c.inverted, {})));

  const test::ProcessResult r = RunPelkorctl({"check", path, "--json"});
  EXPECT_EQ(r.exit_code, c.exit_code) << r.err;
  const json out = json::parse(r.out);
  EXPECT_EQ(out["late"], json::parse(c.late));
  EXPECT_EQ(out["unchanged"], json::parse(c.unchanged));
  EXPECT_DOUBLE_EQ(out["duration_s"].get<double>(), c.duration_s);
  ASSERT_EQ(out["addresses"].size(), c.addresses.size());
  for (std::size_t i = 0; i < c.addresses.size(); ++i) {
    const json& a = out["addresses"][i];
    EXPECT_EQ(a["address"], c.addresses[i]);
    EXPECT_EQ(a["bytes"].get<int>(), 3 * a["records"].get<int>());
    EXPECT_GT(a["rom_s"].get<double>(), a["ram_s"].get<double>());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CheckJson,
    testing::Values(
        CheckCase{"InTime",
                  {},
                  {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 200, 1}}}},
                  "[]",
                  "[]",
                  2.0,
                  {0},
                  0},
        // 200 units at speed 1 take 2 s; the scene holds 1 s.
        CheckCase{"OneLate",
                  {},
                  {{0, 10, {{1, 100, 1}}}, {0, 10, {{1, 300, 1}}}},
                  R"([{"scene": 1, "name": "Żaba", "address": 0, "channel": 1, "late_s": 1.0}])",
                  "[]",
                  2.0,
                  {0},
                  1},
        // Address 2's first scene is reached at once; address 0's servo on channel 4 (inverted)
        // carries its unfinished move into scene 3, which changes nothing.
        CheckCase{"AddressesInvertedAndUnchanged",
                  {4},
                  {{0, 10, {{4, 100, 1}}},
                   {2, 5, {{4, 900, 1}}},
                   {0, 10, {{4, 500, 1}}},
                   {0, 10, {{4, 500, 1}}}},
                  R"([{"scene": 2, "name": "Scena 2", "address": 0, "channel": 4, "late_s": 3.0},
                      {"scene": 3, "name": "Scena 3", "address": 0, "channel": 4, "late_s": 2.0}])",
                  "[3]",
                  3.5,
                  {0, 2},
                  1}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

TEST(CheckText, NamesChannelsByTheSettingsBesideTheProject) {
  pelkor::test::TempDir dir;
  const std::string path = dir.File("show.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(
      path, pelkor::test::MakeTable({{0, 10, {{2, 100, 1}}}, {0, 10, {{2, 300, 1}}}}), {}));
  scenes::ProjectSettings settings;
  settings.channel_names[1] = "szczęka";
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  const test::ProcessResult r = RunPelkorctl({"check", path});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.out.find("channel 2 (szczęka): 1.000 s late"), std::string::npos) << r.out;

  // The motion rate is a setting too: twice as fast, the move is in time.
  settings.units_per_second_per_speed = 200;
  ASSERT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  EXPECT_EQ(RunPelkorctl({"check", path}).exit_code, 0);
}

// The window's words in the text follow the desktop's language; the JSON never does.
TEST(CheckText, TheDefaultChannelNameFollowsTheDesktopsLanguageAndTheJsonDoesNot) {
  pelkor::test::TempDir dir;
  const std::string path = dir.File("show.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(
      path, pelkor::test::MakeTable({{0, 10, {{2, 100, 1}}}, {0, 10, {{2, 300, 1}}}}), {}));
  const auto run = [&path](const char* desktop, bool as_json) {
    std::vector<std::string> args = {"-u", "LANGUAGE", "-u", "LC_ALL", "-u", "LC_MESSAGES",
                                     "-u", "LANG", desktop, PELKORCTL_PATH, "check", path};
    if (as_json) args.emplace_back("--json");
    return test::RunProcess("/usr/bin/env", args).out;
  };
  EXPECT_NE(run("LANG=C", false).find("kanał 2 (Kanał 2)"), std::string::npos);
  EXPECT_NE(run("LANGUAGE=en", false).find("channel 2 (Channel 2)"), std::string::npos);
  EXPECT_EQ(run("LANGUAGE=en", true), run("LANG=C", true));
}

// A person reads a scene's number as the window's list shows it, from 1, in every text of
// pelkorctl; the JSON keeps its index from 0.
TEST(SceneNumbers, EveryTextCountsScenesFromOne) {
  pelkor::test::TempDir dir;
  const std::string path = dir.File("show.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(path,
                                       pelkor::test::MakeTable({{0, 10, {{4, 100, 1}}},
                                                                {2, 5, {{4, 900, 1}}},
                                                                {0, 10, {{4, 500, 1}}},
                                                                {0, 10, {{4, 500, 1}}}}),
                                       pelkor::test::MakeOptions({4}, {})));
  const std::string damaged = dir.File("damaged.srv");
  std::ofstream(damaged, std::ios::binary) << std::string(36, '\0') << "\x05Sce";
  const struct {
    std::vector<std::string> args;
    bool on_stderr;
    std::string says;
  } cases[] = {
      {{"check", path}, false, "late: scene 3 \"Scena 2\", address 0, channel 4"},
      {{"check", path}, false, "unchanged: scene 4 \"Scena 3\" changes nothing"},
      {{"check", path, "--json"}, false, R"("unchanged":[3])"},
      {{"plot", path, "-o", dir.File("x.svg"), "--to", "5"},
       true,
       "scene 5 is past the last scene (4)"},
      {{"play", path, "--port", "/dev/null", "--from", "5"},
       true,
       "--from 5 is past the last scene (4)"},
      {{"dump", damaged}, true, "the data ends inside scene 1: its 4 bytes were dropped"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const test::ProcessResult r = RunPelkorctl(c.args);
    const std::string& said = c.on_stderr ? r.err : r.out;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

}  // namespace
}  // namespace pelkor
