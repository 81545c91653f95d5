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

// Keeps the first kMaxKept of `all` after sorting them by name, and counts all of them. Their
// descriptions are empty.
PortList MakePortList(std::vector<std::string> all);

// The system's serial ports (libserialport's list), through MakePortList, each described by
// DescribePort. An empty list when the system has none or cannot be asked.
PortList GetComs();

// What start-up and the port menu call; tests give their own (a pseudo-terminal, say).
using PortEnumerator = std::function<PortList()>;

}  // namespace pelkor::link
