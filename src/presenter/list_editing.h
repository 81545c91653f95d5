#pragma once
// Scene list editing: add, delete, move, select, rename, and apply one setting to every scene.

#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/panel_states.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class ListEditing {
 public:
  ListEditing(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
              SceneDisplay& display, PanelStates& panels)
      : state_(state),
        view_(view),
        dialogs_(dialogs),
        port_(port),
        display_(display),
        panels_(panels) {}

  void AddSceneClick();
  void DeleteSceneClick();
  void SceneOrderControlUp();
  void SceneOrderControlDown();
  void SceneListSelected();
  void SceneListDoubleClicked();
  void ForAllScenesSelected();

 private:
  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  SceneDisplay& display_;
  PanelStates& panels_;
};

}  // namespace pelkor::presenter
