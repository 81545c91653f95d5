#pragma once
// Playback: the execution panel's source, the four buttons, the loop and SceneTimer.

#include "exec/clock.h"
#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/panel_states.h"
#include "presenter/scene_display.h"
#include "presenter/services.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class Playback {
 public:
  Playback(WindowState& state, MainView& view, link::Port& port, Timer& scene_timer,
           exec::Clock& clock, SceneDisplay& display, PanelStates& panels)
      : state_(state),
        view_(view),
        port_(port),
        scene_timer_(scene_timer),
        clock_(clock),
        display_(display),
        panels_(panels) {}

  void SourceChoiceSelected();
  void PlayButtonClick();
  void PauseButtonClick();
  void StopButtonClick();
  void SceneTimerTimer();
  // Switches looping: the lamp shows it, and RepeatCount is disabled while looping.
  void LoopEnableButtonClick();

 private:
  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  Timer& scene_timer_;
  exec::Clock& clock_;
  SceneDisplay& display_;
  PanelStates& panels_;
};

}  // namespace pelkor::presenter
