#pragma once
// Bytes as hex for test messages.

#include <cstdint>
#include <string>
#include <vector>

namespace pelkor::test {

// Groups of three bytes separated by spaces, to make a mismatch readable.
inline std::string ToHex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i > 0 && i % 3 == 0) s += ' ';
    s += digits[bytes[i] >> 4];
    s += digits[bytes[i] & 15];
  }
  return s;
}

}  // namespace pelkor::test
