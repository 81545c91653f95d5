#pragma once
// A soundtrack decoded whole into memory, and the one decoder that makes it.
//
// WAV, FLAC, Ogg Vorbis and MP3 are read (whatever the system's libsndfile reads, which on
// Debian 12 is all four). The samples are 32-bit floats in -1..1, interleaved by channel, at the
// file's own rate: the sound device converts the rate, so nothing here resamples.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelkor::audio {

struct Sound {
  int sample_rate = 0;          // frames per second
  int channels = 0;             // samples per frame
  std::vector<float> samples;   // frames() * channels values, channel 0 first in each frame

  std::int64_t Frames() const {
    return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
  }
  // Seconds of sound.
  double Duration() const {
    return sample_rate > 0 ? static_cast<double>(Frames()) / sample_rate : 0.0;
  }
  // The channels averaged into one, one value a frame (for drawing a waveform).
  std::vector<float> Mono() const;
};

struct Decoded {
  std::shared_ptr<const Sound> sound;  // set on success
  // Otherwise one English sentence, without a final full stop, saying why the file could not be
  // read (missing, not a sound file, damaged, empty); for tools and logs.
  std::string error;
  explicit operator bool() const { return sound != nullptr; }
};

// Reads the whole file at `path`. A file that cannot be opened, is not a sound file the decoder
// knows, holds no frames, or is damaged part-way (a read error before the frames it announced)
// gives an error and no sound: a soundtrack is never half-read.
Decoded DecodeFile(const std::string& path);

// The file-name patterns of the formats read, for a file dialog: "*.wav;*.flac;...".
const char* SoundFilePatterns();

}  // namespace pelkor::audio
