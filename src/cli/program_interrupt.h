#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a request to be polled, for uploads and shows that must end
// cleanly.

#include <signal.h>

#include <chrono>

namespace pelkor::cli {

// While an InterruptRequest lives, SIGINT and SIGTERM are held back from the (single-threaded)
// process instead of ending it, and Requested() tells whether one has arrived. No handler and no
// global flag are needed: the signal stays pending until it is looked at. On destruction a signal
// that came too late to matter is discarded and the previous signal mask comes back.
class InterruptRequest {
 public:
  InterruptRequest();
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  bool Requested() const;
  // Waits at most `limit` for a request; returns Requested(). Wakes at once when one arrives, so
  // a long wait need not be cut into polling slices for Ctrl-C's sake.
  bool WaitFor(std::chrono::nanoseconds limit);

 private:
  sigset_t held_;
  bool taken_ = false;  // a request WaitFor() has taken off the pending set
  sigset_t previous_;
};

}  // namespace pelkor::cli
