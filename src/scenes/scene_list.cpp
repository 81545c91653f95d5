/*
 * Edits the scene table in place, by whole records or single fields. Calls that return a result
 * check their arguments before the first write, so a refused one leaves no half-done edit. Delete
 * and ClearFrom shorten LastScene first and then pass CurrentScene through SetCurrentScene, which
 * depends on the new LastScene.
 */
#include "scenes/scene_list.h"

#include <algorithm>
#include <utility>

namespace pelkor::scenes {

void SceneList::SetCurrentScene(int index) {
  // For an empty list LastScene is -1; the inner max keeps the upper bound at 0, since std::clamp
  // needs bounds in order.
  table_.CurrentScene = std::clamp(index, 0, std::max(table_.LastScene, 0));
}

void SceneList::Load(const SceneTable& table) {
  table_ = table;
  // Counted from the names, not taken from the incoming LastScene: with names A, B, empty, D it is
  // 2, so D is cleared too and LastScene becomes 1.
  const int count = table_.CountInUse();
  table_.ClearFrom(count);
  table_.LastScene = count - 1;
  table_.CurrentScene = 0;
}

void SceneList::Clear() {
  table_.ClearAllScenes();
  table_.LastScene = -1;
  table_.CurrentScene = 0;
}

void SceneList::Reset(const std::string& name, std::int32_t delay) {
  Clear();
  if (name.empty()) return;
  table_[0].Name = name;
  table_[0].Delay = delay;
  table_.LastScene = 0;
}

bool SceneList::Store(int index, const SceneFields& fields) {
  if (!InUse(index)) return false;
  Scene& scene = table_[index];
  scene.Address = fields.Address;
  scene.Delay = fields.Delay;
  scene.Position = fields.Position;
  scene.Speed = fields.Speed;
  return true;
}

bool SceneList::Rename(int index, const std::string& name) {
  if (!InUse(index) || name.empty()) return false;
  table_[index].Name = name;
  return true;
}

int SceneList::InsertAfter(int after, const std::string& name) {
  if (Full() || name.empty() || after < -1 || after > table_.LastScene) return -1;
  // With LastScene 4 and `after` 1 the slot is 2: scenes 4, 3, 2 go to 5, 4, 3, and scene 1, which
  // stays put, is copied into 2.
  const int slot = after + 1;
  const bool followed = slot <= table_.LastScene;
  // From the end backwards, so every record is copied before it is overwritten.
  for (int i = table_.LastScene; i >= slot; --i) table_[i + 1] = table_[i];
  // In the middle the new scene starts as a copy of the one it follows (what the strips show);
  // at the end, or before the first scene, it starts cleared.
  if (followed && after >= 0) {
    table_[slot] = table_[after];
  } else {
    table_[slot].Clear();
  }
  table_[slot].Name = name;
  ++table_.LastScene;
  table_.CurrentScene = slot;
  return slot;
}

bool SceneList::Delete(int index) {
  if (!InUse(index)) return false;
  for (int i = index + 1; i <= table_.LastScene; ++i) table_[i - 1] = std::move(table_[i]);
  // This record is the deleted scene itself or one moved from, whose name need not be empty.
  table_[table_.LastScene].Clear();
  --table_.LastScene;
  // Alters CurrentScene only when it now lies past the end: deleting the current scene 4 of 0..4
  // makes it 3.
  SetCurrentScene(table_.CurrentScene);
  return true;
}

bool SceneList::Swap(int a, int b) {
  if (!InUse(a) || !InUse(b)) return false;
  std::swap(table_[a], table_[b]);
  return true;
}

void SceneList::ClearFrom(int first) {
  first = std::clamp(first, 0, kSceneCapacity);
  table_.ClearFrom(first);
  // The min keeps a `first` past the end from lengthening the list: with LastScene 4, 10 leaves 4
  // and 2 gives 1.
  table_.LastScene = std::min(table_.LastScene, first - 1);
  SetCurrentScene(table_.CurrentScene);
}

void SceneList::SetAllAddresses(std::uint8_t address) {
  for (int i = 0; i <= table_.LastScene; ++i) table_[i].Address = address;
}

void SceneList::SetAllDelays(std::int32_t delay) {
  for (int i = 0; i <= table_.LastScene; ++i) table_[i].Delay = delay;
}

void SceneList::SetAllSpeeds(std::int32_t speed) {
  for (int i = 0; i <= table_.LastScene; ++i) table_[i].Speed.fill(speed);
}

bool SceneList::Put(int index, const Scene& scene) {
  if (!InUse(index) || scene.Name.empty()) return false;
  table_[index] = scene;
  return true;
}

bool SceneList::InsertScene(int index, const Scene& scene) {
  if (Full() || scene.Name.empty() || index < 0 || index > Count()) return false;
  // Runs from the end so no scene is overwritten before it has moved; with `index` equal to
  // Count() nothing moves and `scene` is appended.
  for (int i = table_.LastScene; i >= index; --i) table_[i + 1] = std::move(table_[i]);
  table_[index] = scene;
  ++table_.LastScene;
  return true;
}

bool SceneList::SetAddress(int index, std::uint8_t address) {
  if (!InUse(index)) return false;
  table_[index].Address = address;
  return true;
}

bool SceneList::SetDelay(int index, std::int32_t delay) {
  if (!InUse(index)) return false;
  table_[index].Delay = delay;
  return true;
}

bool SceneList::SetSpeeds(int index, const std::array<std::int32_t, kChannelCount>& speeds) {
  if (!InUse(index)) return false;
  table_[index].Speed = speeds;
  return true;
}

bool SceneList::SetChannel(int index, int channel, std::int32_t position, std::int32_t speed) {
  if (!InUse(index) || channel < 0 || channel >= kChannelCount) return false;
  table_[index].Position[static_cast<std::size_t>(channel)] = position;
  table_[index].Speed[static_cast<std::size_t>(channel)] = speed;
  return true;
}

}  // namespace pelkor::scenes
