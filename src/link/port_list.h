#pragma once
// The serial ports present on this machine, as the port menu lists them: the hardware ports, then
// the ports that programs playing a serial device (the virtual controller) have published.

#include <functional>
#include <string>
#include <vector>

namespace pelkor::link {

struct PortList {
  static constexpr int kMaxKept = 10;
  std::vector<std::string> names;  // the first kMaxKept device names, in a stable (sorted) order
  int count = 0;                   // every port found, also beyond the kept ones
};

// Sorts each list by name, puts the published ports after the hardware ones, keeps the first
// kMaxKept and counts all of them.
PortList MakePortList(std::vector<std::string> hardware, std::vector<std::string> published = {});

// Where published ports live: ${XDG_RUNTIME_DIR}/pelkor/ports, or /tmp/pelkor/ports when that
// variable is unset or empty. Each port is a symbolic link named after it, pointing at its device.
std::string PublishedPortsDir();

// The links in `dir` whose target is a character device that exists, as paths inside `dir`.
// Links left behind by a program that is gone (their device missing), other files and names
// starting with a dot are skipped; a missing or unreadable folder gives none.
std::vector<std::string> PublishedPorts(const std::string& dir);

// The system's serial ports (libserialport's list), then the published ports of
// PublishedPortsDir(), through MakePortList. An empty list when there are none.
PortList GetComs();

// What start-up and the port menu call; tests give their own (a pseudo-terminal, say).
using PortEnumerator = std::function<PortList()>;

}  // namespace pelkor::link
