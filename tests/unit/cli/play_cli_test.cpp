// pelkorctl play run as a process against a project file and a pseudo-terminal as the serial
// port: which frames arrive, and roughly when (the bounds are loose on purpose: they catch a
// wrong schedule, not a busy machine's jitter).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "exec/scene_frames.h"
#include "line_tail.h"
#include "link/byte_sink.h"
#include "pty_pair.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using test::RunPelkorctl;
using test::SceneRow;

constexpr std::size_t kSceneBytes = 90;

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class PlayCli : public ::testing::Test {
 protected:
  // Three scenes at addresses 1, 2, 3 with delays 0.3 s, 0 and 0.2 s.
  void SetUp() override {
    ASSERT_FALSE(dir_.Path().empty());
    table_ = test::MakeTable({{1, 3, {{1, 500, 20}}}, {2, 0, {{2, 300, 10}}}, {3, 2, {}}});
    options_ = test::MakeOptions({1}, {});
    ASSERT_TRUE(scenes::WriteProjectFile(project_, table_, options_));
  }

  Bytes SceneFrames(int k) const {
    link::ByteRecorder out;
    exec::SendScene(out, table_[k], options_);
    return out.bytes;
  }

  test::TempDir dir_{"pelkor-play"};
  std::string project_ = dir_.File("show.srv");
  scenes::SceneTable table_;
  channels::ChannelOptions options_;
};

TEST_F(PlayCli, SendsEachScenesFramesAtItsTime) {
  test::PtyPair pty;
  const auto r =
      RunPelkorctl({"play", project_, "--port", pty.SlaveName(), "--from", "2", "--repeat", "2"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "played 5 scenes in 2 passes in 0:01\n");

  // From the second scene (index 1, as --from counts from 1): 1 and at once 2; after 2's 0.2 s
  // the second pass: 0, then 0.3 s later 1 and 2; the end comes 0.2 s after that.
  const struct {
    int scene;
    long at_ms;
  } shown[] = {{1, 0}, {2, 0}, {0, 200}, {1, 500}, {2, 500}};
  Bytes expected;
  for (const auto& s : shown) {
    const Bytes frames = SceneFrames(s.scene);
    expected.insert(expected.end(), frames.begin(), frames.end());
  }
  ASSERT_EQ(pty.WaitForBytes(expected.size()), expected);
  const auto arrivals = pty.Arrivals();
  for (std::size_t i = 0; i < std::size(shown); ++i) {
    const auto at = arrivals[i * kSceneBytes].time - arrivals[0].time;
    EXPECT_GT(at, std::chrono::milliseconds(shown[i].at_ms) - 30ms) << "scene shown " << i;
    EXPECT_LT(at, std::chrono::milliseconds(shown[i].at_ms) + 150ms) << "scene shown " << i;
  }
}

TEST_F(PlayCli, CtrlCSwitchesEveryChannelOffAtAddressZero) {
  test::PtyPair pty;
  // The progress line goes to a terminal of its own.
  test::PtyPair terminal;
  test::BackgroundPelkorctl play({"play", project_, "--port", pty.SlaveName(), "--loop"},
                                 terminal.SlaveName(), dir_.File("err.txt"));
  ASSERT_TRUE(play.Started());
  ASSERT_GE(pty.WaitForBytes(3 * kSceneBytes, 10s).size(), 3 * kSceneBytes);
  play.Signal(SIGINT);
  EXPECT_EQ(play.Wait(10s), 130);

  link::ByteRecorder stop;
  exec::SendPlaybackStop(stop);
  const Bytes got = test::WaitForEnding(pty, stop.bytes, 10s);
  ASSERT_EQ(got.size() % kSceneBytes, 0u);
  EXPECT_EQ(Bytes(got.end() - kSceneBytes, got.end()), stop.bytes);
  EXPECT_EQ(ReadText(dir_.File("err.txt")),
            "pelkorctl: play stopped: channels 1-18 switched off at address 0\n");
  const Bytes screen = terminal.Bytes();
  const std::string text(screen.begin(), screen.end());
  // The scenes go by their number in the list, from 1.
  EXPECT_NE(text.find("\rscene 1 \"Scena 0\"  pass 1 (looping)"), std::string::npos) << text;
}

TEST_F(PlayCli, ALineThatGoesAwayEndsTheShowWithAnError) {
  test::PtyPair pty;
  test::BackgroundPelkorctl play({"play", project_, "--port", pty.SlaveName(), "--loop"},
                                 dir_.File("out.txt"), dir_.File("err.txt"));
  ASSERT_TRUE(play.Started());
  ASSERT_GE(pty.WaitForBytes(kSceneBytes, 10s).size(), kSceneBytes);
  pty.CloseMaster();
  EXPECT_EQ(play.Wait(10s), 1);
  const std::string err = ReadText(dir_.File("err.txt"));
  EXPECT_EQ(err.rfind("pelkorctl: play failed: ", 0), 0u) << err;
}

TEST_F(PlayCli, OneSceneInOnePassIsCountedInTheSingular) {
  test::PtyPair pty;
  const auto r = RunPelkorctl({"play", project_, "--port", pty.SlaveName(), "--from", "3"});
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "played 1 scene in 1 pass in 0:00\n");
}

