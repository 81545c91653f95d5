#pragma once
// The controller's end of a serial line for pelkor-sim: a pseudo-terminal pair whose slave is the
// port a host program opens like any serial device.
//
// Guarantees:
//  - The line outlives its hosts: the sim keeps a descriptor on the slave itself, so a host that
//    closes and reopens its end (a rate change, a new pelkorctl command, a crash) never hangs up
//    the sim, and the line settings a host chose stay readable.
//  - A host that leaves the device exclusively held when it closes (TIOCEXCL outlives the
//    descriptor on a pseudo-terminal) does not lock out the next one: the hold is given up when a
//    host closes. (Programs of this project also take an flock, which a close always releases.)
//  - HostBaud() is the rate the host's end is set to now, from the slave's line settings.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace pelkor::sim {

class VirtualPort {
 public:
  VirtualPort() = default;
  ~VirtualPort();
  VirtualPort(const VirtualPort&) = delete;
  VirtualPort& operator=(const VirtualPort&) = delete;

  // Creates the pair, raw 8N1 at 9600 until a host sets its own. False with `error` set on failure.
  bool Open(std::string* error);
  const std::string& SlaveName() const { return slave_name_; }

  // For poll(): readable when the host has written; readable when a host opened or closed.
  int ReadFd() const { return master_; }
  int WatchFd() const { return watch_; }

  // What the host has written, without waiting: > 0 bytes, 0 none now, -1 the line failed.
  ssize_t Read(std::uint8_t* buffer, std::size_t size);
  // After WatchFd() became readable: takes the notices, and gives up a hold a host left.
  void HandleWatch();
  // The host's rate in bit/s, 0 for a rate the sim does not know.
  int HostBaud() const;

 private:
  int master_ = -1;
  int keeper_ = -1;
  int watch_ = -1;
  std::string slave_name_;
};

}  // namespace pelkor::sim
