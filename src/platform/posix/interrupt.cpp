// Requests to stop on POSIX: SIGINT and SIGTERM blocked, and looked for among the pending
// signals (platform/interrupt.h says what holds).

#include "platform/interrupt.h"

#include <signal.h>

#include <ctime>

namespace pelkor::platform {

struct InterruptRequest::Held {
  sigset_t signals;
  sigset_t previous;
  bool taken = false;  // a request WaitFor() has taken off the pending set
};

InterruptRequest::InterruptRequest() : held_(std::make_unique<Held>()) {
  sigemptyset(&held_->signals);
  sigaddset(&held_->signals, SIGINT);
  sigaddset(&held_->signals, SIGTERM);
  sigprocmask(SIG_BLOCK, &held_->signals, &held_->previous);
}

InterruptRequest::~InterruptRequest() {
  // Unblocking a pending SIGINT would kill the process after the work was done and reported.
  const timespec now{0, 0};
  while (sigtimedwait(&held_->signals, nullptr, &now) > 0) {
  }
  sigprocmask(SIG_SETMASK, &held_->previous, nullptr);
}

bool InterruptRequest::Requested() const {
  if (held_->taken) return true;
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
  const int got = sigtimedwait(&held_->signals, nullptr, &timeout);
  if (got == SIGINT || got == SIGTERM) held_->taken = true;
  return Requested();
}

}  // namespace pelkor::platform
