#pragma once
// A port that keeps what it is asked to do: every open and close, and every byte sent while it is
// open with the rate it left at. Opening succeeds only for the device names it was told exist, as
// a real port would, and not for those told to refuse (with the errno given).

#include <cerrno>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "link/port.h"

namespace pelkor::presenter::test {

class RecordingPort : public link::Port {
 public:
  struct Open {
    std::string name;
    int baud;
    bool operator==(const Open& o) const { return name == o.name && baud == o.baud; }
  };

  explicit RecordingPort(std::set<std::string> devices = {}) : devices_(std::move(devices)) {}

  bool OpenCOM(const std::string& name, int baud) override {
    CloseCOM();
    opens.push_back({name, baud});
    if (devices_.count(name) == 0) {
      error_ = "no such device: " + name;
      code_ = ENOENT;
      return false;
    }
    if (const auto refusal = refusing.find(name); refusal != refusing.end()) {
      error_ = "refused: " + name;
      code_ = refusal->second;
      return false;
    }
    open_ = true;
    baud_ = baud;
    error_.clear();
    code_ = 0;
    log.push_back("open " + name + " " + std::to_string(baud));
    return true;
  }
  void CloseCOM() override {
    if (!open_) return;
    ++closes;
    open_ = false;
    log.push_back("close");
  }
  void SendByte(int value) override {
    if (!open_) return;
    if (fail_at_byte >= 0 && bytes.size() == static_cast<std::size_t>(fail_at_byte)) {
      // The adapter is pulled out: the port closes and says why.
      open_ = false;
      error_ = "device went away";
      code_ = EIO;
      log.push_back("failed");
      return;
    }
    bytes.push_back(static_cast<std::uint8_t>(value));
    sent_at.push_back(baud_);
    log.push_back("byte " + std::to_string(value & 0xFF));
    if (on_send) on_send();
  }
  bool Drain() override {
    if (open_) log.push_back("drain");
    return true;
  }
  bool IsOpen() const override { return open_; }

  // Forgets what was sent so far (the port stays as it is).
  void Forget() {
    bytes.clear();
    sent_at.clear();
    log.clear();
  }
  std::string LastError() const override { return error_; }
  int LastErrorCode() const override { return code_; }

  std::vector<Open> opens;
  int closes = 0;
  std::vector<std::uint8_t> bytes;
  std::vector<int> sent_at;      // the rate each byte of `bytes` left at
  std::vector<std::string> log;  // what happened to the open port, in order
  long fail_at_byte = -1;        // the index in `bytes` of the byte that finds the device gone
  std::map<std::string, int> refusing;  // devices that exist but refuse to open, with the errno
  std::function<void()> on_send;  // called after each byte is kept, to look at the world then

 private:
  std::set<std::string> devices_;
  bool open_ = false;
  int baud_ = 0;
  std::string error_;
  int code_ = 0;
};

}  // namespace pelkor::presenter::test
