#include "presenter/port_selection.h"

#include "presenter/ids.h"

namespace pelkor::presenter {

void PortSelection::PortStartUp() {
  link::PortList found = enumerate_ ? enumerate_() : link::PortList{};
  state_.ComPorts.fill(std::string());
  for (std::size_t k = 0; k < found.names.size() && k < state_.ComPorts.size(); ++k) {
    state_.ComPorts[k] = found.names[k];
  }
  state_.ComPortCount = found.count;
  state_.CurrentPort.clear();
  state_.BaudRate = kStartBaudRate;
  // The menu always keeps one item, even for a list that counts ports but names none.
  if (state_.ComPortCount == 0 || state_.ComPorts[0].empty()) state_.ComPorts[0] = kNoPortName;
  state_.CurrentPort = state_.ComPorts[0];
  view_.MenuCheck(ids::PortMenuId(0), true);
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    const std::string& name = state_.ComPorts[static_cast<std::size_t>(k)];
    if (!name.empty()) {
      view_.MenuSetLabel(ids::PortMenuId(k), name);
      // What the adapter says it is, so two adapters can be told apart.
      const auto i = static_cast<std::size_t>(k);
      if (i < found.descriptions.size() && !found.descriptions[i].empty()) {
        view_.MenuSetHelp(ids::PortMenuId(k), found.descriptions[i]);
      }
    } else {
      view_.MenuRemove(ids::PortMenuId(k));
    }
  }
  port_.OpenCOM(state_.CurrentPort, state_.BaudRate);
}

void PortSelection::MenuOpenCOM(int k) {
  if (k < 0 || k >= ids::kPortMenuItems) return;
  port_.CloseCOM();
  state_.CurrentPort = state_.ComPorts[static_cast<std::size_t>(k)];
  // The rate chosen from the menu stays; only the device changes.
  port_.OpenCOM(state_.CurrentPort, state_.BaudRate);
}

}  // namespace pelkor::presenter
