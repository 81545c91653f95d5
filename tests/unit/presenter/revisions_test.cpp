// Unsaved work: every kind of edit the window makes leaves the project modified and a save makes
// it unmodified again; a step that changes nothing the file keeps leaves it as it was. Each edit
// undone brings back the saved bytes, the unmodified project and the selection; redone, the
// bytes and selection after it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "scenes/project_file.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;

// One row of the table both tests below run, each time on a fresh rig loaded with ThreeScenes. An
// `act` that modifies must amount to exactly one undo step, because the undo test expects the Undo
// item to be disabled after a single undo.
struct EditCase {
  const char* what;
  std::function<void(ProjectRig&)> act;
  // What Modified() must say after `act`; false also keeps the row out of the undo test.
  bool modifies;
  // The list selection an undo brings back when the case selects a scene before its edit.
  int selected_before = 0;
};

// The value `value` into `id`, then the handler that control's event reaches.
std::function<void(ProjectRig&)> Set(int id, int value, const std::string& handler) {
  // Captures by copy, since the function sits in kEdits and runs long after these parameters are
  // gone.
  return [=](ProjectRig& r) {
    r.view.SetValue(id, value);
    r.presenter.Run(handler);
  };
}
// `value` into the scene field `field`, then "Dla wszystkich scen" item `item`.
void ApplyToAll(ProjectRig& r, int item, int field, int value) {
  // The field is filled before the item is chosen, because choosing it is what runs the handler.
  // The rows use item 0 for the address, 1 for the delay and 2 for the speed.
  r.view.SetValue(field, value);
  r.view.SetSelection(ids::kForAllScenes, item);
  r.presenter.Run("ForAllScenesSelected");
}
// Scripts the name dialog's answer, then double-clicks the list; after a plain Load that renames
// scene 0, which is why "Scena 0" serves as the unchanged name.
std::function<void(ProjectRig&)> Rename(const std::string& name) {
  return [=](ProjectRig& r) {
    r.dialogs.texts = {name};
    r.presenter.Run("SceneListDoubleClicked");
  };
}
// `indices` count from 0, so {1} ticks channel 2. An empty list is still one scripted answer: the
// dialog confirmed with nothing ticked.
std::function<void(ProjectRig&)> ChooseChannels(std::vector<int> indices, ids::Menu menu) {
  return [=](ProjectRig& r) {
    r.dialogs.channels = {indices};
    r.presenter.Run(menu);
  };
}

const EditCase kEdits[] = {
    {"a channel's box",
     [](ProjectRig& r) {
       r.view.SetChecked(ids::CheckBoxId(2), true);
       r.presenter.Run("WxCheckBox2Click");
     },
     true},
    {"a position slider",
     [](ProjectRig& r) {
       r.view.SetValue(ids::PositionSliderId(1), 300);
       // Position sliders are numbered by channel and speed sliders by 18 + channel, so channel
       // 1's speed would be WxSlider19Scroll.
       r.presenter.Run("WxSlider1Scroll");
     },
     true},
    {"a typed position",
     [](ProjectRig& r) {
       r.view.SetText(ids::PositionEditId(1), "400");
       r.presenter.Run("WxEdit1Enter");
     },
     true},
    {"a channel key", [](ProjectRig& r) { r.presenter.PelkorFrmKeyDown('1'); }, true},
    {"the global speed", Set(ids::kGlobalSpeed, 3, "GlobalSpeedScroll"), true},
    {"every channel on", [](ProjectRig& r) { r.presenter.Run("OnOffAllClick"); }, true},
    {"a scene added",
     [](ProjectRig& r) {
       r.dialogs.texts = {"Nowa"};
       r.presenter.Run("AddSceneClick");
     },
     true},
    {"a scene deleted", [](ProjectRig& r) { r.presenter.Run("DeleteSceneClick"); }, true},
    {"a scene renamed", Rename("Inna"), true},
    {"a scene moved down", [](ProjectRig& r) { r.presenter.Run("SceneOrderControlDown"); }, true},
    {"a scene moved up",
     [](ProjectRig& r) {
       // Scene 0 cannot move up, as a later row checks, so scene 2 is selected first; undo must
       // then return to 2 instead of the default 0.
       r.Select(2);
       r.presenter.Run("SceneOrderControlUp");
     },
     true, 2},
    {"one address for all", [](ProjectRig& r) { ApplyToAll(r, 0, ids::kSceneAddress, 9); }, true},
    {"one delay for all", [](ProjectRig& r) { ApplyToAll(r, 1, ids::kSceneDelay, 70); }, true},
    {"one speed for all", [](ProjectRig& r) { ApplyToAll(r, 2, ids::kGlobalSpeed, 12); }, true},
    {"a channel inverted", ChooseChannels({1}, ids::kMenuInvertChannel), true},
    {"a channel made two-state", ChooseChannels({1}, ids::kMenuBinChannel), true},

    // Steps that leave the file's content as it was.
    {"another scene selected, the strips untouched", [](ProjectRig& r) { r.Select(1); }, false},
    {"a scene renamed to its own name", Rename("Scena 0"), false},
    {"the first scene moved up", [](ProjectRig& r) { r.presenter.Run("SceneOrderControlUp"); }, false},
    {"the inversion dialog confirmed as it stands",
     ChooseChannels({}, ids::kMenuInvertChannel), false},
    {"an address every scene holds already",
     [](ProjectRig& r) {
       ApplyToAll(r, 0, ids::kSceneAddress, 9);
       // Saving between the two passes clears the mark left by the first, so only the second,
       // which finds 9 everywhere, decides the result.
       r.presenter.Run(ids::kMenuSaveFile);
       ApplyToAll(r, 0, ids::kSceneAddress, 9);
     },
     false},
};

