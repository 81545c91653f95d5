#include "audio/sound.h"

#include <sndfile.h>

#include <cstring>
#include <limits>

namespace pelkor::audio {
namespace {

// An hour of 8-channel sound at 192 kHz: anything that says it is longer is not a soundtrack.
constexpr sf_count_t kMaxSamples = sf_count_t{3600} * 192000 * 8;

struct Closer {
  void operator()(SNDFILE* file) const { sf_close(file); }
};

}  // namespace

std::vector<float> Sound::Mono() const {
  std::vector<float> mono(static_cast<std::size_t>(Frames()));
  if (channels <= 0) return mono;
  const float scale = 1.0f / static_cast<float>(channels);
  for (std::size_t f = 0; f < mono.size(); ++f) {
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[f * channels + c];
    mono[f] = sum * scale;
  }
  return mono;
}

Decoded DecodeFile(const std::string& path) {
  Decoded out;
  SF_INFO info{};
  std::unique_ptr<SNDFILE, Closer> file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    out.error = std::string("it cannot be read as sound: ") + sf_strerror(nullptr);
    return out;
  }
  if (info.channels <= 0 || info.samplerate <= 0) {
    out.error = "it holds no sound channels";
    return out;
  }
  // A header announcing more than the file holds (a file cut short): libsndfile reads what is
  // there and notes the difference in its log, which is the one place it says so.
  char log[4096] = {};
  sf_command(file.get(), SFC_GET_LOG_INFO, log, sizeof log);
  if (std::strstr(log, "should be") != nullptr) {
    out.error = "it is damaged: it is shorter than its header says";
    return out;
  }
  // Compressed formats may not know their length before the end: read in chunks till the end.
  auto sound = std::make_shared<Sound>();
  sound->sample_rate = info.samplerate;
  sound->channels = info.channels;
  if (info.frames > 0 && info.frames * info.channels <= kMaxSamples) {
    sound->samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
  }
  const sf_count_t chunk_frames = 16384;
  std::vector<float> chunk(static_cast<std::size_t>(chunk_frames * info.channels));
  for (;;) {
    const sf_count_t got = sf_readf_float(file.get(), chunk.data(), chunk_frames);
    if (got <= 0) break;
    sound->samples.insert(sound->samples.end(), chunk.begin(),
                          chunk.begin() + static_cast<std::ptrdiff_t>(got * info.channels));
    if (static_cast<sf_count_t>(sound->samples.size()) > kMaxSamples) {
      out.error = "it is longer than an hour";
      return out;
    }
  }
  if (sf_error(file.get()) != SF_ERR_NO_ERROR) {
    out.error = std::string("it is damaged: ") + sf_strerror(file.get());
    return out;
  }
  // A header that announces more frames than the file holds: the file was cut short.
  if (info.frames > 0 && info.frames != SF_COUNT_MAX && sound->Frames() < info.frames &&
      (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG) {
    out.error = "it is damaged: it ends after " + std::to_string(sound->Frames()) + " of " +
                std::to_string(info.frames) + " frames";
    return out;
  }
  if (sound->Frames() == 0) {
    out.error = "it holds no sound";
    return out;
  }
  out.sound = std::move(sound);
  return out;
}

const char* SoundFilePatterns() {
  return "*.wav;*.WAV;*.flac;*.FLAC;*.ogg;*.OGG;*.oga;*.mp3;*.MP3";
}

}  // namespace pelkor::audio
