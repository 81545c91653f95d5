#pragma once
// Game controllers and joysticks driving the strips ("Ustawienia → Kontroler gier…").
//
// Guarantees:
//  - A mapped axis moves its channel's position slider as a drag of that slider would, and the
//    strip then does exactly what the slider's own handler does: the field shows it, a checked
//    channel is sent through Port::SendLiveMove (so a fast stick never queues stale frames: the
//    live line keeps only the newest move of a channel it cannot send yet), and the change is
//    stored into the selected scene, or taken into a take while one is recorded. An axis whose
//    position rounds to the slider's value changes nothing and sends nothing.
//  - The axis's whole travel spans the mapping's min..max (reversed: max..min); a two-state
//    channel is on over the upper half of the travel.
//  - A mapped button switches its channel's check box as a click would: each press toggles it
//    (kToggle), or the box follows the button (kHold).
//  - A device plugged out leaves every channel where it last put it.
//  - The mapping is the project's (WindowState::Settings.gamepad): kept beside the project file,
//    read by Open, reset by New; the dialog changes it, and the project is then modified.

#include <string>
#include <utility>
#include <vector>

#include "input/controller_events.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/strips.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class GameControl {
 public:
  GameControl(WindowState& state, MainView& view, Dialogs& dialogs, Strips& strips)
      : state_(state), view_(view), dialogs_(dialogs), strips_(strips) {}

  // The devices' events, in order, as the window reads them; only while the scene panel works.
  void ControllerEvents(const std::vector<input::ControllerEvent>& events);
  // "Kontroler gier…": shows the mapping with the devices plugged in now (`devices`) and keeps
  // what was confirmed.
  void MenuGameController();
  // The devices plugged in now, as the window last saw them (the dialog names them).
  void ControllersPlugged(std::vector<std::string> names) { devices_ = std::move(names); }

  // The position a mapped axis gives for `value` (-32768..32767).
  static int AxisPosition(const scenes::AxisMapping& mapping, int value);

 private:
  void Axis(int axis, int value);
  void Button(int button, bool down);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  Strips& strips_;
  std::vector<std::string> devices_;
};

}  // namespace pelkor::presenter
