#pragma once
// The 18 channel strips and the keyboard: a check box, a position and a speed slider and two
// fields per channel, and the 36 keys that step the positions.
//
// Every strip method, whatever it changes:
//  - brings the strip's slider and field into agreement (a field holding no usable number is
//    silently rewritten with its slider's value);
//  - sends channel N as the one live rule says (channels::CommandFor, kLive) to the address
//    SceneAddress shows, unless the channel is off and only its values changed; a two-state
//    channel is only ever sent as its on or off level, and no position outside the slider's range
//    is ever sent;
//  - ends with the closing steps (SceneDisplay::StripChanged): all 18 strips stored into the
//    scene selected in the list, Modified, the focus back on the window. With no scene selected
//    (an empty list) nothing is stored anywhere.
// Live moves go out through Port::SendLiveMove, so a slow line may merge stale ones.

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
  // its own code, which matches no channel. While ScenePanelEnabled, the upper key of channel N
  // ("1".."0", "A".."K") steps it by +10 and its lower key ("Q".."P", "Z".."M", ",") by -10; every
  // key, in the map or not, panel enabled or not, then stores the strips. With Ctrl or Alt held
  // (`command` true) no key steps a channel: such a key is a menu shortcut (Ctrl+Z is "Cofnij",
  // not channel 11 down). Shift changes nothing.
  void PelkorFrmKeyDown(int key, bool command = false);
  // The channel (1..18) key `key` steps, or 0 for a key outside the map.
  static int KeyChannel(int key);

  // ---- The strip operations, channel = 1..18 (others are ignored). ---------------------------

  // The check box was set or cleared: a checked channel is sent (a two-state one at its on level,
  // its slider and field to 1), an unchecked one is sent at its off level (a two-state one's
  // slider and field to 0).
  void CheckBoxFunction(int channel);
  // The position slider moved: the field shows it; a two-state channel follows it (on at 1, off at
  // 0, the box agreeing) and is sent; a checked proportional channel is sent at it.
  void SliderPositionFunction(int channel);
  // The speed slider moved: the field shows it; a checked channel is sent with it.
  void SliderSpeedFunction(int channel);
  // Enter in the position field: its number (C atoi reading) moves the slider, held within the
  // slider's range; the field keeps what was typed. No number, or 0, rewrites the field from the
  // slider. A checked channel is sent at the slider's position either way.
  void EditPositionFunction(int channel);
  // Enter in the speed field: a number 1..20 moves the speed slider; anything else rewrites the
  // field from the slider. A checked channel is sent with the slider's speed either way.
  void EditSpeedFunction(int channel);
  // Moves the position slider by `step` (held within its range), then SliderPositionFunction.
  void StepMove(int channel, int step);

  // Sends the channel as its strip stands (box, sliders) by the live rule, to the address
  // SceneAddress shows; stores nothing.
  void Send(int channel);

 private:
  bool TwoState(int channel) const;

  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  SceneDisplay& display_;
};

}  // namespace pelkor::presenter
