#pragma once
// Ctrl-C (SIGINT) and SIGTERM as a request to be polled, for uploads that must end cleanly.

#include <signal.h>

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

 private:
  sigset_t held_;
  sigset_t previous_;
};

}  // namespace pelkor::cli
