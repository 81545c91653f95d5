#pragma once
// The controls that act on every channel at once: GlobalSpeed, "Wysyłaj sygnał" (SignalEnable)
// and "Wł/Wył wszystkie" (OnOffAll).

#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/scene_display.h"
#include "presenter/strips.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class GlobalControls {
 public:
  GlobalControls(WindowState& state, MainView& view, PortSession& session, SceneDisplay& display,
                 Strips& strips)
      : state_(state),
        view_(view),
        session_(session),
        display_(display),
        strips_(strips) {}

  // Every proportional channel's speed slider and field take GlobalSpeed's value (two-state
  // channels keep theirs); each checked channel is sent again, 1..18 in order; then the strips
  // are stored (Modified). Nothing is sent for an unchecked channel.
  void GlobalSpeedScroll();
  // Checked: the session opens the chosen port at the chosen speed, and the selected scene is
  // shown, which sends its 18 channels. Cleared: the session closes the port, sending nothing
  // more; the strips keep working, their commands reach no controller, and choosing a port or a
  // speed keeps it closed. With no scene selected nothing is shown or sent.
  void SignalEnableClick();
  // Alternately checks every box and sends each channel as checked, or clears every box and sends
  // each channel's off level; each channel ends with the strips stored. Which of the two it does
  // is WindowState::IsOn, whatever the boxes show; New and Open leave it as it is.
  void OnOffAllClick();

 private:
  WindowState& state_;
  MainView& view_;
  PortSession& session_;
  SceneDisplay& display_;
  Strips& strips_;
};

}  // namespace pelkor::presenter
