#include "audio/sound.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace pelkor::audio {

struct Decoding::File {
  int fd = -1;
  SNDFILE* sound = nullptr;
  SF_INFO info{};
  std::vector<float> chunk;
  ~File() {
    if (sound != nullptr) sf_close(sound);
    if (fd >= 0) ::close(fd);
  }
};

namespace {

// Why a descriptor that is not a regular file is not read.
std::string NotAFile(mode_t mode) {
  if (S_ISDIR(mode)) return "it is a folder, not a sound file";
  if (S_ISFIFO(mode)) return "it is a pipe, not a sound file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a sound file";
  return "it is not a regular file";
}

// Frames read per libsndfile call: a step of any size goes in pieces of this, so the buffer
// stays small.
constexpr sf_count_t kChunkFrames = 16384;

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

Decoding::Decoding(const std::string& path) : file_(std::make_unique<File>()) {
  if (std::string error = Open(path); !error.empty()) Fail(std::move(error));
}

std::string Decoding::Open(const std::string& path) {
  // Non-blocking, so that opening a pipe does not wait for a writer; the type is then checked on
  // the descriptor itself.
  file_->fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (file_->fd < 0) return std::string("it cannot be opened: ") + std::strerror(errno);
  struct stat st {};
  if (::fstat(file_->fd, &st) != 0) {
    return std::string("it cannot be examined: ") + std::strerror(errno);
  }
  if (!S_ISREG(st.st_mode)) return NotAFile(st.st_mode);
  SF_INFO& info = file_->info;
  file_->sound = sf_open_fd(file_->fd, SFM_READ, &info, SF_FALSE);
  if (file_->sound == nullptr) {
    return std::string("it cannot be read as sound: ") + sf_strerror(nullptr);
  }
  if (info.channels <= 0 || info.samplerate <= 0) return "it holds no sound channels";
  // Before anything is allocated: the header's count says what the sound would take.
  if (info.frames > kMaxSoundSamples / info.channels) {
    return "it is too large: " + std::to_string(info.frames) + " frames of " +
           std::to_string(info.channels) + " channels, more than the " +
           std::to_string(kMaxSoundSamples) + " samples a soundtrack may hold";
  }
  // A header announcing more than the file holds (a file cut short): libsndfile reads what is
  // there and notes the difference in its log, which is the one place it says so.
  char log[4096] = {};
  sf_command(file_->sound, SFC_GET_LOG_INFO, log, sizeof log);
  if (std::strstr(log, "should be") != nullptr) {
    return "it is damaged: it is shorter than its header says";
  }
  try {
    sound_ = std::make_shared<Sound>();
    sound_->sample_rate = info.samplerate;
    sound_->channels = info.channels;
    if (info.frames > 0) {
      sound_->samples.reserve(static_cast<std::size_t>(info.frames * info.channels));
    }
    file_->chunk.resize(static_cast<std::size_t>(kChunkFrames * info.channels));
  } catch (const std::bad_alloc&) {
    return "there is not enough memory for it";
  }
  return {};
}

Decoding::~Decoding() = default;

void Decoding::Step(std::int64_t frames) {
  if (Done()) return;
  const SF_INFO& info = file_->info;
  std::int64_t left = std::max<std::int64_t>(frames, 1);
  while (left > 0) {
    const sf_count_t got =
        sf_readf_float(file_->sound, file_->chunk.data(), std::min<sf_count_t>(left, kChunkFrames));
    if (got <= 0) return Finish();
    left -= got;
    // Compressed formats may not know their length exactly: the cap holds while reading too.
    const auto count = static_cast<std::size_t>(got * info.channels);
    if (static_cast<std::int64_t>(sound_->samples.size() + count) > kMaxSoundSamples) {
      return Fail("it is too large: more than the " + std::to_string(kMaxSoundSamples) +
                  " samples a soundtrack may hold");
    }
    try {
      sound_->samples.insert(sound_->samples.end(), file_->chunk.begin(),
                             file_->chunk.begin() + static_cast<std::ptrdiff_t>(count));
    } catch (const std::bad_alloc&) {
      return Fail("there is not enough memory for it");
    }
  }
}

void Decoding::Finish() {
  const SF_INFO& info = file_->info;
  if (sf_error(file_->sound) != SF_ERR_NO_ERROR) {
    return Fail(std::string("it is damaged: ") + sf_strerror(file_->sound));
  }
  // A header that announces more frames than the file holds: the file was cut short. An MP3's
  // count is an estimate, so it is not held to it.
  if (info.frames > 0 && info.frames != SF_COUNT_MAX && sound_->Frames() < info.frames &&
      (info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_MPEG) {
    return Fail("it is damaged: it ends after " + std::to_string(sound_->Frames()) + " of " +
                std::to_string(info.frames) + " frames");
  }
  if (sound_->Frames() == 0) return Fail("it holds no sound");
  result_.sound = std::move(sound_);
  file_.reset();
}

void Decoding::Fail(std::string error) {
  sound_.reset();
  result_.error = std::move(error);
  file_.reset();
}

Decoded Decoding::Take() {
  Decoded out = std::move(result_);
  result_ = {};
  return out;
}

Decoded DecodeFile(const std::string& path) {
  Decoding decoding(path);
  while (!decoding.Done()) decoding.Step(kChunkFrames);
  return decoding.Take();
}

const char* SoundFilePatterns() {
  return "*.wav;*.WAV;*.flac;*.FLAC;*.ogg;*.OGG;*.oga;*.mp3;*.MP3";
}

}  // namespace pelkor::audio
