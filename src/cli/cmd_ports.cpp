/*
 * Registers the ports subcommand, whose callback queries the serial ports when the command runs,
 * not at registration, and prints one name a line, then the count.
 */
#include <iostream>

#include "cli_common.h"
#include "link/port_list.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

void AddPortsCommand(CLI::App& app) {
  auto* cmd =
      app.add_subcommand("ports", text::En("List the serial ports as the window's port menu does"));
  cmd->callback([] {
    const link::PortList list = link::GetComs();
    for (const auto& name : list.names) std::cout << name << "\n";
    std::cout << text::EnCount(list.count, "{0} port", "{0} ports") << "\n";
  });
}

}  // namespace pelkor::cli
