#pragma once
// The sound device, as the show needs it: play a soundtrack from a point, stop, and say how much
// of the stream has been heard by a given moment. The device library stays behind this interface
// (sdl_output.h is the real one); the presenter and pelkorctl see positions, never its types.

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "audio/sound.h"

namespace pelkor::audio {

class Output {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  virtual ~Output() = default;

  // Starts the stream anew: `sound` from `from` into it (a negative `from` plays that much
  // silence first), then silence after its end, without end, until Stop. The stream's time counts
  // from this call. False when no device can play (no sound server, no card): Problem() then
  // says why, and nothing plays.
  virtual bool Start(std::shared_ptr<const Sound> sound, Duration from) = 0;
  // Silences the stream at once; Heard() is empty until the next Start.
  virtual void Stop() = 0;
  // How much of the stream has been heard by `now` (a monotonic time near the present), from
  // the device's own count of the samples it took; before the first sample is heard it is
  // negative. Empty when not playing. Successive calls never go back.
  virtual std::optional<Duration> Heard(TimePoint now) = 0;
  // Why the last Start failed; empty after one that did not.
  virtual std::string Problem() const = 0;
};

// The system's sound device (SDL2: PulseAudio, PipeWire or ALSA; see sdl_output.h for how closely
// its position holds). Nothing is opened until the first Start, so making one costs nothing on a
// machine without sound.
std::unique_ptr<Output> MakeSystemOutput();

}  // namespace pelkor::audio
