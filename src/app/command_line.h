#pragma once
// pelkor's command line: `pelkor [FILE]`, `--help`, `--version`. It is read before the toolkit
// starts, so help, the version and usage errors need no display, and no argument reaches the
// toolkit's own option parser: the project file is the one argument that changes anything.

#include <ostream>
#include <string>

namespace pelkor::app {

struct CommandLine {
  // False when the process ends at once with `exit_code`: after --help or --version (printed on
  // the output stream, code 0) or after a usage error (one line on the error stream, non-zero).
  bool start_window = false;
  int exit_code = 0;
  // The project named on the command line, byte for byte as given (a relative path is relative
  // to the working directory; it is not checked here). Empty when none was named.
  std::string project_file;
};

// Accepts at most one file; anything else that is not --help or --version is a usage error.
CommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                             std::ostream& err);

}  // namespace pelkor::app