TEST_F(PlayCli, BadInputIsOneLineAndNothingIsSent) {
  test::PtyPair pty;
  const std::string empty = dir_.File("empty.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(empty, test::MakeTable({}), options_));
  const struct {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{"play", project_, "--port", pty.SlaveName(), "--from", "4"},
       "--from 4 is past the last scene (3)"},
      {{"play", project_, "--port", pty.SlaveName(), "--from", "0"}, "0 is outside 1..2000"},
      {{"play", project_, "--port", pty.SlaveName(), "--loop", "--repeat", "2"}, "--repeat"},
      {{"play", project_, "--port", pty.SlaveName(), "--repeat", "0"}, "--repeat"},
      {{"play", empty, "--port", pty.SlaveName()}, "holds no scene"},
      {{"play", project_, "--port", "/dev/pelkor-no-such-port"}, "pelkor-no-such-port"},
  };
  for (const auto& c : cases) {
    const auto r = RunPelkorctl(c.args);
    EXPECT_NE(r.exit_code, 0) << c.says;
    EXPECT_EQ(r.err.rfind("pelkorctl: ", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
  EXPECT_TRUE(pty.Bytes().empty());
}

}  // namespace
}  // namespace pelkor

namespace pelkor {
namespace {

// A show with a soundtrack where no sound can play (no server, and SDL told to try only one):
// one warning line, and the show runs to its end on the system clock. --no-audio, a missing file
// and a soundtrack that names a pipe (never waited on), likewise, each as its own case.
struct NoMusicCase {
  const char* what;
  enum { kSong, kNone, kPipe } song;
  bool no_audio;
  const char* warning;  // what the one warning line holds; empty: no warning at all
};

void PrintTo(const NoMusicCase& c, std::ostream* os) { *os << c.what; }

class PlayWithoutMusic : public ::testing::TestWithParam<NoMusicCase> {};

TEST_P(PlayWithoutMusic, WarnsOnceAndPlaysOnTheSystemClock) {
  const NoMusicCase& c = GetParam();
  test::TempDir dir{"pelkor-play-music"};
  const std::string project = dir.File("show.srv");
  ASSERT_TRUE(scenes::WriteProjectFile(project, test::MakeTable({{1, 2, {}}, {2, 2, {}}}), {}));
  scenes::ProjectSettings settings;
  settings.soundtrack = scenes::Soundtrack{"song.wav", 0};
  ASSERT_TRUE(scenes::WriteSettingsFile(project + ".pelkor", settings));
  if (c.song == NoMusicCase::kSong) test::WriteWav(dir.File("song.wav"), 1.0);
  if (c.song == NoMusicCase::kPipe) {
    ASSERT_EQ(::mkfifo(dir.File("song.wav").c_str(), 0600), 0);
  }

  // Only the sound server's client is tried, and the server named is not there.
  setenv("SDL_AUDIODRIVER", "pulseaudio", 1);
  setenv("PULSE_SERVER", ("unix:" + dir.File("no-server")).c_str(), 1);
  test::PtyPair line;
  std::vector<std::string> args = {"play", project, "--port", line.SlaveName()};
  if (c.no_audio) args.push_back("--no-audio");
  const auto start = std::chrono::steady_clock::now();
  int exit_code = -1;
  {
    // In the background, so that a show that hangs is a failure, not a test that never ends.
    test::BackgroundPelkorctl play(args, dir.File("out.txt"), dir.File("err.txt"));
    exit_code = play.Wait(20s);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("PULSE_SERVER");
  test::ProcessResult played{exit_code, ReadText(dir.File("out.txt")),
                             ReadText(dir.File("err.txt"))};

  EXPECT_EQ(played.exit_code, 0) << played.err;
  EXPECT_EQ(line.WaitForBytes(2 * kSceneBytes).size(), 2 * kSceneBytes);
  EXPECT_GE(took, 400ms) << "the holds were not kept";
  const std::string warning = c.warning;
  if (warning.empty()) {
    EXPECT_EQ(played.err, "");
  } else {
    EXPECT_EQ(std::count(played.err.begin(), played.err.end(), '\n'), 1) << played.err;
    EXPECT_NE(played.err.find(warning), std::string::npos) << played.err;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayWithoutMusic,
    ::testing::Values(NoMusicCase{"NoServer", NoMusicCase::kSong, false, "no sound device"},
                      NoMusicCase{"NoAudioFlag", NoMusicCase::kSong, true, ""},
                      NoMusicCase{"MissingFile", NoMusicCase::kNone, false, "soundtrack"},
                      NoMusicCase{"SongIsAPipe", NoMusicCase::kPipe, false, "it is a pipe"}),
    [](const ::testing::TestParamInfo<NoMusicCase>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace pelkor
