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
  sigset_t pending;
  sigemptyset(&pending);
  if (sigpending(&pending) != 0) return false;
  return sigismember(&pending, SIGINT) == 1 || sigismember(&pending, SIGTERM) == 1;
}

}  // namespace pelkor::cli
