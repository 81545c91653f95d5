#pragma once
// Bytes as text: two lower-case hex digits a byte, nothing between them ("ff057d1403"), as
// pelkorctl prints frames and the virtual controller reports programs.

#include <cstdint>
#include <string>
#include <vector>

namespace pelkor::link {

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  s.reserve(bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    s += digits[b >> 4];
    s += digits[b & 15];
  }
  return s;
}

}  // namespace pelkor::link
