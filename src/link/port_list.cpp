#include "port_list.h"

#include <dirent.h>
#include <libserialport.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

namespace pelkor::link {

PortList MakePortList(std::vector<std::string> hardware, std::vector<std::string> published) {
  std::sort(hardware.begin(), hardware.end());
  std::sort(published.begin(), published.end());
  std::vector<std::string> all = std::move(hardware);
  all.insert(all.end(), published.begin(), published.end());
  PortList list;
  list.count = static_cast<int>(all.size());
  const auto kept = std::min<std::size_t>(all.size(), PortList::kMaxKept);
  list.names.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept));
  return list;
}

std::string PublishedPortsDir() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const std::string base = runtime != nullptr && *runtime != '\0' ? runtime : "/tmp";
  return base + "/pelkor/ports";
}

std::vector<std::string> PublishedPorts(const std::string& dir) {
  std::vector<std::string> ports;
  DIR* d = opendir(dir.c_str());
  if (d == nullptr) return ports;
  while (const dirent* entry = readdir(d)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = dir + "/" + entry->d_name;
    struct stat link {};
    struct stat target {};
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) continue;
    if (stat(path.c_str(), &target) != 0 || !S_ISCHR(target.st_mode)) continue;
    ports.push_back(path);
  }
  closedir(d);
  std::sort(ports.begin(), ports.end());
  return ports;
}

PortList GetComs() {
  std::vector<std::string> hardware;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) == SP_OK && ports != nullptr) {
    for (sp_port** p = ports; *p != nullptr; ++p) {
      if (const char* name = sp_get_port_name(*p)) hardware.emplace_back(name);
    }
  }
  if (ports != nullptr) sp_free_port_list(ports);
  return MakePortList(std::move(hardware), PublishedPorts(PublishedPortsDir()));
}

}  // namespace pelkor::link
