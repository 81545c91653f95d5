// Decoding a soundtrack: the four formats, from short files written here, and damaged files.

#include <gtest/gtest.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor::audio {
namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 0.5;

// A 440 Hz tone, left and right in opposite phase, written with libsndfile in `format`.
// False when this libsndfile cannot write it.
bool WriteTone(const std::string& path, int format) {
  SF_INFO info{};
  info.samplerate = kRate;
  info.channels = 2;
  info.format = format;
  SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
  if (file == nullptr) return false;
  const int frames = static_cast<int>(kRate * kSeconds);
  std::vector<float> samples(static_cast<std::size_t>(frames) * 2);
  for (int f = 0; f < frames; ++f) {
    const float x = 0.5f * static_cast<float>(std::sin(2 * M_PI * 440.0 * f / kRate));
    samples[static_cast<std::size_t>(f) * 2] = x;
    samples[static_cast<std::size_t>(f) * 2 + 1] = -x;
  }
  sf_writef_float(file, samples.data(), frames);
  return sf_close(file) == 0;
}

struct Format {
  const char* name;
  const char* file;
  int format;
};

void PrintTo(const Format& c, std::ostream* os) { *os << c.name; }

class DecodeFormats : public ::testing::TestWithParam<Format> {};

TEST_P(DecodeFormats, ReadsTheWholeToneAtItsRate) {
  test::TempDir dir;
  const std::string path = dir.File(GetParam().file);
  ASSERT_TRUE(WriteTone(path, GetParam().format))
      << GetParam().name << " cannot be written by this libsndfile: " << sf_strerror(nullptr);

  const Decoded decoded = DecodeFile(path);
  ASSERT_TRUE(decoded) << decoded.error;
  const Sound& sound = *decoded.sound;
  EXPECT_EQ(sound.sample_rate, kRate);
  EXPECT_EQ(sound.channels, 2);
  // Lossy coders add a little padding at the ends; the length stays within 0.1 s.
  EXPECT_NEAR(sound.Duration(), kSeconds, 0.1);
  // The tone is there: its loudness, and the two channels in opposite phase.
  double energy = 0;
  for (float x : sound.samples) energy += x * x;
  const double rms = std::sqrt(energy / static_cast<double>(sound.samples.size()));
  EXPECT_NEAR(rms, 0.5 / std::sqrt(2.0), 0.05);
  // Opposite channels cancel in the mono mix the waveform is drawn from.
  double mono_peak = 0;
  for (float x : sound.Mono()) mono_peak = std::max(mono_peak, std::fabs(double{x}));
  EXPECT_LT(mono_peak, 0.1);
  EXPECT_EQ(sound.Mono().size(), static_cast<std::size_t>(sound.Frames()));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeFormats,
    ::testing::Values(Format{"WAV", "tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                      Format{"FLAC", "tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                      Format{"Ogg Vorbis", "tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                      Format{"MP3", "tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}),
    [](const ::testing::TestParamInfo<Format>& info) {
      std::string name = info.param.name;
      name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
      return name;
    });

struct Damage {
  const char* name;
  const char* file;
  int format;    // of the sound the damage starts from; 0: no sound, just `bytes`
  long keep;     // bytes of it kept (-1: all), the rest cut off
  const char* bytes;
  const char* says;  // a part of the error
};

void PrintTo(const Damage& c, std::ostream* os) { *os << c.name; }

class DamagedFiles : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFiles, GiveAClearErrorAndNoSound) {
  test::TempDir dir;
  const Damage& d = GetParam();
  const std::string path = dir.File(d.file);
  if (d.format != 0) {
    ASSERT_TRUE(WriteTone(path, d.format));
    std::ifstream in(path, std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << whole.substr(0, static_cast<std::size_t>(d.keep));
  } else if (d.bytes != nullptr) {
    std::ofstream(path, std::ios::binary) << d.bytes;
  }
  const Decoded decoded = DecodeFile(path);
  EXPECT_FALSE(decoded);
  EXPECT_EQ(decoded.sound, nullptr);
  EXPECT_NE(decoded.error.find(d.says), std::string::npos) << decoded.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFiles,
    ::testing::Values(
        Damage{"Missing", "none.wav", 0, -1, nullptr, "cannot be opened"},
        Damage{"Text", "notes.mp3", 0, -1, "this is not music at all\n", "cannot be read"},
        Damage{"WavCutShort", "cut.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 20000, nullptr,
               "damaged"},
        Damage{"HeaderOnly", "header.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44, nullptr, ""},
        Damage{"FlacCutShort", "cut.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 3000, nullptr,
               "damaged"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// A header announcing more sound than a soundtrack may hold is refused from the header, before
// anything is allocated. The file is sparse: its header and then a hole as long as the data it
// announces, so that the decoder takes the count at its word.
TEST(DecodeLimits, ASoundLargerThanTheCapIsRefusedFromItsHeader) {
  test::TempDir dir;
  const std::string path = dir.File("huge.wav");
  // 16-bit mono: one sample a frame, 2 bytes each; the largest data a WAV header can announce.
  constexpr std::uint32_t kDataBytes = 0xFFFFFFF0u;
  static_assert(kDataBytes / 2 > kMaxSoundSamples, "the file must say more than the cap");
  test::WriteWav(path, 0.0);
  {
    std::fstream wav(path, std::ios::binary | std::ios::in | std::ios::out);
    const std::uint32_t riff = 36 + kDataBytes;
    wav.seekp(4).write(reinterpret_cast<const char*>(&riff), 4);
    wav.seekp(40).write(reinterpret_cast<const char*>(&kDataBytes), 4);
  }
  ASSERT_EQ(::truncate(path.c_str(), 44 + static_cast<off_t>(kDataBytes)), 0);

  const Decoded decoded = DecodeFile(path);
  EXPECT_FALSE(decoded);
  EXPECT_NE(decoded.error.find("it is too large: " + std::to_string(kDataBytes / 2) + " frames"),
            std::string::npos)
      << decoded.error;
}

}  // namespace
}  // namespace pelkor::audio
