/*
 * Turns short literals in tests into the scene tables, channel options and byte vectors the
 * program works with. Channels are written from 1 here and shifted to indexes from 0 on the way
 * in; whatever a test doesn't mention keeps its default.
 */
#pragma once
// Small scene tables and channel options for tests, and hex helpers for expected bytes.

#include <array>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "channels/channel_options.h"
#include "hex.h"
#include "scenes/scene_table.h"

namespace pelkor::test {

struct ChannelSetting {
  int channel;  // 1..18
  int position;
  int speed;
};

struct SceneRow {
  int address;
  int delay;
  std::vector<ChannelSetting> channels;  // the others are off (0, 0)
};

// Row k becomes scene k, so the order of the rows is the scene numbering. The address is cut to 8
// bits: 256 would be stored as 0.
inline scenes::SceneTable MakeTable(const std::vector<SceneRow>& rows) {
  scenes::SceneTable table;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    scenes::Scene& s = table[static_cast<int>(k)];
    s.Name = "Scena " + std::to_string(k);
    s.Address = static_cast<std::uint8_t>(rows[k].address);
    s.Delay = rows[k].delay;
    for (const ChannelSetting& c : rows[k].channels) {
      // Channel 18 lands at index 17. Channel 0 must not be given: -1 cast to size_t is a huge
      // index.
      s.Position[static_cast<std::size_t>(c.channel - 1)] = c.position;
      s.Speed[static_cast<std::size_t>(c.channel - 1)] = c.speed;
    }
  }
  // The index of the last scene, not a count: three rows give 2, no rows give -1.
  table.LastScene = static_cast<int>(rows.size()) - 1;
  return table;
}

inline channels::ChannelOptions MakeOptions(const std::vector<int>& inverted_channels,
                                            const std::vector<int>& two_state_channels) {
  std::array<bool, channels::kChannelCount> inverted{};
  std::array<bool, channels::kChannelCount> binary{};
  for (int c : inverted_channels) inverted[static_cast<std::size_t>(c - 1)] = true;
  for (int c : two_state_channels) binary[static_cast<std::size_t>(c - 1)] = true;
  channels::ChannelOptions options;
  options.SetFlags(inverted, binary);
  return options;
}

// "ff 64 00" or "ff6400 017d14": spaces are ignored.
inline std::vector<std::uint8_t> FromHex(const std::string& text) {
  std::string digits;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) digits += c;
  }
  // Spaces are gone by now, so "f f" counts as one byte, while "ff 6" has three digits and throws.
  if (digits.size() % 2 != 0) throw std::invalid_argument("odd hex: " + text);
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    // "64" gives 100. A pair that doesn't start with a hex digit makes stoi throw.
    bytes.push_back(static_cast<std::uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
  }
  return bytes;
}


}  // namespace pelkor::test
