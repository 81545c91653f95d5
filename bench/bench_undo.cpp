// Undo on a full project (2000 scenes): the memory a history of 10,000 ordinary edits holds per
// step, and the time to undo and redo the largest step, one speed applied to every scene.
// Prints figures only.

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "scenes/project.h"

namespace {

using pelkor::scenes::History;
using pelkor::scenes::kChannelCount;
using pelkor::scenes::kSceneCapacity;
using pelkor::scenes::Project;
using pelkor::scenes::SceneFields;

std::size_t HeapInUse() {
  return mallinfo2().uordblks;
}

void FillProject(Project& project) {
  project.Reset("Scena 0", 10);
  for (int k = 1; k < kSceneCapacity; ++k) {
    project.InsertAfter(k - 1, "Scena " + std::to_string(k));
  }
  for (int k = 0; k < kSceneCapacity; ++k) {
    SceneFields fields;
    fields.Delay = k % 50;
    for (int c = 0; c < kChannelCount; ++c) {
      fields.Position[static_cast<std::size_t>(c)] = 100 + (k + c) % 800;
      fields.Speed[static_cast<std::size_t>(c)] = 1 + (k + c) % 20;
    }
    project.Store(k, fields);
  }
  project.MarkSaved();
  project.ForgetHistory();
}

// One of the ordinary edits a user makes, chosen by `i`: strip stores, renames, moves, adds and
// deletes, in the proportions of composing a show.
void OrdinaryEdit(Project& project, int i) {
  const int k = (i * 7919) % (project.Scenes().Count() - 1);
  switch (i % 10) {
    case 7:
      project.Rename(k, "Ruch " + std::to_string(i));
      break;
    case 8:
      project.Swap(k, k + 1);
      break;
    case 9:
      if (i % 20 == 9) {
        project.Delete(k);
      } else {
        project.InsertAfter(k, "Nowa " + std::to_string(i));
      }
      break;
    default: {
      const auto& scene = project.Scenes()[k];
      SceneFields fields{scene.Address, scene.Delay, scene.Position, scene.Speed};
      fields.Position[static_cast<std::size_t>(i % kChannelCount)] = 1 + i % 999;
      project.Store(k, fields);
    }
  }
}

double Milliseconds(std::chrono::steady_clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

int main() {
  Project project;
  FillProject(project);

  const std::size_t heap_before = HeapInUse();
  const History& history = project.Steps();
  // Some edits change nothing (a value the scene holds already) and make no step.
  int edits = 0;
  while (history.StepCount() < 10000) OrdinaryEdit(project, edits++);
  const std::size_t heap_after = HeapInUse();
  std::printf("history limits: %zu steps, %zu MiB\n", History::kMaxSteps, History::kMaxBytes >> 20);
  std::printf("%d ordinary edits on %d scenes: %zu steps kept\n", edits, kSceneCapacity,
              history.StepCount());
  std::printf(
      "memory per step: %.0f bytes counted by the history, %.0f bytes measured (heap)\n",
      static_cast<double>(history.BytesHeld()) / static_cast<double>(history.StepCount()),
      static_cast<double>(heap_after - heap_before) / static_cast<double>(history.StepCount()));

  FillProject(project);
  project.SetAllSpeeds(3);
  std::printf("apply-to-all speed over %d scenes: one step of %zu bytes\n", kSceneCapacity,
              history.BytesHeld());
  const auto t0 = std::chrono::steady_clock::now();
  project.Undo();
  const auto t1 = std::chrono::steady_clock::now();
  project.Redo();
  const auto t2 = std::chrono::steady_clock::now();
  std::printf("undo: %.3f ms, redo: %.3f ms\n", Milliseconds(t1 - t0), Milliseconds(t2 - t1));
  return 0;
}
