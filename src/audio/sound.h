#pragma once
// A soundtrack decoded whole into memory, and the one decoder that makes it.
//
// WAV, FLAC, Ogg Vorbis and MP3 are read (whatever the system's libsndfile reads, which on
// Debian 12 is all four). The samples are 32-bit floats in -1..1, interleaved by channel, at the
// file's own rate: the sound device converts the rate, so nothing here resamples.
//
// The file is outside input. Only a regular file is read: a pipe, a device or a folder is refused
// at once, never waited on (the type is that of the descriptor opened, so the path cannot be
// swapped between the look and the read). A sound is held in memory whole, so its size is capped:
// at most kMaxSoundSamples samples (an hour of stereo at 48 kHz, 1.3 GiB of floats), counted from
// the file's header before anything is allocated.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pelkor::audio {

// The most samples (frames x channels) a soundtrack may hold.
constexpr std::int64_t kMaxSoundSamples = std::int64_t{3600} * 48000 * 2;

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
  // read (missing, not a regular file, not a sound file, too large, damaged, empty); for tools
  // and logs.
  std::string error;
  explicit operator bool() const { return sound != nullptr; }
};

// A file being decoded, a step at a time, so that a window can go on between the steps. The
// constructor opens the file and reads its header only: a file that is refused (not a regular
// file, cannot be opened, not a sound file the decoder knows, no channels, more than
// kMaxSoundSamples, shorter than its header says, no memory for it) is Done() at once with the
// error. Each Step then reads a bounded number of frames. A read error, or fewer frames than
// the header announced, ends it with an error and no sound: a soundtrack is never half-read.
class Decoding {
 public:
  explicit Decoding(const std::string& path);
  ~Decoding();
  Decoding(const Decoding&) = delete;
  Decoding& operator=(const Decoding&) = delete;

  // Reads at most `frames` more frames (at least one); nothing once Done().
  void Step(std::int64_t frames);
  bool Done() const { return file_ == nullptr; }
  // Once Done(): the sound or the error (once; afterwards empty).
  Decoded Take();

 private:
  // The file opened and its header checked; an error, or empty.
  std::string Open(const std::string& path);
  void Finish();
  void Fail(std::string error);

  struct File;
  std::unique_ptr<File> file_;  // open while decoding
  std::shared_ptr<Sound> sound_;
  Decoded result_;
};

// Reads the whole file at `path` at once (one Decoding stepped to its end), for a program that
// has nothing else to do meanwhile.
Decoded DecodeFile(const std::string& path);

// The file-name patterns of the formats read, for a file dialog: "*.wav;*.flac;...".
const char* SoundFilePatterns();

}  // namespace pelkor::audio
