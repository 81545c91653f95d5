#include "clock.h"

#include <time.h>

#include <cerrno>
#include <limits>

namespace pelkor::exec {
namespace {

// The last stretch before a deadline is waited out by polling the clock rather than sleeping:
// a sleep wakes late by the timer slack (50 us by default) plus the scheduler's latency, a
// polling loop by well under a microsecond. A yield in that loop would hand the processor to
// whatever else is runnable, for a whole time slice on a busy machine.
constexpr auto kPollWindow = std::chrono::microseconds(200);

timespec ToTimespec(Clock::TimePoint t) {
  const auto ns =
      std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
  timespec ts{};
  ts.tv_sec = static_cast<time_t>(ns / 1000000000);
  ts.tv_nsec = static_cast<long>(ns % 1000000000);
  return ts;
}

}  // namespace

int TimerMilliseconds(Clock::TimePoint due, Clock::TimePoint now) {
  if (due <= now) return 0;
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due - now).count();
  return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                              : static_cast<int>(ms);
}

void SteadyClock::SleepUntil(TimePoint deadline) {
  for (;;) {
    const TimePoint now = Now();
    if (now >= deadline) return;
    if (deadline - now > kPollWindow) {
      // std::chrono::steady_clock is CLOCK_MONOTONIC, so its time points are valid absolute
      // times for clock_nanosleep; an absolute sleep is not lengthened by a signal's interruption.
      const timespec wake = ToTimespec(deadline - kPollWindow);
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &wake, nullptr) == EINTR) {
      }
    }
  }
}

}  // namespace pelkor::exec
