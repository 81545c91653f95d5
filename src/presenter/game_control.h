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
//  - The axis's whole travel spans the mapping's min..max (reversed: max..min): a stick's from
//    kAxisMin to kAxisMax, a trigger's from 0 (released) to kAxisMax (pulled all the way), so
//    both reach both ends. A two-state channel is on over the upper half of the travel.
//  - Dead zones: a stick within kStickDeadZone of 0, or a trigger at most kTriggerDeadZone, is at
//    rest. A rest position is no move of the user's: an axis that rests, or that jitters while
//    at rest, sends nothing and changes nothing in the project. Only an axis coming back to rest
//    from outside its dead zone (the stick let go) takes its channel to the rest position: the
//    middle of min..max for a stick, the start of the travel for a trigger. Outside the dead zone
//    the travel left is spread over the range, so the channel moves on from the rest position
//    without a jump.
//  - A mapped button switches its channel's check box as a click would: each press toggles it
//    (kToggle), or the box follows the button (kHold).
//  - A device plugged out leaves every channel where it last put it.
//  - The mapping is the project's (WindowState::Settings.gamepad): kept beside the project file,
//    read by Open, reset by New. The dialog shows all of it; what it confirms becomes the mapping
//    as one step of the history, and a mapping confirmed as it was is no edit at all (the
//    project stays unmodified).

#include <set>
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

  // How far from 0 a stick still rests: SDL's own word on game controllers
  // (SDL_gamecontroller.h: sticks "are centered within ~8000 of zero"), and within XInput's
  // documented thumbstick dead zones (7849 left, 8689 right).
  static constexpr int kStickDeadZone = 8000;
  // The reading up to which a trigger is released: XInput's XINPUT_GAMEPAD_TRIGGER_THRESHOLD (30
  // of its 0..255) on SDL's 0..32767.
  static constexpr int kTriggerDeadZone = 30 * input::kAxisMax / 255;

  // True when `value` of an axis (a trigger when `trigger`) lies within its dead zone.
  static bool AtRest(int value, bool trigger);
  // Where a mapped axis's `value` lies on its travel: 0 (a stick at kAxisMin, a released
  // trigger) .. 1 (kAxisMax); 0.5 for a stick at rest. Values out of range count as the end.
  static double Travel(int value, bool trigger);
  // The position a mapped axis gives for `value`: min..max along the travel (max..min reversed).
  static int AxisPosition(const scenes::AxisMapping& mapping, int value, bool trigger);

 private:
  void Axis(const input::ControllerEvent& event);
  void Button(int button, bool down);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  Strips& strips_;
  std::vector<std::string> devices_;
  // The axes (device, axis) whose last reading lay outside their dead zone.
  std::set<std::pair<int, int>> moved_;
};

}  // namespace pelkor::presenter
