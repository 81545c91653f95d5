#include "port_list.h"

#include <libserialport.h>

#include <algorithm>

namespace pelkor::link {

PortList MakePortList(std::vector<std::string> all) {
  std::sort(all.begin(), all.end());
  PortList list;
  list.count = static_cast<int>(all.size());
  const auto kept = std::min<std::size_t>(all.size(), PortList::kMaxKept);
  list.names.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept));
  return list;
}

PortList GetComs() {
  std::vector<std::string> all;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) == SP_OK && ports != nullptr) {
    for (sp_port** p = ports; *p != nullptr; ++p) {
      if (const char* name = sp_get_port_name(*p)) all.emplace_back(name);
    }
  }
  if (ports != nullptr) sp_free_port_list(ports);
  return MakePortList(std::move(all));
}

}  // namespace pelkor::link
