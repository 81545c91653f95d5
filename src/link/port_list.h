#pragma once
// The serial ports present on this machine, as the port menu lists them.

#include <functional>
#include <string>
#include <vector>

namespace pelkor::link {

struct PortList {
  static constexpr int kMaxKept = 10;
  std::vector<std::string> names;  // the first kMaxKept device names, in a stable (sorted) order
  int count = 0;                   // every port found, also beyond the kept ones
};

// Keeps the first kMaxKept of `all` after sorting them by name, and counts all of them.
PortList MakePortList(std::vector<std::string> all);

// The system's serial ports (libserialport's list), through MakePortList. An empty list when the
// system has none or cannot be asked.
PortList GetComs();

// What start-up and the port menu call; tests give their own (a pseudo-terminal, say).
using PortEnumerator = std::function<PortList()>;

}  // namespace pelkor::link
