/*
 * Creates a pseudo-terminal and collects on a reader thread what is written to its slave end.
 * Bytes returned by one read share one time stamp, taken just after it. The thread appends to
 * arrivals_ under mutex_ and signals arrived_; the methods that read or clear the list take the
 * same lock.
 */
#include "pty_pair.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace pelkor::test {

PtyPair::PtyPair(bool keep_slave_open) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    throw std::runtime_error("cannot create a pseudo-terminal");
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) throw std::runtime_error("ptsname failed");
  slave_name_ = name;
  if (keep_slave_open) {
    // While this descriptor stays open, the master reports no hang-up when the program closes its
    // own end.
    keeper_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Raw from the start, so nothing the program sends before it sets its own mode is translated.
    termios tio{};
    tcgetattr(keeper_, &tio);
    cfmakeraw(&tio);
    tcsetattr(keeper_, TCSANOW, &tio);
  }
  if (pipe2(stop_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
  reader_ = std::thread([this] { ReadLoop(); });
}

PtyPair::~PtyPair() {
  CloseMaster();
  if (keeper_ >= 0) ::close(keeper_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

void PtyPair::CloseMaster() {
  if (reader_.joinable()) {
    // One byte makes stop_pipe_[0] readable, which wakes a poll that has no timeout. The join
    // comes before the close so that ReadLoop never polls a closed master_. A second call, as from
    // the destructor, finds no joinable thread and master_ at -1, and does nothing.
    const char c = 0;
    (void)!::write(stop_pipe_[1], &c, 1);
    reader_.join();
  }
  if (master_ >= 0) {
    ::close(master_);
    master_ = -1;
  }
}

void PtyPair::ReadLoop() {
  unsigned char buf[4096];
  for (;;) {
    pollfd fds[2] = {{master_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents) return;
    if (fds[0].revents & POLLIN) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      const auto now = Clock::now();
      if (n > 0) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (ssize_t i = 0; i < n; ++i) arrivals_.push_back({now, buf[i]});
        arrived_.notify_all();
        continue;
      }
    }
    if (fds[0].revents & (POLLHUP | POLLERR)) {
      // No slave open at the moment (only without a keeper): wait for the next opener.
      usleep(1000);
    }
  }
}

std::vector<std::uint8_t> PtyPair::WaitForBytes(std::size_t count,
                                                std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(mutex_);
  // A timeout is not an error: the caller gets whatever has arrived. The result can also exceed
  // count, so waiting for 90 with 93 stored returns all 93.
  arrived_.wait_for(lock, timeout, [&] { return arrivals_.size() >= count; });
  std::vector<std::uint8_t> bytes;
  for (const auto& a : arrivals_) bytes.push_back(a.byte);
  return bytes;
}

std::vector<PtyPair::Arrival> PtyPair::Arrivals() {
  std::lock_guard<std::mutex> lock(mutex_);
  return arrivals_;
}

std::vector<std::uint8_t> PtyPair::Bytes() {
  // A count of 0 is met at once, so this takes a snapshot without waiting for arrivals.
  return WaitForBytes(0, std::chrono::milliseconds(0));
}

void PtyPair::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  arrivals_.clear();
}

bool PtyPair::SlaveSettings(termios* out) const {
  const int fd = ::open(slave_name_.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    // The program holds the slave exclusively (TIOCEXCL stops non-root openers): use the keeper.
    return keeper_ >= 0 && tcgetattr(keeper_, out) == 0;
  }
  const bool ok = tcgetattr(fd, out) == 0;
  ::close(fd);
  return ok;
}

}  // namespace pelkor::test
