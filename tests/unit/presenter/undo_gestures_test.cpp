// Undo in the window: one gesture is one step, what an undo shows and sends, and the two menu
// items.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using std::chrono::milliseconds;
using test::ProjectRig;

std::size_t Steps(const ProjectRig& r) {
  return r.presenter.State().Project.Steps().StepCount();
}

// Each event sets the slider before its scroll handler runs, so a drag of 40 from 300 passes
// through 300 to 339. The single release at the end is what closes the gesture: two drags in a row
// make two steps.
void Drag(ProjectRig& r, int slider_number, int from, int events) {
  for (int k = 0; k < events; ++k) {
    r.view.SetValue(ids::PositionSliderId(slider_number), from + k);
    r.presenter.Run("WxSlider" + std::to_string(slider_number) + "Scroll");
  }
  r.presenter.ScrollReleased();
}

// The clock moves only between presses, so `gap` is the time from one key to the next and nothing
// passes after the last.
void KeysApart(ProjectRig& r, int key, int presses, milliseconds gap) {
  for (int k = 0; k < presses; ++k) {
    if (k > 0) r.rig.clock.Advance(gap);
    r.presenter.PelkorFrmKeyDown(key);
  }
}

// `steps` is both the count expected after `act` and the number of undos that must bring the
// loaded table back.
struct GestureCase {
  const char* what;
  std::function<void(ProjectRig&)> act;
  std::size_t steps;
};

// Four keys 0.5 s apart span 1.5 s and still make one step, while two keys 1.2 s apart make two:
// the pause since the previous key decides, not the time since the first.
const GestureCase kGestures[] = {
    {"a drag of 40 scroll events", [](ProjectRig& r) { Drag(r, 1, 300, 40); }, 1},
    {"two drags", [](ProjectRig& r) { Drag(r, 1, 300, 5), Drag(r, 1, 600, 5); }, 2},
    {"a drag of the global speed",
     [](ProjectRig& r) {
       for (int v = 1; v <= 10; ++v) {
         r.view.SetValue(ids::kGlobalSpeed, v);
         r.presenter.Run("GlobalSpeedScroll");
       }
       r.presenter.ScrollReleased();
     },
     1},
    {"keys 0.5 s apart", [](ProjectRig& r) { KeysApart(r, '1', 4, milliseconds(500)); }, 1},
    {"keys 1.2 s apart", [](ProjectRig& r) { KeysApart(r, '1', 2, milliseconds(1200)); }, 2},
    {"every channel on, then keys of two channels",
     [](ProjectRig& r) {
       // The clock stands still here, so the three steps show that nearness in time does not join
       // different commands or keys of different channels.
       r.presenter.Run("OnOffAllClick");
       r.presenter.PelkorFrmKeyDown('1');
       r.presenter.PelkorFrmKeyDown('W');
     },
     3},
    {"a channel's key with Ctrl held",
     [](ProjectRig& r) { r.presenter.PelkorFrmKeyDown('1', true); }, 0},
    {"every channel on", [](ProjectRig& r) { r.presenter.Run("OnOffAllClick"); }, 1},
    {"a channel made two-state, its scenes cleared",
     [](ProjectRig& r) {
       // The dialog's answer has to be waiting before the command runs.
       r.dialogs.channels = {std::vector<int>{0, 1}};
       r.presenter.Run(ids::kMenuBinChannel);
     },
     1},
};

TEST(UndoGestures, OneGestureIsOneStep) {
  for (const GestureCase& c : kGestures) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(test::ThreeScenes());
    // A copy taken after the load, so the undos must lead back to the loaded scenes. With zero
    // steps no undo runs, and the gesture itself must have left them alone.
    const auto before = r.presenter.Table().Scenes;
    c.act(r);
    EXPECT_EQ(Steps(r), c.steps);
    for (std::size_t k = 0; k < c.steps; ++k) r.presenter.Run(ids::kMenuUndo);
    EXPECT_EQ(r.presenter.Table().Scenes, before);
    EXPECT_FALSE(r.presenter.Modified());
  }
}

TEST(UndoGestures, UndoShowsTheSceneAndSendsItUnlessTheSignalIsOff) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
  r.Select(1);
  r.presenter.Run("DeleteSceneClick");
  EXPECT_EQ(r.view.Menu(ids::kMenuUndo).label, "Cofnij: usunięcie sceny „Scena 1”");
  EXPECT_EQ(r.view.Menu(ids::kMenuRedo).label, "Ponów");
  // Drops what selecting and deleting sent, so the bytes compared below come from the undo alone.
  r.port.Forget();

  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.view.Selection(ids::kSceneList), 1);
  EXPECT_EQ(r.port.bytes, test::SceneBytes(r.Scene(1)));
  EXPECT_EQ(r.view.Menu(ids::kMenuRedo).label, "Ponów: usunięcie sceny „Scena 1”");

  // Setting the box does not run its handler, so the click follows; the port is then cleared again
  // before the redo.
  r.view.SetChecked(ids::kSignalEnable, false);
  r.presenter.Run("SignalEnableClick");
  r.port.Forget();
  r.presenter.Run(ids::kMenuRedo);
  // The index of the last scene: the redo leaves scenes 0 and 1.
  EXPECT_EQ(r.presenter.Table().LastScene, 1);
  EXPECT_TRUE(r.port.bytes.empty());
}

TEST(UndoGestures, NothingToUndoOnAFreshProjectAndNothingDuringAShow) {
  ProjectRig r;
  EXPECT_FALSE(r.view.Menu(ids::kMenuUndo).enabled);
  const auto fresh = r.presenter.Table().Scenes;
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.presenter.Table().Scenes, fresh);

  r.Load(test::ThreeScenes());
  r.presenter.Run("DeleteSceneClick");
  EXPECT_TRUE(r.view.Menu(ids::kMenuUndo).enabled);
  r.presenter.Run("PlayButtonClick");
  EXPECT_FALSE(r.view.Menu(ids::kMenuUndo).enabled);
  // Run directly although the item is disabled: the command itself must refuse during a show, so
  // the deleted scene stays deleted.
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.presenter.Table().LastScene, 1);
  // A pause is enough to offer the undo again, and the step has outlived the show.
  r.presenter.Run("PauseButtonClick");
  EXPECT_TRUE(r.view.Menu(ids::kMenuUndo).enabled);
}

}  // namespace
}  // namespace pelkor::presenter
