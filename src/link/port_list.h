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
  // What each kept port's adapter says it is (DescribePort), in the order of `names`: always as
  // many entries as `names`, "" for a port that says nothing about itself.
  std::vector<std::string> descriptions;
};

// What the system reports about one port's adapter; empty fields and -1 ids were not reported.
struct PortFacts {
  std::string name;         // the device, e.g. "/dev/ttyUSB0"
  std::string description;  // libserialport's: a USB adapter's product, else the device's own name
  std::string usb_manufacturer;
  std::string usb_product;
  std::string usb_serial;
  int usb_vendor_id = -1;
  int usb_product_id = -1;
  std::string bluetooth_address;
};

// One line that tells two adapters apart, e.g. "FT232R USB UART (FTDI, USB 0403:6001, S/N
// A50285BI)": the description, then the maker, the USB ids, the serial number or the Bluetooth
// address, each only where reported and not already said. "" when nothing is known beyond the
// device's name.
std::string DescribePort(const PortFacts& facts);

// Sorts each list by name, puts the published ports after the hardware ones, keeps the first
// kMaxKept and counts all of them. Their descriptions are empty.
PortList MakePortList(std::vector<std::string> hardware, std::vector<std::string> published = {});

// Where published ports live: ${XDG_RUNTIME_DIR}/pelkor/ports, or /tmp/pelkor/ports when that
// variable is unset or empty. Each port is a symbolic link named after it, pointing at its device.
std::string PublishedPortsDir();

// The links in `dir` whose target is a character device that exists, as paths inside `dir`.
// Links left behind by a program that is gone (their device missing), other files and names
// starting with a dot are skipped; a missing or unreadable folder gives none.
std::vector<std::string> PublishedPorts(const std::string& dir);

// The system's serial ports (libserialport's list, each described by DescribePort), then the
// published ports of PublishedPortsDir() (described by the device they point at), through
// MakePortList. An empty list when there are none.
PortList GetComs();

// What start-up and the port menu call; tests give their own (a pseudo-terminal, say).
using PortEnumerator = std::function<PortList()>;

}  // namespace pelkor::link
