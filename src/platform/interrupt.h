#pragma once
// A console program asked to stop (Ctrl-C in its terminal, `kill`, the session ending) while it
// does work that must end cleanly: an upload that must close its program, a show that must stop
// its servos.
//
// Guarantees:
//  - While an InterruptRequest lives, the requests to stop (on POSIX: SIGINT and SIGTERM) no
//    longer end the process: they are held, and Requested() is true from the first one on. No
//    handler runs and no global flag is set; the request waits until it is looked at.
//  - WaitFor() returns as soon as a request arrives, so a long wait need not be cut into polling
//    slices for Ctrl-C's sake.
//  - When it is destroyed, a request that came too late to matter is discarded (the work is done
//    and reported) and the process takes requests as it did before.
//  - For a single-threaded process; one at a time.

#include <chrono>
#include <memory>

namespace pelkor::platform {

class InterruptRequest {
 public:
  InterruptRequest();
  ~InterruptRequest();
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

  // A request to stop has arrived since construction.
  bool Requested() const;
  // Waits at most `limit` for a request; returns Requested(). It may return early without one
  // (another signal woke it): callers wait again for what is left.
  bool WaitFor(std::chrono::nanoseconds limit);

 private:
  struct Held;  // what the port keeps: the held signals and the mask to give back
  std::unique_ptr<Held> held_;
};

}  // namespace pelkor::platform
