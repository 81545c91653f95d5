// Playback timing of a long show: 1000 scenes held 100 ms each, every scene's 90 bytes sent
// through a serial port on a pseudo-terminal, three ways at once in the same run:
//
//   schedule, precise sleep   the playback schedule, slept on SteadyClock (pelkorctl play)
//   schedule, 1 ms timer      the playback schedule, each wait a one-shot sleep of whole
//                             milliseconds up to the deadline (as the window arms its timer)
//   naive re-armed timer      after each scene a fresh one-shot sleep of the scene's delay
//
// For each: the end's drift from the sum of the delays, the worst single step (how far one
// scene's interval strayed from 100 ms), the worst lateness of a scene against the ideal grid, and
// for the schedule the stalls: steps that woke more than 0.1 s late (a loaded machine), from which
// the schedule counts on rather than cut the following scenes short; each shifts the rest of the
// show by its lateness. Target: without stalls the schedule ends within a few milliseconds of the
// sum of the delays, while the naive timer drifts by its wake-up latency at every step.
//
// Usage: bench_playback [scenes, default 1000]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include "exec/clock.h"
#include "exec/playback_schedule.h"
#include "exec/scene_frames.h"
#include "link/serial_port.h"
#include "pty_pair.h"

namespace {

using namespace pelkor;
using Clock = std::chrono::steady_clock;
constexpr int kDelay = 1;  // 0.1 s
constexpr int kBaud = 115200;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

struct Run {
  const char* name;
  std::vector<Clock::time_point> shown;  // when each scene's frames had been handed over
  int stalls = 0;  // steps that ran more than a delay unit late: the schedule counts on from them
};

// A port on its own pseudo-terminal, for one way of playing.
struct Line {
  Line() { port.OpenCOM(pty.SlaveName(), kBaud); }
  test::PtyPair pty;
  link::SerialPort port;
};

void PlayWithSchedule(const scenes::SceneTable& table, Run& run,
                      const std::function<void(Clock::time_point)>& wait_until) {
  Line line;
  exec::PlaybackSchedule schedule(table);
  exec::SendScene(line.port, table[0], {});
  run.shown.push_back(Clock::now());
  schedule.Play(0, run.shown.back());
  for (;;) {
    wait_until(schedule.Due());
    const Clock::time_point now = Clock::now();
    if (now - schedule.Due() > exec::kStallLimit) ++run.stalls;
    const exec::PlaybackStep step = schedule.Step(now, {false, 1});
    for (int k : step.show) exec::SendScene(line.port, table[k], {});
    // The end is noticed one last hold after the last scene: it counts as a step too.
    const bool ended = step.next == exec::PlaybackNext::kEnded;
    if (!step.show.empty() || ended) run.shown.push_back(Clock::now());
    if (ended) break;
  }
}

void PlayNaively(const scenes::SceneTable& table, Run& run) {
  Line line;
  for (int k = 0; k <= table.LastScene; ++k) {
    if (k > 0) std::this_thread::sleep_for(exec::SceneHoldTime(table[k - 1]));
    exec::SendScene(line.port, table[k], {});
    run.shown.push_back(Clock::now());
  }
  // The last scene's hold, as the window serves it before it notices the end.
  std::this_thread::sleep_for(exec::SceneHoldTime(table[table.LastScene]));
  run.shown.push_back(Clock::now());
}

void Print(const Run& run, int scenes) {
  const auto step = std::chrono::milliseconds(100 * kDelay);
  double worst_step = 0, worst_late = 0;
  for (std::size_t i = 1; i < run.shown.size(); ++i) {
    worst_step = std::max(worst_step, std::abs(Ms(run.shown[i] - run.shown[i - 1] - step)));
    const auto ideal = run.shown[0] + step * static_cast<long>(i);
    worst_late = std::max(worst_late, Ms(run.shown[i] - ideal));
  }
  const auto ideal_end = run.shown[0] + step * scenes;
  std::printf("  %-26s %+10.3f ms %12.3f ms %12.3f ms %8d\n", run.name,
              Ms(run.shown.back() - ideal_end), worst_step, worst_late, run.stalls);
}

}  // namespace

int main(int argc, char** argv) {
  const int scenes = std::clamp(argc > 1 ? std::atoi(argv[1]) : 1000, 2, 2000);
  scenes::SceneTable table;
  for (int k = 0; k < scenes; ++k) {
    table[k].Name = "s";
    table[k].Address = static_cast<std::uint8_t>(k % 3);
    table[k].Delay = kDelay;
    table[k].Position.fill(100 + (k % 2) * 800);
    table[k].Speed.fill(20);
  }
  table.LastScene = scenes - 1;

  Run precise{"schedule, precise sleep", {}};
  Run timer{"schedule, 1 ms timer", {}};
  Run naive{"naive re-armed timer", {}};
  exec::SteadyClock clock;
  std::thread a([&] {
    PlayWithSchedule(table, precise, [&](Clock::time_point due) { clock.SleepUntil(due); });
  });
  std::thread b([&] {
    PlayWithSchedule(table, timer, [](Clock::time_point due) {
      std::this_thread::sleep_for(
          std::chrono::milliseconds(exec::TimerMilliseconds(due, Clock::now())));
    });
  });
  std::thread c([&] { PlayNaively(table, naive); });
  a.join();
  b.join();
  c.join();

  std::printf("%d scenes of %d ms, the ideal show %.1f s, run side by side:\n", scenes,
              100 * kDelay, scenes * kDelay / 10.0);
  std::printf("  %-26s %13s %15s %15s %8s\n", "", "end drift", "worst step", "worst late",
              "stalls");
  Print(precise, scenes);
  Print(timer, scenes);
  Print(naive, scenes);
  return 0;
}
