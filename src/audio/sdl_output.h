#pragma once
// The sound device through SDL2, which speaks to PulseAudio and PipeWire (and ALSA), and whose
// game-controller interface the gamepad input uses too: one library for both.
//
// Position, and how closely it holds. The device asks for samples in buffers of B frames (SDL's
// reported buffer, kBufferFrames requested) from its own thread. Each request comes at or after
// the moment the device consumed the frames before it, so "F frames handed before this request,
// at monotonic time t" puts the stream's heard position at t at no less than F - L frames, where
// L is the device's reported latency: the buffer SDL holds in flight (B) and the server's own
// queue that SDL asks for (one more B). A request can only come late (the thread wakes late), never
// early, so the position at a moment is the highest of these lower bounds over the recent
// requests, each carried forward at the nominal rate to that moment: the least late request
// fixes it. Only requests of the last kWindow count, so a device whose crystal runs apart from
// the monotonic clock by d (a card's ±100 ppm at worst) misleads by at most d x kWindow (50 us),
// and the count never drifts with the length of the show: it is the device's own count of
// samples, re-read at every request. What is left is the lateness of the least late request in
// the window (the audio thread's wake-up, well under a millisecond on an idle machine) and the
// error of L itself, a constant the null-sink tests measure against the server's own clock. See
// bench/bench_soundtrack for the figures.

#include <SDL.h>

#include <deque>
#include <mutex>

#include "audio/output.h"

namespace pelkor::audio {

class SdlOutput : public Output {
 public:
  // Frames per device buffer asked for: about 5 ms at 48 kHz.
  static constexpr int kBufferFrames = 256;
  // The requests that fix the position: those of this last stretch of time.
  static constexpr std::chrono::milliseconds kWindow{500};

  SdlOutput();
  ~SdlOutput() override;
  SdlOutput(const SdlOutput&) = delete;
  SdlOutput& operator=(const SdlOutput&) = delete;

  bool Start(std::shared_ptr<const Sound> sound, Duration from) override;
  void Stop() override;
  std::optional<Duration> Heard(TimePoint now) override;
  std::string Problem() const override { return problem_; }

 private:
  struct Request {
    TimePoint at;
    long long frames_before;  // frames handed to the device before this request
  };
  static void Callback(void* self, Uint8* stream, int len);
  void Fill(float* out, int frames);
  bool OpenFor(const Sound& sound);
  void Close();

  bool sdl_ready_ = false;
  SDL_AudioDeviceID device_ = 0;
  int rate_ = 0;
  int channels_ = 0;
  long long latency_frames_ = 0;
  std::string problem_;

  // Shared with the device's thread.
  std::mutex mutex_;
  std::shared_ptr<const Sound> sound_;
  long long next_frame_ = 0;    // the sound's frame the next sample comes from (may be < 0)
  long long handed_ = 0;        // frames handed to the device since Start
  std::deque<Request> requests_;
  bool playing_ = false;
  TimePoint started_{};
  Duration last_heard_{};
};

}  // namespace pelkor::audio
