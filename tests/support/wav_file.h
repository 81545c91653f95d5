#pragma once
// A small WAV file for tests that need a sound file but not a sound library: mono, 16-bit, with
// a constant level (0: silence) or, given a frequency, a tone of that level's amplitude.

#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

namespace pelkor::test {

inline void WriteWav(const std::string& path, double seconds, std::int16_t level = 8000,
                     int rate = 48000, double tone_hz = 0) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  const std::uint32_t data_bytes = frames * 2;
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + data_bytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(data_bytes);
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double phase = 2 * 3.14159265358979 * tone_hz * i / rate;
    const double value = tone_hz > 0 ? level * std::sin(phase) : level;
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(value))));
  }
}

}  // namespace pelkor::test
