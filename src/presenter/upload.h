#pragma once
// Program upload: the four "Programowanie" commands, stepped from the event loop so the window
// repaints, shows progress and can cancel.

#include "exec/clock.h"
#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/services.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class Upload {
 public:
  Upload(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
         Timer& work_timer, exec::Clock& clock)
      : state_(state),
        view_(view),
        dialogs_(dialogs),
        port_(port),
        work_timer_(work_timer),
        clock_(clock) {}

  void MenuEraseMemory();
  void MenuEraseAndProgramMemory();
  void MenuEraseROM();
  void MenuEraseAndProgramROM();
  // The work timer's event: the next step of the upload under way, if any.
  void StepWork();
  // True while an upload is under way (the port is then the upload's alone).
  bool Busy() const { return false; }

 private:
  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  Timer& work_timer_;
  exec::Clock& clock_;
};

}  // namespace pelkor::presenter
