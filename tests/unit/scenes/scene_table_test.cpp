/*
 * Checks how a scene table counts its records and how it clears them. The count comes from a scan
 * over the names, so the clearing test can use it to see where the cleared tail begins. Cleared
 * records are compared with a default Scene.
 */
#include "scenes/scene_table.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelkor::scenes {
namespace {

TEST(SceneTable, ListScanEndsAtTheFirstEmptyNameOrTheTableEnd) {
  struct Case {
    const char* what;
    std::vector<int> named;  // indices given a name
    int count;
  };
  const Case cases[] = {
      {"empty table", {}, 0},
      {"record 0 empty hides the rest", {1, 2, 3}, 0},
      {"gap ends the list", {0, 1, 3}, 2},
      {"last record", {0}, 1},
  };
  for (const Case& c : cases) {
    auto table = std::make_unique<SceneTable>();
    for (int i : c.named) (*table)[i].Name = "n";
    EXPECT_EQ(table->CountInUse(), c.count) << c.what;
  }
  // With no empty name to stop at, the scan has to end at the capacity.
  auto full = std::make_unique<SceneTable>();
  for (Scene& s : full->Scenes) s.Name = "x";
  EXPECT_EQ(full->CountInUse(), kSceneCapacity);
}

TEST(SceneTable, ClearingResetsRecordsButNotTheSelection) {
  auto table = std::make_unique<SceneTable>();
  for (int i = 0; i < kSceneCapacity; ++i) {
    Scene& s = (*table)[i];
    s.Name = "scene";
    s.Address = 9;
    s.Delay = 70000;
    s.Position.fill(500);
    s.Speed.fill(20);
  }
  table->CurrentScene = 4;
  table->LastScene = 1999;

  // The index given is cleared too, so the 1998 named records 0 to 1997 remain.
  table->ClearFrom(1998);
  EXPECT_EQ(table->CountInUse(), 1998);
  EXPECT_EQ((*table)[1997].Delay, 70000);
  EXPECT_EQ((*table)[1998], Scene{});
  EXPECT_EQ((*table)[1999], Scene{});

  table->ClearAllScenes();
  for (int i = 0; i < kSceneCapacity; ++i) ASSERT_EQ((*table)[i], Scene{}) << i;
  EXPECT_EQ(table->CurrentScene, 4);
  EXPECT_EQ(table->LastScene, 1999);
}

}  // namespace
}  // namespace pelkor::scenes
