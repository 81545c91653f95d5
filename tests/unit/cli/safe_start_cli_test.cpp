// pelkorctl play --safe-start and pelkorctl rest, run as processes against a project with its
// settings file and a pseudo-terminal as the serial port.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exec/safe_start.h"
#include "exec/scene_frames.h"
#include "line_tail.h"
#include "link/byte_sink.h"
#include "link/protocol.h"
#include "pty_pair.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"

namespace pelkor {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using test::RunPelkorctl;

// Runs pelkorctl against a project in a temporary folder and compares the bytes reaching the
// pseudo-terminal with bytes built in the test process. The fixture writes the project and its
// settings, then Scene, Capped and Rest record the expected frames through the link and exec
// functions. Tests therefore check which frames are sent, in what order and when, rather than the
// encoding itself. Both scenes must encode to exactly this many bytes, because waits and arrival
// indexes count in multiples of it.
constexpr std::size_t kSceneBytes = 90;

Bytes Append(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class SafeStartCli : public ::testing::Test {
 protected:
  // Scene 0 moves channel 1 (inverted) to 400 at speed 20, scene 1 channel 2 to 300 at speed 2.
  // The settings make the model fast (1000 units/s per speed), so the capped wait at speed 3 is
  // 999 / 3000 s = 333 ms; the rest pose is channel 1 at 700 and channel 5 of address 3 at 250.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    table_ = test::MakeTable({{1, 2, {{1, 400, 20}}}, {1, 1, {{2, 300, 2}}}});
    options_ = test::MakeOptions({1}, {});
    ASSERT_TRUE(scenes::WriteProjectFile(project_, table_, options_));
    settings_.units_per_second_per_speed = 1000;
    settings_.rest_pose = {{1, 1, 700}, {3, 5, 250}};
    // The commands are given only the project path, so the settings must be at that path plus
    // ".pelkor".
    ASSERT_TRUE(scenes::WriteSettingsFile(project_ + ".pelkor", settings_));
  }
  Bytes Scene(int k) const {
    link::ByteRecorder out;
    exec::SendScene(out, table_[k], options_);
    return out.bytes;
  }
  Bytes Capped(int k, int cap) const {
    link::ByteRecorder out;
    exec::SendCappedScene(out, table_[k], options_, 1, cap);
    return out.bytes;
  }
  // Repeats the pose from SetUp in the same order, with only channel 1 inverted; a change to
  // settings_.rest_pose must be made here too.
  Bytes Rest(int cap) const {
    link::ByteRecorder out;
    link::MoveAddressCommend(out, 1, 1, 700, cap, true);
    link::MoveAddressCommend(out, 3, 5, 250, cap, false);
    return out.bytes;
  }

  test::TempDir dir_{"pelkor-safe"};
  // Initialised from dir_, so it must stay declared after it.
  std::string project_ = dir_.File("show.srv");
  scenes::SceneTable table_;
  channels::ChannelOptions options_;
  scenes::ProjectSettings settings_;
};

TEST_F(SafeStartCli, PlaySendsTheCappedFirstSceneWaitsTheModelledTimeThenPlaysOnSchedule) {
  test::PtyPair pty;
  const auto r = RunPelkorctl({"play", project_, "--port", pty.SlaveName(), "--safe-start"});
  ASSERT_EQ(r.exit_code, 0) << r.err;

  // The cap is 3: channel 1's speed 20 is capped, scene 1 is the show's own.
  Bytes capped = Capped(0, 3);
  // The expected bytes come from SendCappedScene, so this fixed value is what shows that the cap
  // took effect.
  EXPECT_EQ(capped[3], 3) << "the speed byte of channel 1's frame";
  const Bytes expected = Append(Append(capped, Scene(0)), Scene(1));
  // Must be fatal: the loop below reads arrivals up to index 180, which needs the full 270 bytes.
  ASSERT_EQ(pty.WaitForBytes(expected.size()), expected);
  const auto arrivals = pty.Arrivals();
  // The scene itself follows the 333 ms wait, and the next comes 200 ms later: 333 + 200 = 533.
  const long shown_ms[] = {0, 333, 533};
  for (std::size_t i = 0; i < std::size(shown_ms); ++i) {
    // Times count from the first byte received, which leaves out process start-up. The second
    // block must then arrive between 303 and 483 ms, with more room on the late side for
    // scheduling delays.
    const auto at = arrivals[i * kSceneBytes].time - arrivals[0].time;
    EXPECT_GT(at, std::chrono::milliseconds(shown_ms[i]) - 30ms) << "frames " << i;
    EXPECT_LT(at, std::chrono::milliseconds(shown_ms[i]) + 150ms) << "frames " << i;
  }
}

TEST_F(SafeStartCli, PlayTakesTheCapGivenAndKeepsALowerSpeed) {
  test::PtyPair pty;
  const auto r = RunPelkorctl(
      {"play", project_, "--port", pty.SlaveName(), "--from", "2", "--safe-start", "5"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  // The second scene's (index 1's) speed 2 is below the cap: the capped frames are its own.
  EXPECT_EQ(Capped(1, 5), Scene(1));
  EXPECT_EQ(pty.WaitForBytes(2 * kSceneBytes), Append(Scene(1), Scene(1)));
}

TEST_F(SafeStartCli, CtrlCSendsTheRestPoseAtTheCappedSpeed) {
  test::PtyPair pty;
  test::BackgroundPelkorctl play(
      {"play", project_, "--port", pty.SlaveName(), "--loop", "--safe-start", "4"},
      dir_.File("out.txt"), dir_.File("err.txt"));
  ASSERT_TRUE(play.Started());
  // 270 bytes cover the capped scene and both show scenes, so the signal lands after the safe
  // start, while --loop keeps the process playing.
  ASSERT_GE(pty.WaitForBytes(3 * kSceneBytes, 10s).size(), 3 * kSceneBytes);
  play.Signal(SIGINT);
  // 128 plus SIGINT's number 2, the shell convention for a process ended by that signal.
  EXPECT_EQ(play.Wait(10s), 130);
  const Bytes rest = Rest(4);
  // How much the loop sent before the signal varies, so only the ending is compared. The size
  // check keeps the iterator subtraction inside the vector.
  const Bytes got = test::WaitForEnding(pty, rest, 10s);
  ASSERT_GE(got.size(), rest.size());
  EXPECT_EQ(Bytes(got.end() - static_cast<long>(rest.size()), got.end()), rest);
  std::ifstream err(dir_.File("err.txt"));
  const std::string text((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "pelkorctl: play stopped: the rest pose sent at speed 4\n");
}

TEST_F(SafeStartCli, RestSendsTheRestPose) {
  // Without --speed the cap is 3, as with a bare --safe-start.
  for (const auto& [args, cap] : {std::pair{std::vector<std::string>{}, 3},
                                  std::pair{std::vector<std::string>{"--speed", "9"}, 9}}) {
    test::PtyPair pty;
    std::vector<std::string> command = {"rest", project_, "--port", pty.SlaveName()};
    command.insert(command.end(), args.begin(), args.end());
    const auto r = RunPelkorctl(command);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, "sent the rest pose: 2 channels at speed " + std::to_string(cap) + "\n");
    EXPECT_EQ(test::WaitForEnding(pty, Rest(cap), 10s), Rest(cap));
  }
}

TEST_F(SafeStartCli, RestWithoutARestPoseFailsAndSendsNothing) {
  // Replaces the file from SetUp with default settings, so the file exists but holds no pose.
  ASSERT_TRUE(scenes::WriteSettingsFile(project_ + ".pelkor", scenes::ProjectSettings{}));
  test::PtyPair pty;
  const auto r = RunPelkorctl({"rest", project_, "--port", pty.SlaveName()});
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.err, "pelkorctl: rest: " + project_ + " has no rest pose\n");
  EXPECT_TRUE(pty.Bytes().empty());
}

TEST_F(SafeStartCli, DumpAndBuildCarryTheSettings) {
  // Speed 6 differs from the 3 used when none is given, so a value lost on the way would show.
  settings_.safe_start = {true, 6, true};
  ASSERT_TRUE(scenes::WriteSettingsFile(project_ + ".pelkor", settings_));
  const auto dumped = RunPelkorctl({"dump", project_});
  ASSERT_EQ(dumped.exit_code, 0) << dumped.err;
  EXPECT_NE(dumped.out.find(R"("rest_pose": [)"), std::string::npos) << dumped.out;
  EXPECT_NE(dumped.out.find(R"("address": 3)"), std::string::npos) << dumped.out;
  EXPECT_NE(dumped.out.find(R"("park_on_exit": true)"), std::string::npos) << dumped.out;

  const std::string copy = dir_.File("copy.srv");
  // Build reads the dump from standard input, and the copy has a new name, so the settings read
  // back below can only come from the dumped text.
  const auto built = RunPelkorctl({"build", "-", "-o", copy}, dumped.out);
  ASSERT_EQ(built.exit_code, 0) << built.err;
  scenes::ProjectSettings read;
  ASSERT_EQ(scenes::ReadSettingsFile(copy + ".pelkor", read).status, scenes::SettingsStatus::kRead);
  EXPECT_EQ(read.rest_pose, settings_.rest_pose);
  EXPECT_EQ(read.safe_start, settings_.safe_start);
}

}  // namespace
}  // namespace pelkor
