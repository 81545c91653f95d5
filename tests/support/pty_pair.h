#pragma once
// A pseudo-terminal pair for tests: the program under test opens SlaveName() as its serial port;
// the test reads what arrives on the master side, byte by byte, with arrival times.

#include <termios.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelkor::test {

class PtyPair {
 public:
  using Clock = std::chrono::steady_clock;
  struct Arrival {
    Clock::time_point time;
    std::uint8_t byte;
  };

  // keep_slave_open: the pair holds its own descriptor on the slave, so the master never sees a
  // hang-up between the program's close and reopen.
  explicit PtyPair(bool keep_slave_open = true);
  ~PtyPair();
  PtyPair(const PtyPair&) = delete;
  PtyPair& operator=(const PtyPair&) = delete;

  const std::string& SlaveName() const { return slave_name_; }

  // Waits until at least `count` bytes arrived or `timeout` passed; returns all bytes so far.
  std::vector<std::uint8_t> WaitForBytes(
      std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5));
  // Every byte so far with its arrival time.
  std::vector<Arrival> Arrivals();
  std::vector<std::uint8_t> Bytes();
  // Forgets what arrived so far.
  void Clear();
  // Gives the slave's current line settings (as the program left them).
  bool SlaveSettings(termios* out) const;
  // Stops reading and closes the master side: the writer then sees the other end go away.
  void CloseMaster();

 private:
  void ReadLoop();

  int master_ = -1;
  int keeper_ = -1;
  int stop_pipe_[2] = {-1, -1};
  std::string slave_name_;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<Arrival> arrivals_;
};

}  // namespace pelkor::test
