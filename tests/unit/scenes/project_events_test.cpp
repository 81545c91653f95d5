// What a project tells its subscribers, and when a subscription ends.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "scenes/project.h"
#include "scene_builder.h"

namespace pelkor::scenes {
namespace {

using Kind = ProjectEvent::Kind;

TEST(ProjectEvents, EachEditUndoRedoReplacementAndSaveIsToldOnceWithWhatItTouched) {
  Project project;
  std::vector<ProjectEvent> told;
  Subscription s = project.Subscribe([&](const ProjectEvent& e) { told.push_back(e); });
  project.Renew("Pusta scena", 10, {});
  project.InsertAfter(0, "B");
  project.EditSettings("łagodny start", [](ProjectSettings& p) { p.safe_start.enabled = true; });
  // A take: three scenes put in at once, told once.
  const Scene scene = project.Scenes()[0];
  project.ReplaceScenes(2, 0, {scene, scene, scene}, "nagranie", 2);
  project.Undo();
  project.Redo();
  project.MarkSaved();
  ASSERT_EQ(told.size(), 7u);
  EXPECT_EQ(told[0].kind, Kind::kReplaced);
  EXPECT_TRUE(told[0].scenes && told[0].options && told[0].settings);
  EXPECT_EQ(told[1].kind, Kind::kEdited);
  EXPECT_TRUE(told[1].scenes && !told[1].settings);
  EXPECT_TRUE(told[2].settings && !told[2].scenes);
  EXPECT_EQ(told[3].revision, project.CurrentRevision());
  EXPECT_TRUE(told[3].scenes);
  EXPECT_EQ(told[4].kind, Kind::kUndone);
  EXPECT_EQ(told[5].kind, Kind::kRedone);
  EXPECT_EQ(told[6].kind, Kind::kSaved);
  EXPECT_EQ(project.Scenes().Count(), 5);
}

TEST(ProjectEvents, ASubscriptionEndsWithItsOwnerEvenWhileAMessageIsDelivered) {
  Project project;
  project.Renew("A", 10, {});
  int first = 0;
  int second = 0;
  auto later = std::make_unique<Subscription>();
  Subscription early = project.Subscribe([&](const ProjectEvent&) {
    ++first;
    later.reset();  // the second subscriber ends before it is reached
  });
  *later = project.Subscribe([&](const ProjectEvent&) { ++second; });
  project.InsertAfter(0, "B");
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);

  early.Reset();
  project.InsertAfter(0, "C");
  EXPECT_EQ(first, 1);

  // A subscription that outlives its project ends without touching it.
  Subscription orphan;
  {
    Project gone;
    orphan = gone.Subscribe([](const ProjectEvent&) {});
  }
  orphan.Reset();
  EXPECT_FALSE(orphan.Active());
}

}  // namespace
}  // namespace pelkor::scenes
