#include "program_interrupt.h"

#include <ctime>

namespace pelkor::cli {

InterruptRequest::InterruptRequest() {
  sigemptyset(&held_);
  sigaddset(&held_, SIGINT);
  sigaddset(&held_, SIGTERM);
  sigprocmask(SIG_BLOCK, &held_, &previous_);
}

InterruptRequest::~InterruptRequest() {
  // Unblocking a pending SIGINT would kill the process after the work was done and reported.
  const timespec now{0, 0};
  while (sigtimedwait(&held_, nullptr, &now) > 0) {
  }
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

bool InterruptRequest::Requested() const {
  if (taken_) return true;
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

bool InterruptRequest::WaitFor(std::chrono::nanoseconds limit) {
  if (Requested()) return true;
  if (limit <= std::chrono::nanoseconds::zero()) return false;
  const long long ns = limit.count();
  const timespec timeout{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  // Another signal (a window resize) ends the wait early with EINTR; the caller waits again.
  const int got = sigtimedwait(&held_, nullptr, &timeout);
  if (got == SIGINT || got == SIGTERM) taken_ = true;
  return Requested();
}

}  // namespace pelkor::cli
