#pragma once
// The application object: builds the main window, makes it the top window and shows it. The
// command line is read before it exists (app/command_line.h); it keeps the project file named
// there.

#include <wx/app.h>

#include <string>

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
};

}  // namespace pelkor::app
