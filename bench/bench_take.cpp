// Recording: the cost of one recorded live move, and how many scenes a busy take makes per minute
// (with the time to turn it into scenes and put them into a full-size list as one step, and to
// undo that step). Prints figures only.

#include <chrono>
#include <cstdio>
#include <string>

#include "exec/take.h"
#include "scenes/project.h"

namespace {

using pelkor::exec::Clock;
using pelkor::exec::Pose;
using pelkor::exec::Take;
using std::chrono::milliseconds;
using Wall = std::chrono::steady_clock;

double Us(Wall::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

// A busy performance: a move every `step` of virtual time on one of six channels in turn, as
// two sticks and a few keys give it.
Take Perform(int minutes, milliseconds step, int budget, long long* events, double* us_per_event) {
  Pose pose;
  for (int c = 0; c < 6; ++c) {
    pose.Position[static_cast<std::size_t>(c)] = 500;
    pose.Speed[static_cast<std::size_t>(c)] = 20;
  }
  const Clock::TimePoint begin{};
  Take take(begin, pose, budget);
  const auto length = std::chrono::minutes(minutes);
  long long n = 0;
  const Wall::time_point start = Wall::now();
  for (Clock::Duration t{}; t < length; t += step, ++n) {
    auto& p = pose.Position[static_cast<std::size_t>(n % 6)];
    p = 100 + static_cast<int>((p + 37 * n) % 800);
    if (!take.Record(begin + t, pose)) break;
  }
  *us_per_event = Us(Wall::now() - start) / static_cast<double>(n);
  take.End(begin + length);
  *events = n;
  return take;
}

}  // namespace

int main() {
  // The cost of a recorded move, without a limit on scenes (the grid keeps one pose per slot).
  long long events = 0;
  double us = 0;
  const Take ten = Perform(10, milliseconds(2), 1 << 30, &events, &us);
  std::printf("recorded move: %.3f us each (%lld moves of a 10-minute take, a move every 2 ms)\n",
              us, events);
  std::printf("slots kept: %zu (slot 0 and at most one per 0.1 s after it: %d)\n",
              ten.Entries().size(), 6001);

  // Scenes per minute of a busy take, and what putting one into a list costs.
  const Take busy = Perform(3, milliseconds(30), pelkor::scenes::kSceneCapacity - 1, &events, &us);
  const double per_minute = static_cast<double>(busy.ScenesMade()) * 60.0 /
                            (busy.EndSlot() / 10.0 > 0 ? busy.EndSlot() / 10.0 : 1);
  std::printf(
      "busy take (a move every 30 ms): %.0f scenes per minute; the list's %d scenes last "
      "%.1f minutes of it\n",
      per_minute, pelkor::scenes::kSceneCapacity, pelkor::scenes::kSceneCapacity / per_minute);

  pelkor::scenes::Project project;
  project.Reset("Pusta scena", 10);
  project.MarkSaved();
  Wall::time_point t0 = Wall::now();
  const pelkor::exec::Splice splice = pelkor::exec::InsertTake(busy, 0, 1, 0, 1);
  const double convert_ms = Us(Wall::now() - t0) / 1000.0;
  t0 = Wall::now();
  project.ReplaceScenes(splice.first, splice.replaced, splice.scenes, "nagranie 1",
                        splice.first + static_cast<int>(splice.scenes.size()) - 1);
  const double insert_ms = Us(Wall::now() - t0) / 1000.0;
  t0 = Wall::now();
  project.Undo();
  const double undo_ms = Us(Wall::now() - t0) / 1000.0;
  std::printf(
      "%zu scenes: made in %.2f ms, put into the list as one step in %.2f ms, undone in "
      "%.2f ms (history holds %zu kB)\n",
      splice.scenes.size(), convert_ms, insert_ms, undo_ms, project.Steps().BytesHeld() / 1024);
  return 0;
}
