#pragma once
// The scene table: up to 2000 scenes, the list the user composes.
//
// Invariants kept by every operation that edits the table:
//  1. The scenes in use are Scenes[0] .. Scenes[LastScene], each with a non-empty Name. A scan of
//     the table stops at the first empty Name, and after kSceneCapacity records at the latest.
//  2. Every record after LastScene is cleared (empty name, all numbers 0).
//  3. A channel is off in a scene exactly when its Position is 0.

#include <array>
#include <cstdint>
#include <string>

#include "channels/channel_options.h"
#include "text/translate.h"

namespace pelkor::scenes {

constexpr int kSceneCapacity = 2000;
constexpr int kChannelCount = channels::kChannelCount;
// Names are limited at entry so that the file's length byte always matches the bytes written.
constexpr std::size_t kMaxNameBytes = 255;

// The number a person reads for the scene at `index` (the table's and JSON's count from 0): its
// position in the list, counted from 1. Every text that names a scene by number says it so, and
// SceneIndexOf reads it back.
inline std::string SceneNumber(int index) {
  return std::to_string(index + 1);
}
constexpr int SceneIndexOf(int number) {
  return number - 1;
}

// Scene defaults for a new table and the scene fields.
constexpr int kDefaultAddress = 0;
constexpr int kDefaultDelay = 10;
// The name of the scene a fresh table (start-up, New, an empty project file) holds, in Polish;
// the window names a new one in its language (scene_names.h).
inline constexpr const char* kEmptySceneName = text::TrNoop("Pusta scena");

struct Scene {
  std::string Name;          // Windows-1250 bytes; empty marks a slot not in use
  std::uint8_t Address = 0;  // a device address, 0..link::kMaxAddress
  std::int32_t Delay = 0;    // 0.1 s units, 0..link::kMaxDelay
  std::array<std::int32_t, kChannelCount> Position{};  // 0 = off
  std::array<std::int32_t, kChannelCount> Speed{};

  // Keeps the name's storage: the table is cleared whole on every load.
  void Clear() {
    Name.clear();
    Address = 0;
    Delay = 0;
    Position.fill(0);
    Speed.fill(0);
  }
  bool operator==(const Scene& o) const {
    return Name == o.Name && Address == o.Address && Delay == o.Delay && Position == o.Position &&
           Speed == o.Speed;
  }
  bool operator!=(const Scene& o) const { return !(*this == o); }
};

class SceneTable {
 public:
  SceneTable() = default;

  // Fixed storage of exactly kSceneCapacity records, never reallocated.
  std::array<Scene, kSceneCapacity> Scenes{};
  int CurrentScene = 0;  // the scene the strips belong to; 0 while the list is empty
  int LastScene = -1;    // index of the last scene in use; -1 when none

  // Clears all records; CurrentScene and LastScene are left as they are.
  void ClearAllScenes();
  // The length of the list: records before the first empty Name, at most kSceneCapacity.
  int CountInUse() const;
  // Clears every record from index `first` on (keeps invariant 2 after the list was shortened).
  void ClearFrom(int first);

  Scene& operator[](int index) { return Scenes[static_cast<std::size_t>(index)]; }
  const Scene& operator[](int index) const { return Scenes[static_cast<std::size_t>(index)]; }
};

}  // namespace pelkor::scenes
