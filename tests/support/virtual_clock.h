#pragma once
// Virtual time for tests: it moves only when told to, so waits of seconds cost nothing.

#include "exec/clock.h"

namespace pelkor::test {

class VirtualClock : public exec::Clock {
 public:
  TimePoint Now() override { return now_; }
  void SleepUntil(TimePoint deadline) override {
    if (deadline > now_) now_ = deadline;
  }
  void Advance(Duration d) { now_ += d; }
  Duration SinceStart() const { return now_ - TimePoint{}; }

 private:
  TimePoint now_{};
};

}  // namespace pelkor::test
