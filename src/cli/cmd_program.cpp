#include "cli_common.h"

namespace pelkor::cli {

// compile, upload and erase arrive with the program compiler.
void AddProgramCommands(CLI::App&) {}

}  // namespace pelkor::cli
