#pragma once
// The real serial port, noting when each byte's write began and when it returned (a frame's bytes
// share its write's), and when each drain returned. On a pseudo-terminal a byte is at the far end
// once its write returns, so these are the line's own times; the far end's arrival stamps add the
// reader thread's wake-up, which on a busy or virtual machine can be late by milliseconds and would
// make a pause look shorter than it was.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/serial_port.h"

namespace pelkor::test {

class StampedPort : public link::SerialPort {
 public:
  using Clock = std::chrono::steady_clock;

  void SendFrame(const std::uint8_t* data, std::size_t size) override {
    const Clock::time_point before = Clock::now();
    SerialPort::SendFrame(data, size);
    begun.insert(begun.end(), size, before);
    written.insert(written.end(), size, Clock::now());
  }
  bool Drain() override {
    const bool ok = SerialPort::Drain();
    drains.push_back(Clock::now());
    return ok;
  }

  std::vector<Clock::time_point> begun;    // one a byte
  std::vector<Clock::time_point> written;  // one a byte
  std::vector<Clock::time_point> drains;   // one a drain
};

}  // namespace pelkor::test
