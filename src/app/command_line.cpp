#include "app/command_line.h"

#include <CLI/CLI.hpp>

#include "pelkor/version.h"

namespace pelkor::app {

CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err) {
  CLI::App cli{
      "pelkor: move the servos of 18-channel controllers live, compose sequences of "
      "scenes, play them or upload them to the controller"};
  cli.name("pelkor");
  cli.set_version_flag("--version", std::string("pelkor ") + kVersion);
  CommandLine line;
  cli.add_option("FILE", line.project_file, "A project (.srv) to open at start-up");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::Success& e) {
    line.exit_code = cli.exit(e, out, err);
    return line;
  } catch (const CLI::ParseError& e) {
    // One line naming the problem, as pelkorctl does; no usage text after it.
    err << "pelkor: " << e.what() << "\n";
    line.exit_code = e.get_exit_code() != 0 ? e.get_exit_code() : 1;
    return line;
  }
  line.start_window = true;
  return line;
}

}  // namespace pelkor::app
