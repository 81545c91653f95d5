#pragma once
// The 18 channel strips and the keyboard: a check box, a position and a speed slider and two
// fields per channel, and the 36 keys that step the positions.

#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class Strips {
 public:
  Strips(WindowState& state, MainView& view, link::Port& port, SceneDisplay& display)
      : state_(state), view_(view), port_(port), display_(display) {}

  // Enter in field WxEdit<n>, n = 1..36 (1..18 position fields, 19..36 speed fields).
  void WxEditEnter(int n);
  // Any of the nine scroll events of slider WxSlider<n>, n = 1..36 (19..36 speed sliders).
  void WxSliderScroll(int n);
  // Click on channel check box WxCheckBox<n>, n = 1..18.
  void WxCheckBoxClick(int n);
  // A key pressed while the frame itself holds the focus (never while a text field has it).
  // `key` is the toolkit's key code: '0'..'9' (48..57) for the main-row digits, 'A'..'Z' (65..90)
  // for letters whatever Shift and Caps Lock say, ',' (44) for the comma; any other key passes
  // its own code, which matches no channel.
  void PelkorFrmKeyDown(int key);

 private:
  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  SceneDisplay& display_;
};

}  // namespace pelkor::presenter
