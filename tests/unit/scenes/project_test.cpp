// The project's revisions: one per edit that changes something, never the same twice, compared
// with the saved one.

#include "scenes/project.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace pelkor::scenes {
namespace {

// What each of these does to the project the one before it left.
struct Step {
  const char* what;
  std::function<void(Project&)> edit;
  // Whether the revision must move. This depends on the steps before it, so a new or moved row can
  // change the answer for later ones.
  bool changes;
};

// All fields but the delay keep their defaults, so with 10 this equals the scene that
// Reset("Pierwsza", 10) makes.
SceneFields WithDelay(std::int32_t delay) {
  SceneFields fields;
  fields.Delay = delay;
  return fields;
}

// One project goes through the rows in order. The delay of 11 for all is a change only because the
// inserted scene does not have it yet; scene 0 got it from the second row. The swap and the delete
// need that second scene too.
const Step kSteps[] = {
    {"a store of what the scene holds", [](Project& p) { p.Store(0, WithDelay(10)); }, false},
    {"a store of a new delay", [](Project& p) { p.Store(0, WithDelay(11)); }, true},
    {"an insert", [](Project& p) { p.InsertAfter(0, "Druga"); }, true},
    {"a scene swapped with itself", [](Project& p) { p.Swap(1, 1); }, false},
    {"a rename to the same name", [](Project& p) { p.Rename(1, "Druga"); }, false},
    {"an address every scene holds", [](Project& p) { p.SetAllAddresses(0); }, false},
    {"a delay for all", [](Project& p) { p.SetAllDelays(11); }, true},
    {"the inversion as it stands", [](Project& p) { p.SetInvertedSelections({}); }, false},
    {"a selection", [](Project& p) { p.SetCurrentScene(0); }, false},
    {"a swap", [](Project& p) { p.Swap(0, 1); }, true},
    {"a channel made two-state", [](Project& p) { p.SetBinarySelections({4}); }, true},
    {"a channel no scene uses cleared", [](Project& p) { p.ClearChannel(4); }, false},
    {"a delete", [](Project& p) { p.Delete(1); }, true},
};

TEST(Project, EveryChangeTakesARevisionNeverSeenBefore) {
  Project project;
  project.Reset("Pierwsza", 10);
  project.MarkSaved();
  std::set<Project::Revision> seen{project.CurrentRevision()};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.what);
    const bool was_modified = project.Modified();
    const Project::Revision before = project.CurrentRevision();
    step.edit(project);
    if (step.changes) {
      // The insert reports false for a revision already in the set, so this catches a return to
      // any earlier one, not just the last.
      EXPECT_TRUE(seen.insert(project.CurrentRevision()).second);
      EXPECT_TRUE(project.Modified());
    } else {
      EXPECT_EQ(project.CurrentRevision(), before);
      // Compared with the earlier value because a step without effect may come before the first
      // change, when the project is unmodified, or after it.
      EXPECT_EQ(project.Modified(), was_modified);
    }
  }
}

TEST(Project, AStateMarkedUnsavedStaysModifiedUntilItIsSaved) {
  Project project;
  project.Reset("Pierwsza", 10);
  project.MarkSaved();
  EXPECT_FALSE(project.Modified());
  // No edit comes before this, so the modified state is due to the mark alone.
  project.MarkUnsaved();
  EXPECT_TRUE(project.Modified());
  project.Rename(0, "Pierwsza");  // changes nothing, and does not make the state a saved one
  EXPECT_TRUE(project.Modified());
  project.MarkSaved();
  EXPECT_FALSE(project.Modified());
}

}  // namespace
}  // namespace pelkor::scenes
