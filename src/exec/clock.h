#pragma once
// Time for paced work (the uploader's pauses, the erase wait): a clock that tells the time and
// sleeps until a point in time. The real one is the monotonic clock; tests use virtual time so
// that a five-second erase wait costs nothing.

#include <chrono>

namespace pelkor::exec {

class Clock {
 public:
  using Duration = std::chrono::steady_clock::duration;
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~Clock() = default;
  virtual TimePoint Now() = 0;
  // Returns at `deadline` or later, never before; at once when the deadline has passed.
  virtual void SleepUntil(TimePoint deadline) = 0;
};

// The interval to arm a one-shot timer with so that it fires at `due` and not before: the
// milliseconds from `now`, rounded up; 0 when `due` has passed.
int TimerMilliseconds(Clock::TimePoint due, Clock::TimePoint now);

// The monotonic clock. SleepUntil wakes within a fraction of a millisecond of its deadline: an
// upload paces tens of thousands of 30 ms pauses, so a systematic late wake-up of the usual
// operating-system sleep (the timer slack, the scheduler's latency) would add up to minutes.
class SteadyClock : public Clock {
 public:
  TimePoint Now() override { return std::chrono::steady_clock::now(); }
  void SleepUntil(TimePoint deadline) override;
};

}  // namespace pelkor::exec
