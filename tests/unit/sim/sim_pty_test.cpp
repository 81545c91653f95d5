// pelkor-sim as a user runs it: its published port, and pelkorctl talking to it over the
// pseudo-terminal, closing and reopening the line between commands.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cpu_load.h"
#include "link/serial_port.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "sim/events.h"
#include "sim_process.h"
#include "temp_dir.h"

namespace pelkor::sim {
namespace {

using namespace std::chrono_literals;
using test::OfKind;
using test::RunPelkorctl;
using test::SimProcess;

const std::string kProject = std::string(PELKOR_FIXTURES) + "/worked_example.srv";

bool Exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

// The compiled programs as the upload sends them, after the erase frame.
std::vector<std::uint8_t> CompiledRom() {
  const test::ProcessResult compiled = RunPelkorctl({"compile", kProject, "--rom", "--raw"});
  EXPECT_EQ(compiled.exit_code, 0) << compiled.err;
  return {compiled.out.begin() + 4, compiled.out.end()};
}

TEST(SimProcess, PublishesItsPortWhilePelkorctlListsItAndRemovesItOnExit) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    SimProcess sim;
    ASSERT_EQ(sim.Port(), sim.RuntimeDir() + "/pelkor/ports/sim0");
    ASSERT_TRUE(Exists(sim.Port()));
    SimProcess second({}, sim.RuntimeDir());
    EXPECT_EQ(second.Port(), sim.RuntimeDir() + "/pelkor/ports/sim1");

    const char* saved = getenv("XDG_RUNTIME_DIR");
    const std::string previous = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", sim.RuntimeDir().c_str(), 1);
    const test::ProcessResult ports = RunPelkorctl({"ports"});
    const test::ProcessResult taken =
        test::RunProcess(PELKOR_SIM_PATH, {"--name", "sim0"}, "", test::kToolsInEnglish);
    saved ? setenv("XDG_RUNTIME_DIR", previous.c_str(), 1) : unsetenv("XDG_RUNTIME_DIR");
    EXPECT_NE(ports.out.find(sim.Port() + "\n" + second.Port() + "\n"), std::string::npos)
        << ports.out;
    EXPECT_NE(taken.exit_code, 0);
    EXPECT_NE(taken.err.find("in use"), std::string::npos) << taken.err;

    EXPECT_EQ(sim.Stop(signal), 0);
    EXPECT_FALSE(Exists(sim.Port()));
    EXPECT_TRUE(Exists(second.Port()));
  }
}

TEST(SimProcess, AnEepromUploadStoresExactlyTheCompiledProgramsWithoutOverrun) {
  SimProcess sim;
  ASSERT_FALSE(sim.Port().empty());
  const std::vector<std::uint8_t> expected = CompiledRom();
  const test::ProcessResult upload =
      RunPelkorctl({"upload", kProject, "--rom", "--port", sim.Port()});
  ASSERT_EQ(upload.exit_code, 0) << upload.err;

  std::string stored;
  const auto events = sim.WaitFor([&](const SimProcess::Events& all) {
    stored.clear();
    for (const auto& p : OfKind(all, "program")) stored += p["bytes"].get<std::string>();
    return stored.size() >= 2 * expected.size();
  });
  EXPECT_EQ(stored, Hex(expected));
  for (const auto& p : OfKind(events, "program")) {
    EXPECT_EQ(p["memory"], "rom");
    EXPECT_EQ(p["lost"], 0);
    EXPECT_EQ(p["taken"], 1);
  }
  EXPECT_EQ(OfKind(events, "erase").size(), 1u);
  EXPECT_TRUE(OfKind(events, "eeprom_overrun").empty());
  EXPECT_TRUE(OfKind(events, "bad_frame").empty());
  EXPECT_TRUE(OfKind(events, "rate_mismatch").empty());
}

TEST(SimProcess, TheSameBytesWithoutPausesOverrunTheEeprom) {
  SimProcess sim;
  ASSERT_FALSE(sim.Port().empty());
  const test::ProcessResult raw = RunPelkorctl({"compile", kProject, "--rom", "--raw"});
  ASSERT_EQ(raw.exit_code, 0);
  link::SerialPort port;
  ASSERT_TRUE(port.OpenCOM(sim.Port(), 9600)) << port.LastError();
  ASSERT_TRUE(
      port.SendBytes(reinterpret_cast<const unsigned char*>(raw.out.data()), raw.out.size()));
  port.CloseCOM();

  // Every record after the first comes while that one is being written, the end marker too: the
  // recording is never closed, so no program is stored.
  const std::size_t records = CompiledRom().size() / 3 - 2;  // without begin and end
  const auto events = sim.WaitFor([&](const SimProcess::Events& all) {
    return OfKind(all, "eeprom_overrun").size() >= records;
  });
  const auto overruns = OfKind(events, "eeprom_overrun");
  ASSERT_EQ(overruns.size(), records);
  EXPECT_LT(overruns[0]["gap_ms"].get<double>(), 30.0);
  EXPECT_TRUE(OfKind(events, "program").empty());
}

