#pragma once
// The application object and the composition root: it owns the real serial port and clock, builds
// the main window with them, runs its start-up, makes it the top window and shows it. The command
// line is not read; there are no options.

#include <wx/app.h>

#include "exec/clock.h"
#include "link/serial_port.h"

namespace pelkor::app {

class PelkorFrmApp : public wxApp {
 public:
  // Always true: start-up never stops on an error.
  bool OnInit() override;
  int OnExit() override;

 private:
  // They outlive the window: the window is destroyed before the application object.
  link::SerialPort port_;
  exec::SteadyClock clock_;
};

}  // namespace pelkor::app
