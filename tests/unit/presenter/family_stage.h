#pragma once
// The playback and upload families on a window state of their own, beside fakes of every
// service, so a test can lay out any scene list (list editing is another family's).

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "presenter/panel_states.h"
#include "presenter/playback.h"
#include "presenter/scene_display.h"
#include "presenter/upload.h"
#include "presenter/window_state.h"
#include "rig.h"
#include "scene_builder.h"

namespace pelkor::presenter::test {

struct FamilyStage : FakeServices {
  FamilyStage()
      : FakeServices({"/dev/ttyS0"}),
        session(view, dialogs, port, PortsNamed({"/dev/ttyS0"})),
        display(state, view, port),
        panels(state, view),
        playback(state, view, port, session, scene_timer, clock, display, panels),
        upload(state, view, dialogs, port, session, work_timer, clock) {
    session.StartUp();
    state.ScenePanelEnabled = true;
  }

  // The list of `rows` in the table and the list box, scene 0 selected and shown; then the port's
  // record is cleared.
  void Lay(const std::vector<pelkor::test::SceneRow>& rows) {
    state.Project.Load(pelkor::test::MakeTable(rows));
    display.RefreshSceneList();
    state.Project.MarkSaved();
    port.Forget();
  }
  // What selecting scene `index` in the list shows.
  void Select(int index) {
    view.SetSelection(ids::kSceneList, index);
    state.Project.SetCurrentScene(index);
    display.MakeScene(index);
    port.Forget();
  }
  // The scene timer's event once its time has passed: the clock moves on by what the timer was
  // armed for (the clock stands where it was when the timer was armed).
  void FireSceneTimer(int late_ms = 0) {
    ASSERT_TRUE(scene_timer.running);
    clock.Advance(std::chrono::milliseconds(scene_timer.armed_ms + late_ms));
    scene_timer.running = false;
    playback.SceneTimerTimer();
  }
  // The work timer's event, likewise.
  void FireWorkTimer() {
    ASSERT_TRUE(work_timer.running);
    clock.Advance(std::chrono::milliseconds(work_timer.armed_ms));
    work_timer.running = false;
    upload.StepWork();
  }

  WindowState state;
  PortSession session;
  SceneDisplay display;
  PanelStates panels;
  Playback playback;
  Upload upload;
};

}  // namespace pelkor::presenter::test
