#pragma once
// Virtual time for tests of paced work: it moves only when slept on or advanced, so a five-second
// erase wait or a long show costs nothing and every deadline can be checked exactly.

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
