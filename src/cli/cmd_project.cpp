#include "cli_common.h"

namespace pelkor::cli {

// dump and build arrive with the project file reader and writer.
void AddProjectCommands(CLI::App&) {}

}  // namespace pelkor::cli
