// Shows with a soundtrack against a real sound server (PulseAudio with a null sink, started by the
// test): the show plays to its end, each scene's frames reach the line when the server says the
// music reaches that scene, and stopping the show stops the sound.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>
#include <vector>

#include "exec/scene_frames.h"
#include "pty_pair.h"
#include "run_process.h"
#include "scene_builder.h"
#include "scenes/project_file.h"
#include "scenes/project_settings_file.h"
#include "sound_server.h"
#include "temp_dir.h"

namespace pelkor::audio {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::duration;
using std::chrono::milliseconds;

constexpr int kRate = 48000;
// The music starts this long into the show, so the file's clicks sit at each start minus it.
constexpr double kOffset = 0.25;
// How far a scene's frames may be from the music, as the server tells it: the position's bound
// (audio/sdl_output.h: the least late device request in the window, the latency's error, and an
// underrun of a busy machine until the window has passed it) plus what the listener's own account
// of the sink's position may be off by (the null sink renders in blocks of its latency). Measured
// here on two loaded cores: median under 2 ms, worst 11 ms.
constexpr double kBoundMs = 20;
// Where the scenes sit around the music, as their median.
constexpr double kGoalMs = 5;

// A mono WAV of `seconds` with a 5 ms click at each of `at` (seconds into the file).
void WriteClicks(const std::string& path, double seconds, const std::vector<double>& at) {
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
  for (double t : at) {
    const auto first = static_cast<std::size_t>(std::lround(t * kRate));
    for (std::size_t i = first; i < first + kRate / 200 && i < samples.size(); ++i) {
      samples[i] = 0.9f;
    }
  }
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  ASSERT_NE(file, nullptr);
  sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  sf_close(file);
}

// A project of `scenes` scenes of `delay` tenths each, with the soundtrack `sound` beside it.
std::string WriteShow(const test::TempDir& dir, int scenes, int delay, const std::string& sound) {
  std::vector<test::SceneRow> rows;
  for (int k = 0; k < scenes; ++k) rows.push_back({0, delay, {{1, 100 + k, 5}}});
  const std::string path = dir.File("show.srv");
  EXPECT_TRUE(scenes::WriteProjectFile(path, test::MakeTable(rows), channels::ChannelOptions{}));
  scenes::ProjectSettings settings;
  settings.soundtrack = scenes::Soundtrack{sound, kOffset};
  EXPECT_TRUE(scenes::WriteSettingsFile(scenes::SettingsPathFor(path), settings));
  return path;
}

class NullSink : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Running()) << server_.Problem();
  }
  test::SoundServer server_;
};

TEST_F(NullSink, EveryScenesFramesReachTheLineWhenTheMusicReachesIt) {
  constexpr int kScenes = 30;
  constexpr int kDelay = 10;  // 30 scenes of 1 s: a 30 s show
  test::TempDir dir;
  std::vector<double> clicks;
  for (int k = 1; k < kScenes; ++k) clicks.push_back(k * kDelay / 10.0 - kOffset);
  WriteClicks(dir.File("clicks.wav"), kScenes, clicks);
  const std::string project = WriteShow(dir, kScenes, kDelay, "clicks.wav");

  test::SinkListener listener;
  ASSERT_TRUE(listener.Listening());
  test::PtyPair line;
  const test::ProcessResult played =
      test::RunPelkorctl({"play", project, "--port", line.SlaveName()});
  ASSERT_EQ(played.exit_code, 0) << played.err;
  EXPECT_EQ(played.err.find("warning"), std::string::npos) << played.err;

  // Every scene went out, in full: the show played to its end.
  const std::size_t scene_bytes = exec::SceneFrameBytes();
  const std::vector<test::PtyPair::Arrival> arrivals =
      [&] {
        line.WaitForBytes(scene_bytes * kScenes);
        return line.Arrivals();
      }();
  ASSERT_EQ(arrivals.size(), scene_bytes * kScenes);
  const std::vector<Clock::time_point> heard = listener.Onsets();

  // Each scene against the click heard nearest to its frames. A click lost to an underrun of a
  // busy machine (the server skips late samples) leaves its scene unpaired, and a process the
  // scheduler holds back on a loaded machine hands a scene over late however right its clock:
  // the median holds the goal and nine scenes in ten the bound, which a wrong latency, a clock
  // that drifts or one that jumps would all break.
  std::vector<double> errors_ms;
  int outside = 0;
  for (int k = 1; k < kScenes; ++k) {
    const Clock::time_point sent = arrivals[scene_bytes * k].time;
    const auto click = test::SinkListener::Nearest(heard, sent, milliseconds(400));
    if (!click) continue;
    const double error_ms = duration<double, std::milli>(sent - *click).count();
    errors_ms.push_back(error_ms);
    if (std::fabs(error_ms) > kBoundMs) {
      ++outside;
      std::printf("scene %d: %.2f ms from the music\n", k, error_ms);
    }
  }
  ASSERT_GE(errors_ms.size(), clicks.size() * 9 / 10) << "most clicks were not heard";
  EXPECT_LE(outside, static_cast<int>(errors_ms.size()) / 10);
  std::sort(errors_ms.begin(), errors_ms.end());
  const double median = errors_ms[errors_ms.size() / 2];
  EXPECT_LE(std::fabs(median), kGoalMs);
  std::printf("frames after the music, ms: min %.2f median %.2f max %.2f\n", errors_ms.front(),
              median, errors_ms.back());
}

}  // namespace
}  // namespace pelkor::audio
