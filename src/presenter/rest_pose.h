#pragma once
// The rest pose and the gentle start: "Ustawienia → Pozycja spoczynkowa".
//
// The rest pose is kept in the project's settings beside its file: each channel of each address
// can have a rest position; channels without one are left alone. Remembering, clearing and the
// safe-start settings are edits of the project's settings: each that changes them is one step of
// the history ("Cofnij: łagodny start"), and a step undone leaves the project as it was.
//
// Guarantees:
//  - "Zapamiętaj bieżącą" takes the strips as they stand (a checked channel's position; an
//    unchecked channel has none) as the rest pose of the scene panel's address, replacing what
//    that address had; the other addresses keep theirs.
//  - "Przejdź do spoczynku" sends the rest pose at the capped speed (whatever safe start says:
//    where the servos stand is not known) and sends nothing without one.
//  - The menu's ticks show the settings in force after every change, undo, redo, New and Open.
//  - Park on exit: Park() and ParkNow() send the rest pose at the capped speed on an open port;
//    Park() also returns once it has left the line, with the time the model gives the moves
//    from then, which the closing waits (closing.h). Neither waits itself.

#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class RestPoseCommands {
 public:
  // The menu's ticks follow the project's settings from here on, whatever changes them (an
  // edit, an undo, New, Open).
  RestPoseCommands(WindowState& state, MainView& view, link::Port& port, SceneDisplay& display);

  void MenuRestRemember();
  void MenuRestClear();
  void MenuGoToRest();
  // "Łagodny start" and "…przy zamykaniu" switch; the speed items choose the cap.
  void MenuSafeStart();
  void MenuParkOnExit();
  void MenuSafeSpeed(int speed);
  // The menu's ticks and the items that need a rest pose, as the settings stand.
  void ShowSettings();
  // The window is closing and may wait: with park on exit set, the rest pose is sent and has
  // left the line; the seconds the model gives its moves from now on, 0 when nothing was sent
  // (park on exit off, no rest pose, no port open).
  double Park();
  // The window is closing and may not wait: with park on exit set, the rest pose is sent.
  void ParkNow();

 private:
  // Sends the pose at the capped speed; the seconds the model gives for it, or 0 when nothing
  // was sent.
  double SendRest();

  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  SceneDisplay& display_;
  scenes::Subscription shown_;
};

}  // namespace pelkor::presenter
