// The scene list's editing operations and the invariants every one of them keeps: the scenes in
// use named, every later record cleared, the current scene within the list, nothing written
// beyond the table.

#include "scenes/scene_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace pelkor::scenes {
namespace {

// A list of `count` scenes named "s0", "s1", ...; scene k has delay 100 + k and channel 1 at
// position k + 1, so every record can be told apart after it moved.
std::unique_ptr<SceneList> ListOf(int count) {
  // Only the records are filled in, not the table's LastScene: Load finds the end by the first
  // empty name. The count may be 0 but not above kSceneCapacity.
  auto table = std::make_unique<SceneTable>();
  for (int k = 0; k < count; ++k) {
    Scene& s = (*table)[k];
    s.Name = "s" + std::to_string(k);
    s.Delay = 100 + k;
    s.Position[0] = k + 1;
    s.Speed[0] = 20;
  }
  auto list = std::make_unique<SceneList>();
  list->Load(*table);
  return list;
}

std::vector<std::string> Names(const SceneList& list) {
  std::vector<std::string> names;
  // An empty list has LastScene -1, so the loop does not run and the result is empty.
  for (int k = 0; k <= list.LastScene(); ++k) names.push_back(list[k].Name);
  return names;
}

// Called after the operations under test, refused ones included. A failed ASSERT leaves only this
// function, not the test that called it, but the range checks on LastScene still guard the
// indexing below.
void ExpectInvariants(const SceneList& list) {
  ASSERT_GE(list.LastScene(), -1);
  ASSERT_LT(list.LastScene(), kSceneCapacity);
  for (int k = 0; k <= list.LastScene(); ++k) ASSERT_FALSE(list[k].Name.empty()) << k;
  for (int k = list.LastScene() + 1; k < kSceneCapacity; ++k) ASSERT_EQ(list[k], Scene{}) << k;
  EXPECT_GE(list.CurrentScene(), 0);
  // An empty list has last scene -1 but current scene 0, hence the max.
  EXPECT_LE(list.CurrentScene(), std::max(list.LastScene(), 0));
}

// The slot is always one past the given index, so -1 inserts at the front. A refused insert must
// leave the table as it was.
TEST(SceneList, InsertAfterOpensASlotAndSelectsIt) {
  struct Case {
    const char* what;
    int count;
    int after;
    int slot;  // -1: refused
    std::vector<std::string> names;
    // An insert between two scenes copies the one before it; at the front or the end the new scene
    // is cleared. With three scenes, inserting after 1 gives slot 2 the contents of s1, delay 101
    // included, under the name "new".
    int copied_from;  // the scene whose contents the new one holds; -1: cleared
  };
  const Case cases[] = {
      {"empty list", 0, -1, 0, {"new"}, -1},
      {"before the first", 3, -1, 0, {"new", "s0", "s1", "s2"}, -1},
      {"after the first", 3, 0, 1, {"s0", "new", "s1", "s2"}, 0},
      {"in the middle", 3, 1, 2, {"s0", "s1", "new", "s2"}, 1},
      {"after the last", 3, 2, 3, {"s0", "s1", "s2", "new"}, -1},
      {"after a scene not in use", 3, 3, -1, {"s0", "s1", "s2"}, -1},
      {"after an index below -1", 3, -2, -1, {"s0", "s1", "s2"}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = ListOf(c.count);
    const auto before = std::make_unique<SceneList>(*list);
    EXPECT_EQ(list->InsertAfter(c.after, "new"), c.slot);
    EXPECT_EQ(Names(*list), c.names);
    ExpectInvariants(*list);
    if (c.slot < 0) {
      // Compares the whole table, so a refusal that had already shifted a record would show even
      // where the names look right.
      EXPECT_EQ(list->Table().Scenes, before->Table().Scenes);
      continue;
    }
    EXPECT_EQ(list->CurrentScene(), c.slot);
    Scene expected = c.copied_from < 0 ? Scene{} : (*before)[c.copied_from];
    expected.Name = "new";
    EXPECT_EQ((*list)[c.slot], expected);
    // Every scene after the slot is the one that stood a place earlier, whole.
    for (int k = c.slot + 1; k <= list->LastScene(); ++k) EXPECT_EQ((*list)[k], (*before)[k - 1]);
  }
}

TEST(SceneList, InsertRefusesAnEmptyNameAndAFullTable) {
  auto list = ListOf(2);
  EXPECT_EQ(list->InsertAfter(0, ""), -1);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"s0", "s1"}));

  auto full = ListOf(kSceneCapacity);
  ASSERT_TRUE(full->Full());
  // Selects the last scene, so a refused insert that still moved the selection would be noticed
  // below.
  full->SetCurrentScene(1999);
  // The front, the middle and the end: a full table refuses at each of them, including where no
  // record would have to move.
  for (int after : {-1, 0, 1000, 1999}) {
    EXPECT_EQ(full->InsertAfter(after, "new"), -1) << after;
  }
  EXPECT_EQ(full->LastScene(), 1999);
  EXPECT_EQ((*full)[1999].Name, "s1999");
  EXPECT_EQ(full->CurrentScene(), 1999);
  ExpectInvariants(*full);

  // One place left: the slot is the table's last record, and the list is full after it.
  auto nearly = ListOf(kSceneCapacity - 1);
  EXPECT_EQ(nearly->InsertAfter(kSceneCapacity - 2, "last"), kSceneCapacity - 1);
  EXPECT_TRUE(nearly->Full());
  ExpectInvariants(*nearly);
}

