#include "audio/audio_clock.h"

#include <chrono>

namespace pelkor::audio {

void AudioClock::Follow(TimePoint anchor) {
  following_ = true;
  anchor_ = anchor;
  last_told_ = anchor;
  last_system_ = system_.Now();
}

AudioClock::TimePoint AudioClock::Now() {
  const TimePoint system = system_.Now();
  if (!following_) return system;
  if (const std::optional<Output::Duration> heard = output_.Heard(system)) {
    last_told_ = anchor_ + *heard;
    last_system_ = system;
    return last_told_;
  }
  // The output stopped telling (the device went away): on at the system's pace.
  return last_told_ + (system - last_system_);
}

void AudioClock::SleepUntil(TimePoint deadline) {
  for (;;) {
    const TimePoint now = Now();
    if (now >= deadline) return;
    // Never less than a tenth of a millisecond: the position moves in steps of the device's
    // requests only through the interpolation, which is exact, so this is no busy loop.
    const Duration rest = std::max<Duration>(deadline - now, std::chrono::microseconds(100));
    system_.SleepUntil(system_.Now() + rest);
  }
}

}  // namespace pelkor::audio