TEST(Revisions, EachEditMarksTheProjectModifiedAndSavingClearsIt) {
  for (const EditCase& c : kEdits) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(test::ThreeScenes());
    // Without an unmodified start, the rows that expect no change would prove nothing.
    ASSERT_FALSE(r.presenter.Modified());

    c.act(r);

    EXPECT_EQ(r.presenter.Modified(), c.modifies);
    r.presenter.Run(ids::kMenuSaveFile);
    EXPECT_FALSE(r.presenter.Modified());
    auto saved = std::make_unique<scenes::SceneTable>();
    channels::ChannelOptions options;
    // Reads the file back from disk, so the save is judged by what it wrote and not just by the
    // cleared mark.
    ASSERT_TRUE(scenes::ReadProjectFile(r.presenter.ProjectPath(), *saved, options));
    EXPECT_EQ(saved->Scenes, r.presenter.Table().Scenes);
  }
}

// Encodes the table together with the channel options, so a comparison covers both.
std::vector<std::uint8_t> SavedBytes(const ProjectRig& r) {
  return scenes::EncodeProject(r.presenter.Table(), r.presenter.Options());
}

// The strips and the list show scene `k`, selected.
void ExpectShown(const ProjectRig& r, int k) {
  EXPECT_EQ(r.view.Selection(ids::kSceneList), k);
  EXPECT_EQ(r.presenter.Table().CurrentScene, k);
  // LastScene is an index: three scenes give 2, and the list holds 3 rows.
  EXPECT_EQ(r.view.ListCount(), r.presenter.Table().LastScene + 1);
  for (int i = 0; i < r.view.ListCount(); ++i) {
    EXPECT_EQ(r.view.list[static_cast<std::size_t>(i)], r.Scene(i).Name);
  }
  const scenes::Scene& scene = r.Scene(k);
  EXPECT_EQ(r.view.Value(ids::kSceneDelay), scene.Delay);
  // Channels count from 1 and Position from 0. A box is ticked exactly when its position is not
  // zero: 250 shows ticked, 0 unticked.
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    EXPECT_EQ(r.view.IsChecked(ids::CheckBoxId(channel)),
              scene.Position[static_cast<std::size_t>(channel - 1)] != 0);
  }
}

TEST(Revisions, EachEditUndoesToTheBytesBeforeItAndRedoesToThoseAfter) {
  for (const EditCase& c : kEdits) {
    if (!c.modifies) continue;
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(test::ThreeScenes());
    const auto before = SavedBytes(r);
    c.act(r);
    const auto after = SavedBytes(r);
    // Taken from the view, as adding, deleting or moving a scene may change the selection; redo
    // has to restore it too.
    const int selected_after = r.view.Selection(ids::kSceneList);
    EXPECT_TRUE(r.view.Menu(ids::kMenuUndo).enabled);
    EXPECT_FALSE(r.view.Menu(ids::kMenuRedo).enabled);

    r.presenter.Run(ids::kMenuUndo);
    EXPECT_EQ(SavedBytes(r), before);
    // Being back at the loaded content counts as unmodified, though nothing was saved.
    EXPECT_FALSE(r.presenter.Modified());
    ExpectShown(r, c.selected_before);
    // One undo empties the history, so neither loading nor selecting a scene within `act` left a
    // step of its own.
    EXPECT_FALSE(r.view.Menu(ids::kMenuUndo).enabled);
    EXPECT_TRUE(r.view.Menu(ids::kMenuRedo).enabled);

    r.presenter.Run(ids::kMenuRedo);
    EXPECT_EQ(SavedBytes(r), after);
    EXPECT_TRUE(r.presenter.Modified());
    ExpectShown(r, selected_after);
  }
}

}  // namespace
}  // namespace pelkor::presenter