TEST(SceneList, DeleteMovesLaterScenesBackAndClearsTheVacatedRecord) {
  struct Case {
    const char* what;
    int count;
    int index;
    bool done;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"the first", 3, 0, true, {"s1", "s2"}},
      {"the middle", 3, 1, true, {"s0", "s2"}},
      {"the last", 3, 2, true, {"s0", "s1"}},
      {"the only", 1, 0, true, {}},
      {"not in use", 3, 3, false, {"s0", "s1", "s2"}},
      {"none selected", 3, -1, false, {"s0", "s1", "s2"}},
      {"from an empty list", 0, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto list = ListOf(c.count);
    const auto before = std::make_unique<SceneList>(*list);
    // Selects the last scene, so deleting one leaves the selection past the end unless Delete
    // pulls it back. For the empty list this passes -1, and the invariants still want 0.
    list->SetCurrentScene(c.count - 1);
    EXPECT_EQ(list->Delete(c.index), c.done);
    EXPECT_EQ(Names(*list), c.names);
    ExpectInvariants(*list);
    if (!c.done) continue;
    // Whole records are compared, not just names: after deleting 1 of three, index 1 must hold s2
    // with delay 102 and position 3.
    for (int k = c.index; k <= list->LastScene(); ++k) EXPECT_EQ((*list)[k], (*before)[k + 1]);
  }
}

