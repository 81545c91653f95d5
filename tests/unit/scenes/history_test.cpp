// The project's history: each kind of edit undone gives the bytes a save wrote before it, and
// redone the bytes after it, with the revision (and so Modified) of that state.

#include <gtest/gtest.h>

#include <functional>

#include "scenes/project.h"
#include "scenes/project_file.h"

namespace pelkor::scenes {
namespace {

// The label names a failing case, the edit is applied to a fresh ThreeScenes project, and the
// description is the exact text the undo step must carry.
struct EditCase {
  const char* what;
  std::function<void(Project&)> edit;
  const char* description;
};

// An edit starts from these current values and alters some, so storing the result leaves the other
// channels as they were.
SceneFields Fields(const Scene& scene) {
  return {scene.Address, scene.Delay, scene.Position, scene.Speed};
}

// Each edit must change the encoded bytes, or the test stops at it. The rename is described by the
// old name, Swap(2, 1) by the scene that stood at index 2, and channel 0 as channel 1.
const EditCase kEdits[] = {
    {"a store",
     [](Project& p) {
       SceneFields f = Fields(p.Scenes()[1]);
       f.Position[3] = 700;
       f.Speed[3] = 9;
       p.Store(1, f);
     },
     "zmiana sceny „Druga”"},
    {"a rename", [](Project& p) { p.Rename(0, "Machanie\xb9"); }, "zmiana nazwy sceny „Pierwsza”"},
    {"an insert", [](Project& p) { p.InsertAfter(0, "Nowa"); }, "dodanie sceny „Nowa”"},
    {"a delete", [](Project& p) { p.Delete(0); }, "usunięcie sceny „Pierwsza”"},
    {"a swap", [](Project& p) { p.Swap(2, 1); }, "przesunięcie sceny „Trzecia”"},
    {"the list replaced", [](Project& p) { p.Reset("Pusta scena", 0); }, "nowa lista scen"},
    {"an address for all", [](Project& p) { p.SetAllAddresses(7); }, "adres we wszystkich scenach"},
    {"a delay for all", [](Project& p) { p.SetAllDelays(99); }, "opóźnienie we wszystkich scenach"},
    {"a speed for all", [](Project& p) { p.SetAllSpeeds(3); }, "prędkość we wszystkich scenach"},
    {"a channel cleared", [](Project& p) { p.ClearChannel(0); }, "wyłączenie kanału 1"},
    {"channels inverted",
     [](Project& p) {
       p.SetInvertedSelections({2, 5});
     },
     "kanały odwrócone"},
    {"a channel two-state", [](Project& p) { p.SetBinarySelections({0}); }, "kanały dwustanowe"},
};

Project ThreeScenes() {
  Project p;
  p.Reset("Pierwsza", 10);
  p.InsertAfter(0, "Druga");
  p.InsertAfter(1, "Trzecia");
  for (int k = 0; k < 3; ++k) {
    SceneFields f;
    f.Address = static_cast<std::uint8_t>(k + 1);
    f.Delay = 10 * (k + 1);
    f.Position[static_cast<std::size_t>(k)] = 100 * (k + 1);
    f.Speed[static_cast<std::size_t>(k)] = 5 + k;
    // Channel 1 is on in each scene, so clearing it changes all three. In the first scene this
    // overwrites the 100 and 5 just set at index 0.
    f.Position[0] = 400;
    f.Speed[0] = 4;
    p.Store(k, f);
  }
  p.SetCurrentScene(1);
  // Makes this the saved state with no steps behind it, so a single undo must leave Modified() and
  // CanUndo() false.
  p.MarkSaved();
  p.ForgetHistory();
  return p;
}

// The bytes cover scenes and options but not the current scene or the revision, which the tests
// compare separately.
std::vector<std::uint8_t> Bytes(const Project& p) {
  return EncodeProject(p.Scenes().Table(), p.Options());
}

TEST(History, UndoAndRedoBringBackEachStateWithItsRevision) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.what);
    Project p = ThreeScenes();
    const auto before = Bytes(p);
    const auto revision_before = p.CurrentRevision();
    c.edit(p);
    const auto after = Bytes(p);
    const auto revision_after = p.CurrentRevision();
    // Redo must bring back the scene that was current after the edit, while undo returns to scene
    // 1, chosen in ThreeScenes.
    const int scene_after = p.Scenes().CurrentScene();
    ASSERT_NE(before, after);
    ASSERT_TRUE(p.Steps().CanUndo());
    EXPECT_EQ(p.Steps().NextUndo().description, c.description);

    ASSERT_NE(p.Undo(), nullptr);
    EXPECT_EQ(Bytes(p), before);
    EXPECT_EQ(p.CurrentRevision(), revision_before);
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Scenes().CurrentScene(), 1);
    EXPECT_FALSE(p.Steps().CanUndo());

    ASSERT_NE(p.Redo(), nullptr);
    EXPECT_EQ(Bytes(p), after);
    EXPECT_EQ(p.CurrentRevision(), revision_after);
    EXPECT_TRUE(p.Modified());
    EXPECT_EQ(p.Scenes().CurrentScene(), scene_after);
    EXPECT_FALSE(p.Steps().CanRedo());
  }
}

TEST(History, AGroupIsOneStepAndANewEditDropsTheRedo) {
  Project p = ThreeScenes();
  const auto before = Bytes(p);
  // Edits between BeginStep and EndStep join into one step, which takes the description of the
  // first.
  p.BeginStep();
  p.SetBinarySelections({0});
  p.ClearChannel(0);
  p.EndStep();
  EXPECT_EQ(p.Steps().StepCount(), 1u);
  EXPECT_EQ(p.Steps().NextUndo().description, "kanały dwustanowe");
  p.Undo();
  EXPECT_EQ(Bytes(p), before);
  p.SetAllDelays(5);
  EXPECT_FALSE(p.Steps().CanRedo());
  // A state reached again by a new edit is a new revision: it is not the saved one.
  p.Undo();
  // Undoing the delay edit returns to the saved state set by ThreeScenes.
  EXPECT_FALSE(p.Modified());
}

TEST(History, TheOldestStepsGoPastTheLimit) {
  Project p = ThreeScenes();
  SceneFields f = Fields(p.Scenes()[0]);
  for (std::size_t k = 0; k < History::kMaxSteps + 5; ++k) {
    // Alternating 1 and 2 makes each store differ from the one before; the starting delay is 10.
    // Five edits more than kMaxSteps push out the five oldest steps.
    f.Delay = static_cast<std::int32_t>(k % 2 == 0 ? 1 : 2);
    p.Store(0, f);
  }
  EXPECT_EQ(p.Steps().StepCount(), History::kMaxSteps);
  while (p.Undo() != nullptr) {
  }
  // The state before the first steps cannot come back: the project stays modified.
  EXPECT_TRUE(p.Modified());
}

}  // namespace
}  // namespace pelkor::scenes
