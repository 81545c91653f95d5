#pragma once
// A port in front of another that notes when each byte is handed over to it (for a serial port:
// to the kernel), for measuring how long a byte waits in the program.

#include <chrono>
#include <string>
#include <vector>

#include "link/port.h"

namespace pelkor::test {

class HandOverTimes : public link::Port {
 public:
  using Clock = std::chrono::steady_clock;

  explicit HandOverTimes(link::Port& port) : port_(port) {}
  bool OpenCOM(const std::string& name, int baud) override { return port_.OpenCOM(name, baud); }
  void CloseCOM() override { port_.CloseCOM(); }
  void SendByte(int value) override {
    port_.SendByte(value);
    times.push_back(Clock::now());
  }
  bool Drain() override { return port_.Drain(); }
  bool IsOpen() const override { return port_.IsOpen(); }
  std::string LastError() const override { return port_.LastError(); }
  int LastErrorCode() const override { return port_.LastErrorCode(); }
  int OutputQueued() const override { return port_.OutputQueued(); }

  std::vector<Clock::time_point> times;

 private:
  link::Port& port_;
};

}  // namespace pelkor::test