// Both indexes must be in use, so 3 is refused in a list of three. Swapping a scene with itself
// succeeds and changes nothing.
TEST(SceneList, SwapExchangesWholeRecordsOfScenesInUse) {
  struct Case {
    int a, b;
    bool done;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {0, 1, true, {"s1", "s0", "s2"}},   {2, 1, true, {"s0", "s2", "s1"}},
      {1, 1, true, {"s0", "s1", "s2"}},   {2, 3, false, {"s0", "s1", "s2"}},
      {-1, 0, false, {"s0", "s1", "s2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a) + " with " + std::to_string(c.b));
    auto list = ListOf(3);
    const auto before = std::make_unique<SceneList>(*list);
    EXPECT_EQ(list->Swap(c.a, c.b), c.done);
    EXPECT_EQ(Names(*list), c.names);
    if (c.done) {
      EXPECT_EQ((*list)[c.a], (*before)[c.b]);
      EXPECT_EQ((*list)[c.b], (*before)[c.a]);
    }
    ExpectInvariants(*list);
  }
}

// The given scene and all after it are cleared, and a selection among them moves to the new last
// scene, or to 0 when none is left.
TEST(SceneList, ClearFromEndsTheListThere) {
  struct Case {
    int first;
    int current;
    int last;
    int current_after;
  };
  // The list has four scenes. Clearing from 2 leaves 0 and 1, so a selection at 3 drops to 1. A
  // negative start clears everything, like 0, and a start past the last scene, even past the
  // table, changes nothing.
  const Case cases[] = {{2, 3, 1, 1}, {0, 2, -1, 0}, {5, 3, 3, 3}, {-4, 1, -1, 0}, {9999, 2, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    auto list = ListOf(4);
    list->SetCurrentScene(c.current);
    list->ClearFrom(c.first);
    EXPECT_EQ(list->LastScene(), c.last);
    EXPECT_EQ(list->CurrentScene(), c.current_after);
    ExpectInvariants(*list);
  }
}

// In the gap row records 3 and 4 have names but follow the empty record 2, so the list ends at 1
// and they are dropped.
TEST(SceneList, LoadTakesTheScenesBeforeTheFirstEmptyName) {
  struct Case {
    const char* what;
    std::vector<int> named;  // records given a name; every record gets a delay
    int last;
  };
  const Case cases[] = {
      {"no names", {}, -1},
      {"a gap", {0, 1, 3, 4}, 1},
      {"record 0 empty", {1, 2}, -1},
      {"one", {0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto table = std::make_unique<SceneTable>();
    // Gives the unnamed records contents too, so the invariants fail if Load copies them instead
    // of clearing what follows the last scene.
    for (int k = 0; k < 6; ++k) (*table)[k].Delay = 7;
    for (int k : c.named) (*table)[k].Name = "n" + std::to_string(k);
    // Neither number fits the records. The checks below show that Load works out the last scene
    // from the names and selects scene 0 whatever the table says.
    table->CurrentScene = 4;
    table->LastScene = 1999;
    auto list = std::make_unique<SceneList>();
    list->Load(*table);
    EXPECT_EQ(list->LastScene(), c.last);
    EXPECT_EQ(list->CurrentScene(), 0);
    ExpectInvariants(*list);
  }
  // A full table has no empty name to stop at, so the search must end at the capacity.
  auto full = ListOf(kSceneCapacity);
  EXPECT_EQ(full->LastScene(), kSceneCapacity - 1);
  ExpectInvariants(*full);
}

TEST(SceneList, StoreAndRenameTouchOnlyScenesInUse) {
  auto list = ListOf(2);
  SceneFields fields;
  fields.Address = 9;
  fields.Delay = 55;
  fields.Position[3] = 400;
  fields.Speed[3] = 6;
  EXPECT_TRUE(list->Store(1, fields));
  EXPECT_EQ((*list)[1].Name, "s1");
  EXPECT_EQ((*list)[1].Address, 9);
  EXPECT_EQ((*list)[1].Position[3], 400);
  // Store replaces all positions, not just those that were set: channel 1 stood at 2 and takes the
  // 0 from the fields. The name is not among the fields and stays.
  EXPECT_EQ((*list)[1].Position[0], 0);
  // Index 2 is a record of the table but not yet a scene, so it is refused just as -1 is.
  EXPECT_FALSE(list->Store(2, fields));
  EXPECT_FALSE(list->Store(-1, fields));

  EXPECT_TRUE(list->Rename(0, "start"));
  EXPECT_FALSE(list->Rename(0, ""));
  EXPECT_FALSE(list->Rename(2, "x"));
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"start", "s1"}));
  ExpectInvariants(*list);
}

TEST(SceneList, SetAllWritesEverySceneInUse) {
  auto list = ListOf(3);
  list->SetAllAddresses(7);
  list->SetAllDelays(42);
  list->SetAllSpeeds(13);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ((*list)[k].Address, 7);
    EXPECT_EQ((*list)[k].Delay, 42);
    // Channels that are off get the speed too; their position stays 0.
    for (int ch = 0; ch < kChannelCount; ++ch) EXPECT_EQ((*list)[k].Speed[ch], 13);
    EXPECT_EQ((*list)[k].Position[1], 0);
  }
  // Also shows that the setters stop at the last scene: a delay of 42 in record 3 would no longer
  // equal a cleared one.
  ExpectInvariants(*list);
}

}  // namespace
}  // namespace pelkor::scenes
