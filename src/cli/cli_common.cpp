#include "cli_common.h"

#include <cstdio>
#include <iostream>

#include "link/serial_port.h"

namespace pelkor::cli {

void Fail(const std::string& message, int exit_code) {
  throw CLI::RuntimeError(message, exit_code);
}

void AddBaudOption(CLI::App* sub, int& baud) {
  sub->add_option("--baud", baud, "line rate in bit/s (default 9600)")
      ->type_name("B")
      ->check([](const std::string& v) {
        try {
          return link::IsSupportedBaudRate(std::stoi(v))
                     ? std::string()
                     : v + " is not one of 2400 4800 9600 19200 38400 57600 115200";
        } catch (...) {
          return v + " is not a number";
        }
      });
}

void SendToPort(const std::string& port, int baud, const std::vector<std::uint8_t>& bytes) {
  link::SerialPort serial;
  if (!serial.OpenCOM(port, baud)) Fail(serial.LastError());
  if (!serial.SendBytes(bytes.data(), bytes.size()) || !serial.Drain()) Fail(serial.LastError());
  serial.CloseCOM();
  if (!serial.LastError().empty()) Fail(serial.LastError());
}

}  // namespace pelkor::cli
