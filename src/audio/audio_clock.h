#pragma once
// The soundtrack's position as a clock: the same interface the playback schedule paces against,
// so a show follows the music without the schedule knowing.
//
// While following, Now() is the anchor given plus the stream heard since the output's last
// Start: a deadline "anchor + t" comes when the music has sounded for t. Otherwise (before,
// after, or when the output has stopped) it is the system clock's time, continued from the last
// time it told so that the time a show is paced on never jumps forward.

#include "audio/output.h"
#include "exec/clock.h"

namespace pelkor::audio {

class AudioClock : public exec::Clock {
 public:
  AudioClock(Output& output, exec::Clock& system) : output_(output), system_(system) {}

  // From now on the time is `anchor` plus what Output::Heard says; call right after
  // Output::Start.
  void Follow(TimePoint anchor);
  // Back to the system clock.
  void Release() { following_ = false; }
  bool Following() const { return following_; }

  TimePoint Now() override;
  // Sleeps on the system clock until this clock reaches `deadline` (the two run at the same
  // pace to a few parts in a million, so it takes one sleep and rarely a short second one).
  void SleepUntil(TimePoint deadline) override;

 private:
  Output& output_;
  exec::Clock& system_;
  bool following_ = false;
  TimePoint anchor_{};
  // The last time told while following, and the system's time then: when the output stops
  // telling its position the clock runs on from there at the system's pace.
  TimePoint last_told_{};
  TimePoint last_system_{};
};

}  // namespace pelkor::audio
