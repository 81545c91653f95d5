// Sync of a show with its music: a show of one-second scenes played against a soundtrack with a
// click at each scene's start, on a real sound server (PulseAudio with a null sink, started here),
// each scene's 90 bytes sent through a serial port on a pseudo-terminal. Two runs:
//
//   music clock    the scenes' deadlines are the music's position (audio/audio_clock.h), as the
//                  window and pelkorctl play run a show with a soundtrack
//   system clock   the same show started with the music and paced by the monotonic clock alone
//
// For each: the error of every scene, the time its first byte reached the line less the time the
// server says the music reached its click (tests/support/sound_server.h), as p50, p99 and max of
// its size, the median with its sign, and the first and last minute's medians (a drift shows as
// their difference). A null sink plays at the monotonic clock's pace, so the system clock does
// not drift from it here as it does from a sound card's crystal (tens of ppm: some 30 ms over ten
// minutes); what it does show is the start, which the system clock cannot see, and every
// underrun of a busy machine, after which the music sounds later than its samples were due.
//
// Usage: bench_soundtrack [minutes, default 10] [music|system: that run alone]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_clock.h"
#include "audio/output.h"
#include "audio/sound.h"
#include "exec/clock.h"
#include "exec/playback_schedule.h"
#include "exec/scene_frames.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "sound_server.h"

namespace {

using namespace pelkor;
using Clock = std::chrono::steady_clock;
constexpr int kRate = 48000;
constexpr int kDelay = 10;  // 1 s scenes
constexpr int kBaud = 115200;

std::shared_ptr<const audio::Sound> Clicks(int scenes) {
  auto sound = std::make_shared<audio::Sound>();
  sound->sample_rate = kRate;
  sound->channels = 1;
  sound->samples.assign(static_cast<std::size_t>(scenes + 1) * kRate, 0.0f);
  for (int k = 1; k < scenes; ++k) {
    for (int i = 0; i < kRate / 200; ++i) {
      sound->samples[static_cast<std::size_t>(k) * kRate + static_cast<std::size_t>(i)] = 0.9f;
    }
  }
  return sound;
}

double Percentile(std::vector<double> v, double p) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
  return v[i];
}

void Run(const char* name, bool music_clock, int scenes,
         const std::shared_ptr<const audio::Sound>& sound) {
  scenes::SceneTable table;
  for (int k = 0; k < scenes; ++k) {
    table[k].Delay = kDelay;
    table[k].Position[0] = 100 + k % 100;
    table[k].Speed[0] = 5;
  }
  table.LastScene = scenes - 1;
  const channels::ChannelOptions options;

  test::SinkListener listener;
  test::PtyPair pty;
  link::SerialPort port;
  if (!listener.Listening() || !port.OpenCOM(pty.SlaveName(), kBaud)) {
    std::printf("%-13s cannot run: no listener or no port\n", name);
    return;
  }
  const std::unique_ptr<audio::Output> output = audio::MakeSystemOutput();
  exec::SteadyClock system;
  audio::AudioClock music(*output, system);
  exec::Clock& pace = music_clock ? static_cast<exec::Clock&>(music) : system;

  exec::PlaybackSchedule schedule(table);
  const exec::PlaybackSettings settings{false, 1, kBaud};
  if (!output->Start(sound, Clock::duration::zero())) {
    std::printf("%-13s cannot run: %s\n", name, output->Problem().c_str());
    return;
  }
  const Clock::time_point anchor = system.Now();
  if (music_clock) music.Follow(anchor);
  exec::SendScene(port, table[0], options);
  schedule.Play(0, anchor);
  for (;;) {
    pace.SleepUntil(schedule.Due());
    const exec::PlaybackStep step = schedule.Step(pace.Now(), settings);
    for (int k : step.show) exec::SendScene(port, table[k], options);
    if (step.next == exec::PlaybackNext::kEnded) break;
  }
  port.Drain();
  // The last click still sounds when the system clock ends the show ahead of the music.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  output->Stop();

  const std::size_t bytes = exec::SceneFrameBytes();
  pty.WaitForBytes(bytes * static_cast<std::size_t>(scenes));
  const std::vector<test::PtyPair::Arrival> arrivals = pty.Arrivals();
  const std::vector<Clock::time_point> heard = listener.Onsets();
  if (arrivals.size() < bytes * scenes) {
    std::printf("%-13s lost frames: %zu bytes\n", name, arrivals.size());
    return;
  }
  // Each scene against the click heard nearest to its frames (within half a scene): a click lost
  // to an underrun leaves its scene out of the figures, and is counted.
  std::vector<double> errors, sizes;
  int worst = 0;
  int lost = 0;
  double worst_size = -1;
  // The search follows the error so far: a show that drifts from its music pairs each scene with
  // its own click, not the neighbour's, once the drift passes half a scene.
  Clock::duration drift{};
  for (int k = 1; k < scenes; ++k) {
    const Clock::time_point sent = arrivals[bytes * static_cast<std::size_t>(k)].time;
    const auto click =
        test::SinkListener::Nearest(heard, sent - drift, std::chrono::milliseconds(300));
    if (!click) {
      ++lost;
      continue;
    }
    drift = sent - *click;
    const double e = std::chrono::duration<double, std::milli>(sent - *click).count();
    errors.push_back(e);
    sizes.push_back(std::fabs(e));
    if (sizes.back() > worst_size) {
      worst_size = sizes.back();
      worst = k;
    }
  }
  if (errors.empty()) {
    std::printf("%-13s no click heard\n", name);
    return;
  }
  const std::size_t minute = std::min<std::size_t>(60, errors.size());
  const std::vector<double> first(errors.begin(), errors.begin() + minute);
  const std::vector<double> last(errors.end() - minute, errors.end());
  std::printf("%-13s |error| p50 %6.2f ms  p99 %6.2f ms  max %6.2f ms   median %+6.2f ms   "
              "first minute %+6.2f, last %+6.2f ms   worst: scene %d   clicks lost %d\n",
              name, Percentile(sizes, 0.5), Percentile(sizes, 0.99),
              *std::max_element(sizes.begin(), sizes.end()), Percentile(errors, 0.5),
              Percentile(first, 0.5), Percentile(last, 0.5), worst, lost);
}

}  // namespace

int main(int argc, char** argv) {
  const int minutes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int scenes = minutes * 60;
  test::SoundServer server;
  if (!server.Running()) {
    std::printf("no sound server: %s\n", server.Problem().c_str());
    return 0;
  }
  const auto sound = Clicks(scenes);
  {
    // The server's account of its sink is off for a moment when the first stream ever joins it
    // (tests/unit/presenter/music_server_test): a second of silence goes first.
    const std::unique_ptr<audio::Output> warm = audio::MakeSystemOutput();
    test::SinkListener settle;
    warm->Start(Clicks(1), Clock::duration::zero());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    warm->Stop();
  }
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::printf("%d scenes of 1 s against their music's clicks (+: frames after the music)\n",
              scenes);
  const std::string only = argc > 2 ? argv[2] : "";
  if (only != "system") Run("music clock", true, scenes, sound);
  if (only != "music") Run("system clock", false, scenes, sound);
  return 0;
}