// A project whose EEPROM upload pauses after about 150 records: eight scenes at address 0, each
// moving all 18 channels somewhere new.
std::string WriteManyRecordsProject(const std::string& dir) {
  std::vector<test::SceneRow> rows;
  for (int k = 0; k < 8; ++k) {
    test::SceneRow scene{0, 1, {}};
    for (int c = 1; c <= 18; ++c) scene.channels.push_back({c, 100 + 50 * k + c, 1 + k});
    rows.push_back(scene);
  }
  const std::string path = dir + "/many.srv";
  EXPECT_TRUE(scenes::WriteProjectFile(path, test::MakeTable(rows), {}));
  return path;
}

// With every core busy, the sim reads the line late, by milliseconds at a time. The pauses it
// judges are still the sender's: an upload paced by pelkorctl loses nothing, and the same bytes
// written at once still overrun the EEPROM.
TEST(SimProcess, OnABusyMachineJudgesTheSendersPausesNotItsOwnLateReads) {
  struct Case {
    const char* name;
    bool paced;
  };
  test::TempDir dir;
  const std::string project = WriteManyRecordsProject(dir.Path());
  const test::ProcessResult raw = RunPelkorctl({"compile", project, "--rom", "--raw"});
  ASSERT_EQ(raw.exit_code, 0) << raw.err;
  const std::size_t program_bytes = raw.out.size() - 4;  // without the erase frame
  const std::size_t records = program_bytes / 3 - 2;     // without begin and end
  for (const Case& c : {Case{"paced", true}, Case{"unpaced", false}}) {
    SCOPED_TRACE(c.name);
    SimProcess sim;
    ASSERT_FALSE(sim.Port().empty());
    test::CpuLoad load;
    if (c.paced) {
      const test::ProcessResult upload =
          RunPelkorctl({"upload", project, "--rom", "--port", sim.Port()});
      ASSERT_EQ(upload.exit_code, 0) << upload.err;
    } else {
      link::SerialPort port;
      ASSERT_TRUE(port.OpenCOM(sim.Port(), 9600)) << port.LastError();
      ASSERT_TRUE(
          port.SendBytes(reinterpret_cast<const unsigned char*>(raw.out.data()), raw.out.size()));
      port.CloseCOM();
    }
    const auto events = sim.WaitFor([&](const SimProcess::Events& all) {
      return !OfKind(all, "program").empty() || OfKind(all, "eeprom_overrun").size() >= records;
    });
    const auto programs = OfKind(events, "program");
    EXPECT_EQ(OfKind(events, "eeprom_overrun").size(), c.paced ? 0u : records);
    ASSERT_EQ(programs.size(), c.paced ? 1u : 0u);
    if (c.paced) {
      EXPECT_EQ(programs[0]["lost"], 0);
      EXPECT_EQ(programs[0]["bytes"].get<std::string>().size(), 2 * program_bytes);
    }
  }
}

// Every command is a host of its own: each opens the line, sends, and closes it again.
TEST(SimProcess, FollowsARateFrameAndGarblesWhatTheHostSendsAtTheOldRate) {
  SimProcess sim({"--address", "1"});
  ASSERT_FALSE(sim.Port().empty());
  const auto frame = [&](const std::vector<std::string>& args, const std::string& baud) {
    std::vector<std::string> all = {"frame"};
    all.insert(all.end(), args.begin(), args.end());
    all.insert(all.end(), {"--port", sim.Port(), "--baud", baud});
    const test::ProcessResult r = RunPelkorctl(all);
    EXPECT_EQ(r.exit_code, 0) << r.err;
  };
  const auto wait_for = [&](std::size_t count) {
    return sim.WaitFor([&](const SimProcess::Events& all) { return all.size() >= count; });
  };
  frame({"set-baud", "4"}, "9600");
  EXPECT_EQ(wait_for(1).back()["baud"], 38400);
  frame({"move", "1", "2", "500", "20"}, "9600");
  EXPECT_EQ(wait_for(2).back()["event"], "rate_mismatch");
  frame({"move", "1", "2", "500", "20"}, "38400");
  const auto events = wait_for(3);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[2]["event"], "move");
  EXPECT_EQ(events[2]["taken"], 1);
  EXPECT_EQ(events[2]["position"], 500);
}

}  // namespace
}  // namespace pelkor::sim
