// The `pelkor` process entry. The command line is read first, before the toolkit exists: --help,
// --version and a usage error end here, with no display needed.

#include <wx/app.h>
#include <wx/init.h>

#include <iostream>

#include "app/command_line.h"
#include "app/pelkor_frm_app.h"
#include "pelkor/version.h"
#include "platform/session.h"
#include "text/language.h"

int main(int argc, char** argv) {
  // The help and the usage errors speak the language the window will.
  pelkor::text::UseDesktopLanguage();
  const pelkor::app::CommandLine line =
      pelkor::app::ParseCommandLine(argc, argv, std::cout, std::cerr);
  if (!line.start_window) return line.exit_code;

  // Before the toolkit starts, which would take the name from argv[0]: the desktop matches the
  // window to its menu entry (and, on Wayland, its icon) by this id.
  pelkor::platform::NameProgram(pelkor::kAppId, "Pelkor");
  // What wxIMPLEMENT_APP's own main does first: no assertion dialogs in a release build.
  wxDISABLE_DEBUG_SUPPORT();
  // The application object carries the project named on the command line; wxEntry takes it
  // over and deletes it at the end.
  wxApp::SetInstance(new pelkor::app::PelkorFrmApp(line.project_file));
  // The toolkit gets the program's name alone, so no argument changes its behaviour.
  char fallback_name[] = "pelkor";
  char* toolkit_argv[] = {argc > 0 ? argv[0] : fallback_name, nullptr};
  int toolkit_argc = 1;
  return wxEntry(toolkit_argc, toolkit_argv);
}
