#pragma once
// The application object: builds the main window, makes it the top window and shows it. The
// command line is not read; there are no options.

#include <wx/app.h>

namespace pelkor::app {

class PelkorFrmApp : public wxApp {
 public:
  // Always true: start-up never stops on an error.
  bool OnInit() override;
  int OnExit() override;
};

}  // namespace pelkor::app
