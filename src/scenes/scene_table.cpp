/*
 * Wipes the table's tail and measures the list by its names; LastScene is left for the caller to
 * set.
 */
#include "scene_table.h"

namespace pelkor::scenes {

void SceneTable::ClearAllScenes() {
  ClearFrom(0);
}

void SceneTable::ClearFrom(int first) {
  for (int i = first < 0 ? 0 : first; i < kSceneCapacity; ++i) (*this)[i].Clear();
}

int SceneTable::CountInUse() const {
  int n = 0;
  while (n < kSceneCapacity && !(*this)[n].Name.empty()) ++n;
  return n;
}

}  // namespace pelkor::scenes
