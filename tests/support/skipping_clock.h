#pragma once
// The monotonic clock that can skip the waits it is not there to measure: while `skipping`, a
// sleep moves the clock's own time to its deadline at once. A real-port upload test runs the
// five-second erase wait in no time this way, then turns skipping off and times the records in
// real time. Only the clock's own time jumps; real stamps taken meanwhile keep their spacing.

#include <chrono>

#include "exec/clock.h"

namespace pelkor::test {

class SkippingClock : public exec::Clock {
 public:
  TimePoint Now() override { return real_.Now() + skipped_; }
  void SleepUntil(TimePoint deadline) override {
    if (!skipping) return real_.SleepUntil(deadline - skipped_);
    const TimePoint now = Now();
    if (deadline > now) skipped_ += deadline - now;
  }

  bool skipping = true;

 private:
  exec::SteadyClock real_;
  Duration skipped_{};
};

}  // namespace pelkor::test
