#pragma once
// The controls that act on every channel at once: GlobalSpeed, "Wysyłaj sygnał" (SignalEnable)
// and "Wł/Wył wszystkie" (OnOffAll).

#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class GlobalControls {
 public:
  GlobalControls(WindowState& state, MainView& view, link::Port& port, SceneDisplay& display)
      : state_(state), view_(view), port_(port), display_(display) {}

  void GlobalSpeedScroll();
  void SignalEnableClick();
  void OnOffAllClick();

 private:
  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  SceneDisplay& display_;
};

}  // namespace pelkor::presenter
