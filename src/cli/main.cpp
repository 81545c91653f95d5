// pelkorctl: the controller link, projects and programs from the command line, on the same core
// as the window.

#include <iostream>

#include "cli_common.h"

int main(int argc, char** argv) {
  CLI::App app{"pelkorctl: drive 18-channel servo controllers from scripts"};
  app.require_subcommand(1);
  pelkor::cli::AddPortsCommand(app);
  pelkor::cli::AddFrameCommand(app);
  pelkor::cli::AddProjectCommands(app);
  pelkor::cli::AddProgramCommands(app);
  pelkor::cli::AddPlayCommand(app);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Usage errors and failures alike: one line naming the problem.
    std::cerr << "pelkorctl: " << e.what() << "\n";
    return e.get_exit_code() != 0 ? e.get_exit_code() : 1;
  }
  return 0;
}
