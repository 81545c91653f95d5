#pragma once
// A port that records what it is given on a virtual time line, for paced-upload tests that must
// not take the seconds a real upload takes.

#include <cstdint>
#include <string>
#include <vector>

#include "link/port.h"
#include "virtual_clock.h"

namespace pelkor::test {

// A port on virtual time, like a line without a transmit buffer: each byte occupies the line for
// `byte_time` as it is handed over, so Drain() finds the line idle. It can be made to fail on a
// given byte or drain, as an adapter that is pulled out does: the port closes, LastError() says
// why, later bytes go nowhere.
class FakeLine : public link::Port {
 public:
  struct Event {
    exec::Clock::TimePoint time;
    bool drained;  // a Drain() that completed; otherwise a byte handed over
    std::uint8_t byte;
  };

  explicit FakeLine(VirtualClock& clock, exec::Clock::Duration byte_time = {})
      : clock_(clock), byte_time_(byte_time) {}

  bool OpenCOM(const std::string&, int) override {
    open_ = true;
    error_.clear();
    return true;
  }
  void CloseCOM() override { open_ = false; }
  void SendByte(int value) override {
    if (!open_) return;
    if (bytes_ == fail_at_byte) return Fail();
    ++bytes_;
    events.push_back({clock_.Now(), false, static_cast<std::uint8_t>(value)});
    clock_.Advance(byte_time_);
  }
  bool Drain() override {
    if (!open_) return true;
    if (drains_++ == fail_at_drain) {
      Fail();
      return false;
    }
    events.push_back({clock_.Now(), true, 0});
    return true;
  }
  bool IsOpen() const override { return open_; }
  std::string LastError() const override { return error_; }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> bytes;
    for (const Event& e : events) {
      if (!e.drained) bytes.push_back(e.byte);
    }
    return bytes;
  }

  long fail_at_byte = -1;   // 0-based index of the byte that finds the device gone
  long fail_at_drain = -1;  // 0-based index of the drain that fails
  std::vector<Event> events;

 private:
  void Fail() {
    open_ = false;
    error_ = "/dev/ttyFAKE: device went away";
  }

  VirtualClock& clock_;
  exec::Clock::Duration byte_time_;
  bool open_ = false;
  std::string error_;
  long bytes_ = 0;
  long drains_ = 0;
};

}  // namespace pelkor::test
