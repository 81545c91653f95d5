/*
 * Builds the port list from two sources: what libserialport enumerates and the symbolic links
 * found in a runtime folder. GetComs gathers both, files a description under each port's name in a
 * map, and lets MakePortList sort and cut the names. Descriptions are matched back by name only
 * after that, because sorting would break a pairing by index. A source that cannot be read adds no
 * ports.
 */
#include "port_list.h"

#include <dirent.h>
#include <libserialport.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace pelkor::link {

PortList MakePortList(std::vector<std::string> hardware, std::vector<std::string> published) {
  std::sort(hardware.begin(), hardware.end());
  std::sort(published.begin(), published.end());
  std::vector<std::string> all = std::move(hardware);
  all.insert(all.end(), published.begin(), published.end());
  PortList list;
  // Counted before the cut: twelve ports give a count of 12 but ten names.
  list.count = static_cast<int>(all.size());
  const auto kept = std::min<std::size_t>(all.size(), PortList::kMaxKept);
  list.names.assign(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(kept));
  list.descriptions.assign(list.names.size(), std::string());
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
    // lstat looks at the link itself, while stat below follows it, so a link whose device has gone
    // passes here and fails there.
    if (lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) continue;
    if (stat(path.c_str(), &target) != 0 || !S_ISCHR(target.st_mode)) continue;
    ports.push_back(path);
  }
  closedir(d);
  std::sort(ports.begin(), ports.end());
  return ports;
}

// A name without a slash is kept whole: find_last_of gives npos, and npos + 1 wraps to 0.
std::string DescribePort(const PortFacts& facts) {
  // libserialport names a port without a product by its device (ttyS0): that says nothing new.
  const std::string device = facts.name.substr(facts.name.find_last_of('/') + 1);
  const std::string said = facts.description == device ? std::string() : facts.description;
  std::vector<std::string> details;
  if (!facts.usb_manufacturer.empty()) details.push_back(facts.usb_manufacturer);
  if (!facts.usb_product.empty() && facts.usb_product != said) details.push_back(facts.usb_product);
  // Both ids must be known; 1027 and 24577 print as "USB 0403:6001".
  if (facts.usb_vendor_id >= 0 && facts.usb_product_id >= 0) {
    char ids[32];
    std::snprintf(ids, sizeof ids, "USB %04x:%04x", facts.usb_vendor_id, facts.usb_product_id);
    details.push_back(ids);
  }
  if (!facts.usb_serial.empty()) details.push_back("S/N " + facts.usb_serial);
  if (!facts.bluetooth_address.empty()) details.push_back("Bluetooth " + facts.bluetooth_address);

  std::string joined;
  for (const std::string& detail : details) joined += (joined.empty() ? "" : ", ") + detail;
  // With no description to lead the line, the details stand alone, without brackets.
  if (said.empty()) return joined;
  return joined.empty() ? said : said + " (" + joined + ")";
}

namespace {

// libserialport gives a null pointer for what it does not know, and a std::string must not be
// built from one.
std::string Text(const char* reported) {
  return reported != nullptr ? reported : "";
}

PortFacts ReadFacts(const sp_port* port) {
  PortFacts facts;
  facts.name = Text(sp_get_port_name(port));
  facts.description = Text(sp_get_port_description(port));
  switch (sp_get_port_transport(port)) {
    case SP_TRANSPORT_USB:
      facts.usb_manufacturer = Text(sp_get_port_usb_manufacturer(port));
      facts.usb_product = Text(sp_get_port_usb_product(port));
      facts.usb_serial = Text(sp_get_port_usb_serial(port));
      // A failed query resets both ids, so DescribePort leaves the pair out.
      if (sp_get_port_usb_vid_pid(port, &facts.usb_vendor_id, &facts.usb_product_id) != SP_OK) {
        facts.usb_vendor_id = facts.usb_product_id = -1;
      }
      break;
    case SP_TRANSPORT_BLUETOOTH:
      facts.bluetooth_address = Text(sp_get_port_bluetooth_address(port));
      break;
    case SP_TRANSPORT_NATIVE:
      break;
  }
  return facts;
}

}  // namespace

PortList GetComs() {
  std::vector<std::string> all;
  std::map<std::string, std::string> described;
  sp_port** ports = nullptr;
  if (sp_list_ports(&ports) == SP_OK && ports != nullptr) {
    for (sp_port** p = ports; *p != nullptr; ++p) {
      if (const char* name = sp_get_port_name(*p)) {
        all.emplace_back(name);
        described[name] = DescribePort(ReadFacts(*p));
      }
    }
  }
  // The names and facts have been copied into strings by now; the sp_port pointers die with this
  // list.
  if (ports != nullptr) sp_free_port_list(ports);
  std::vector<std::string> published = PublishedPorts(PublishedPortsDir());
  for (const std::string& path : published) {
    char target[PATH_MAX];
    // A link that no longer resolves gets no map entry, so its description stays empty. This loop
    // must run before `published` is moved from.
    if (realpath(path.c_str(), target) != nullptr) described[path] = target;
  }
  PortList list = MakePortList(std::move(all), std::move(published));
  for (std::size_t k = 0; k < list.names.size(); ++k) {
    const auto found = described.find(list.names[k]);
    if (found != described.end()) list.descriptions[k] = found->second;
  }
  return list;
}

}  // namespace pelkor::link
