#pragma once
// The sound device through SDL2, which speaks to PulseAudio and PipeWire (and ALSA), and whose
// game-controller interface the gamepad input uses too: one library for both.
//
// Position, and how closely it holds. The device asks for samples in buffers of B frames (SDL's
// reported buffer; kBufferFrames asked for) from its own thread. A request comes at or after the
// moment the device has taken the frames before it, so "F frames handed before this request, at
// monotonic time t" puts what has been heard at t at no less than F - L frames, L being the
// device's reported latency: the one buffer SDL reports in flight (B). A request can only come
// late (its thread wakes late), never early, so the position at a moment is the highest of these
// lower bounds over the recent requests, each carried forward at the nominal rate: the least
// late request fixes it. The error is then bounded by
//  - the lateness of the least late request of the last kWindow (the audio thread's wake-up;
//    well under a millisecond on an idle machine),
//  - the error of L, a constant: measured against the server's own account of its null sink
//    (tests/unit/audio/null_sink_test), L = B leaves the median under 2 ms (2 B made it 5 ms),
//  - the crystal of a card running apart from the monotonic clock by d (±100 ppm at worst):
//    d x kWindow, 10 us,
//  - an underrun (the thread starved past a whole buffer): the sink plays silence and the music
//    falls behind the count; the clock follows within kWindow, when the late requests are the
//    only ones left.
// None of these grows with the length of the show: the count is the device's own, re-read at
// every request, and nothing is summed. bench/bench_soundtrack prints the figures over ten
// minutes.

#include <SDL.h>

#include <deque>
#include <mutex>

#include "audio/output.h"

namespace pelkor::audio {

class SdlOutput : public Output {
 public:
  // Frames per device buffer asked for: about 21 ms at 48 kHz (smaller ones underrun on a busy
  // machine, and every underrun would put the music behind the count).
  static constexpr int kBufferFrames = 512;
  // The requests that fix the position: those of this last stretch of time.
  static constexpr std::chrono::milliseconds kWindow{100};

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
