#pragma once
// The application object and the composition root: it owns the real serial port and clock, builds
// the main window with them, runs its start-up, makes it the top window and shows it. The command
// line is read before it exists (app/command_line.h); it keeps the project file named there.

#include <wx/app.h>

#include <memory>
#include <string>

#include <memory>

#include "audio/output.h"
#include "exec/clock.h"
#include "input/game_controllers.h"
#include "link/serial_port.h"

namespace pelkor::app {

class PelkorFrmApp : public wxApp {
 public:
  explicit PelkorFrmApp(std::string startup_file = {});

  // Always true: start-up never stops on an error.
  bool OnInit() override;
  int OnExit() override;

  // The project file named on the command line, byte for byte as given (a relative path is
  // relative to the working directory); empty when none was named.
  const std::string& StartupFile() const { return startup_file_; }

 private:
  std::string startup_file_;
  // They outlive the window: the window is destroyed before the application object.
  link::SerialPort port_;
  exec::SteadyClock clock_;
  // The show's music: made before the window, gone after it.
  std::unique_ptr<audio::Output> audio_ = audio::MakeSystemOutput();
  // Made once the window is: reading them starts SDL, which nothing before needs.
  std::unique_ptr<input::SdlGameControllers> controllers_;
};

}  // namespace pelkor::app
