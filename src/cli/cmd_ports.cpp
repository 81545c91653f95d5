#include <iostream>

#include "cli_common.h"
#include "link/port_list.h"

namespace pelkor::cli {

void AddPortsCommand(CLI::App& app) {
  auto* cmd = app.add_subcommand("ports", "List the serial ports as the window's port menu does");
  cmd->callback([] {
    const link::PortList list = link::GetComs();
    for (const auto& name : list.names) std::cout << name << "\n";
    std::cout << list.count << (list.count == 1 ? " port" : " ports") << "\n";
  });
}

}  // namespace pelkor::cli
