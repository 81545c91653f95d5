#pragma once
// Panel states: the four groups of controls that are enabled and disabled together.

#include "presenter/main_view.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class PanelStates {
 public:
  PanelStates(WindowState& state, MainView& view) : state_(state), view_(view) {}

  // Strip controls, GlobalSpeed, SceneAddress, SceneDelay; a two-state channel's speed controls
  // stay disabled. ScenePanelEnabled becomes true.
  void ScenePanelEnable();
  // The same controls, all of them; ScenePanelEnabled becomes false.
  void ScenePanelDisable();
  void SignalPanelEnable();  // OnOffAll, SignalEnable
  void SignalPanelDisable();
  void ListPanelEnable();  // SceneList, SceneOrderControl, DeleteScene, AddScene
  void ListPanelDisable();
  // RepeatCount unless looping; SourceChoice and the four buttons; ExecAddress and its label only
  // for a stored-program source; then the ExecutePanel box.
  void ExecutePanelEnable();
  // Every control of the execution panel, whatever the source and the loop state.
  void ExecutePanelDisable();

 private:
  WindowState& state_;
  MainView& view_;
};

}  // namespace pelkor::presenter
