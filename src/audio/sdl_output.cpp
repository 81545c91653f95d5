/*
 * Plays a soundtrack through SDL and works out from the device's buffer requests how much of the
 * stream has been heard. Start readies a device matching the sound, resets the stream state and
 * unpauses; SDL then calls back on its own thread, where Fill copies frames and logs the time of
 * each request. Heard turns that log into a position. The two threads share the stream state under
 * mutex_, while opening and closing the device stay outside that lock.
 */
#include "audio/sdl_output.h"

#include <algorithm>
#include <cstring>

namespace pelkor::audio {
namespace {

using std::chrono::steady_clock;

steady_clock::duration FramesToDuration(long long frames, int rate) {
  return std::chrono::duration_cast<steady_clock::duration>(
      std::chrono::duration<double>(static_cast<double>(frames) / rate));
}

}  // namespace

std::unique_ptr<Output> MakeSystemOutput() {
  return std::make_unique<SdlOutput>();
}

SdlOutput::SdlOutput() = default;

SdlOutput::~SdlOutput() {
  Close();
  if (sdl_ready_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The device is closed before mutex_ is taken: SDL waits for a running callback to finish, and
// that callback needs mutex_ in Fill, so holding it here could deadlock.
void SdlOutput::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
  sound_.reset();
}

bool SdlOutput::OpenFor(const Sound& sound) {
  const int channels = std::min(sound.channels, 2);
  // An open device is reused when rate and channel count match, so restarting the same sound skips
  // the reopening. Sounds with more than two channels count as stereo here.
  if (device_ != 0 && rate_ == sound.sample_rate && channels_ == channels) return true;
  Close();
  if (!sdl_ready_) {
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Pelkor");
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, "Soundtrack");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      problem_ = SDL_GetError();
      return false;
    }
    sdl_ready_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = sound.sample_rate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(channels);
  want.samples = kBufferFrames;
  want.callback = &SdlOutput::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // The device converts rate and layout if it must; our side stays at the sound's own.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    problem_ = SDL_GetError();
    if (problem_.empty()) problem_ = "no sound device";
    return false;
  }
  // SDL opens a device paused, so no callback reads these fields before Start unpauses it.
  rate_ = sound.sample_rate;
  channels_ = channels;
  // The buffer in flight (see the header).
  latency_frames_ = 1LL * have.samples * rate_ / std::max(have.freq, 1);
  return true;
}

bool SdlOutput::Start(std::shared_ptr<const Sound> sound, Duration from) {
  if (!sound || sound->Frames() == 0) {
    problem_ = "no sound to play";
    return false;
  }
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
  if (!OpenFor(*sound)) return false;
  problem_.clear();
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sound_ = std::move(sound);
    // Rounds to the nearest frame, halves away from zero, since the cast truncates. At 44100 Hz,
    // -0.5 s gives -22050, and Fill leaves that many frames silent before the sound begins.
    next_frame_ = static_cast<long long>(
        std::chrono::duration<double>(from).count() * rate_ + (from.count() >= 0 ? 0.5 : -0.5));
    handed_ = 0;
    requests_.clear();
    started_ = steady_clock::now();
    // Until the device asks for its first buffer nothing is heard, however long it takes to
    // start (a server waking its sink can take a good part of a second).
    last_heard_ = -FramesToDuration(latency_frames_, rate_);
    playing_ = true;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlOutput::Stop() {
  if (device_ != 0) SDL_PauseAudioDevice(device_, 1);
  std::lock_guard<std::mutex> lock(mutex_);
  playing_ = false;
}

std::optional<SdlOutput::Duration> SdlOutput::Heard(TimePoint now) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!playing_) return std::nullopt;
  while (requests_.size() > 1 && now - requests_.front().at > kWindow) requests_.pop_front();
  if (requests_.empty()) return last_heard_;
  // The highest lower bound of the recent requests, each carried forward to `now`.
  Duration best = Duration::min();
  // A callback that ran late understates the position, so the largest estimate is the closest. At
  // 48000 Hz with 960 frames of latency, a request logged after 4800 frames means 80 ms heard
  // then, and 85 ms five milliseconds later.
  for (const Request& r : requests_) {
    const Duration at_request = FramesToDuration(r.frames_before - latency_frames_, rate_);
    best = std::max(best, at_request + (now - r.at));
  }
  // Keeps the position from going back when a new estimate is lower.
  last_heard_ = std::max(last_heard_, best);
  return last_heard_;
}

void SdlOutput::Callback(void* self, Uint8* stream, int len) {
  auto* output = static_cast<SdlOutput*>(self);
  const int frames = len / static_cast<int>(sizeof(float)) / std::max(output->channels_, 1);
  output->Fill(reinterpret_cast<float*>(stream), frames);
}

void SdlOutput::Fill(float* out, int frames) {
  // Stamped before the lock, so waiting for mutex_ doesn't make the request look later than it
  // was.
  const TimePoint at = steady_clock::now();
  std::lock_guard<std::mutex> lock(mutex_);
  std::memset(out, 0, sizeof(float) * static_cast<std::size_t>(frames) * channels_);
  if (!playing_ || !sound_) return;
  requests_.push_back({at, handed_});
  const Sound& sound = *sound_;
  const long long total = sound.Frames();
  for (int f = 0; f < frames; ++f, ++next_frame_) {
    if (next_frame_ < 0 || next_frame_ >= total) continue;
    const float* in = &sound.samples[static_cast<std::size_t>(next_frame_ * sound.channels)];
    if (channels_ == sound.channels) {
      for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = in[c];
    } else if (channels_ == 1) {
      float sum = 0;
      for (int c = 0; c < sound.channels; ++c) sum += in[c];
      out[f] = sum / static_cast<float>(sound.channels);
    } else {
      // More than two channels: the first two, left and right.
      out[f * 2] = in[0];
      out[f * 2 + 1] = in[1];
    }
  }
  // Counts silent frames too, before and after the sound, so Heard measures stream time and not
  // the place in the sound.
  handed_ += frames;
}

}  // namespace pelkor::audio
