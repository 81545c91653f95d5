#pragma once
// The scene list the user edits: a SceneTable behind operations that keep its invariants.
//
// Guarantees, after every call:
//  1. Records 0..LastScene() are in use, each with a non-empty Name; LastScene() is -1 for an
//     empty list and never reaches kSceneCapacity.
//  2. Every record after LastScene() is cleared.
//  3. CurrentScene() is within 0..max(LastScene(), 0).
// No call writes outside the table; a call that cannot keep these (an index not in use, a full
// table, an empty name) changes nothing and says so in its result.

#include <array>
#include <cstdint>
#include <string>

#include "scenes/scene_table.h"

namespace pelkor::scenes {

// What a scene holds besides its name: the part the strips and the scene fields store.
struct SceneFields {
  std::uint8_t Address = 0;
  std::int32_t Delay = 0;
  std::array<std::int32_t, kChannelCount> Position{};
  std::array<std::int32_t, kChannelCount> Speed{};
};

class SceneList {
 public:
  SceneList() = default;

  const SceneTable& Table() const { return table_; }
  const Scene& operator[](int index) const { return table_[index]; }
  int LastScene() const { return table_.LastScene; }
  int Count() const { return table_.LastScene + 1; }
  bool Full() const { return Count() >= kSceneCapacity; }
  bool InUse(int index) const { return index >= 0 && index <= table_.LastScene; }
  int CurrentScene() const { return table_.CurrentScene; }
  // Held within 0..max(LastScene, 0).
  void SetCurrentScene(int index);

  // Takes `table` as the list: the scenes before its first empty name (at most kSceneCapacity);
  // every record after them is cleared. CurrentScene becomes 0.
  void Load(const SceneTable& table);
  // No scene in use: every record cleared, LastScene -1, CurrentScene 0.
  void Clear();
  // Clears the list and makes one scene 0 named `name` (non-empty) with `delay`.
  void Reset(const std::string& name, std::int32_t delay);

  // Stores `fields` into scene `index` (its name stays). False, and nothing stored, when the
  // scene is not in use.
  bool Store(int index, const SceneFields& fields);
  // False for an empty name or a scene not in use.
  bool Rename(int index, const std::string& name);

  // Opens a slot after scene `after` (-1: at the start) and names it `name`; scenes after it move
  // one place on. The new scene is a copy of scene `after` when a scene follows it, else cleared;
  // LastScene grows by one and CurrentScene becomes the new index. The new index, or -1 (nothing
  // changed) when the table is full, `after` is outside -1..LastScene, or the name is empty.
  int InsertAfter(int after, const std::string& name);
  // Removes scene `index`; later scenes move one place back and the vacated last record is
  // cleared. False when `index` is not in use.
  bool Delete(int index);
  // Exchanges two scenes in use (whole records). False when either is not in use.
  bool Swap(int a, int b);
  // Ends the list before `first`: every record from `first` on is cleared.
  void ClearFrom(int first);

  // The same value into every scene in use: address, delay, or every channel's speed (channels
  // that are off keep position 0).
  void SetAllAddresses(std::uint8_t address);
  void SetAllDelays(std::int32_t delay);
  void SetAllSpeeds(std::int32_t speed);

  // Record-level writes that bring back an earlier state; each is refused (false, nothing
  // written) for a scene not in use, and Put and InsertScene for a scene without a name.
  // Replaces scene `index` whole, name included.
  bool Put(int index, const Scene& scene);
  // Opens a slot at `index` (0..Count()) holding `scene`; later scenes move one place on.
  // CurrentScene is left as it is. False when the table is full.
  bool InsertScene(int index, const Scene& scene);
  bool SetAddress(int index, std::uint8_t address);
  bool SetDelay(int index, std::int32_t delay);
  bool SetSpeeds(int index, const std::array<std::int32_t, kChannelCount>& speeds);
  // Channel `channel` (0..17) of scene `index`.
  bool SetChannel(int index, int channel, std::int32_t position, std::int32_t speed);

 private:
  SceneTable table_;
};

}  // namespace pelkor::scenes
