#pragma once
// Text checks shared by the fuzz targets, written independently of the code they check: a strict
// UTF-8 decoder (the oracle for the Windows-1250 conversions) and the test of a one-line message.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Stops the run as a finding, naming the promise that broke, when `condition` is false.
#define FUZZ_REQUIRE(condition) \
  ::pelkor::fuzz::Require(static_cast<bool>(condition), #condition, __FILE__, __LINE__)

namespace pelkor::fuzz {

inline void Require(bool condition, const char* text, const char* file, int line) {
  if (condition) return;
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, text);
  std::abort();
}

// Decodes the well-formed UTF-8 character at `pos` into `c` and moves `pos` past it; false for
// a stray or missing continuation byte, an overlong form, a surrogate or a value past U+10FFFF.
inline bool NextCharacter(std::string_view s, std::size_t& pos, char32_t& c) {
  const auto lead = static_cast<unsigned char>(s[pos]);
  int length = 0;
  if (lead <= 0x7F) {
    length = 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return false;  // continuation byte, C0/C1 (always overlong) or F5..FF
  }
  if (s.size() - pos < static_cast<std::size_t>(length)) return false;
  // RFC 3629's table: the second byte's range depends on the lead byte.
  const auto second = static_cast<unsigned char>(length > 1 ? s[pos + 1] : 0x80);
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (length > 1 && (second < low || second > high)) return false;
  c = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto cont = static_cast<unsigned char>(s[pos + static_cast<std::size_t>(i)]);
    if ((cont & 0xC0) != 0x80) return false;
    c = (c << 6) | (cont & 0x3F);
  }
  pos += static_cast<std::size_t>(length);
  return true;
}

// One non-empty line of printable text: well-formed UTF-8 without line breaks or any other C0
// or C1 control character (a terminal would act on those), so a tool's refusal reads as one line.
inline bool IsOneLineOfText(std::string_view s) {
  if (s.empty()) return false;
  std::size_t pos = 0;
  while (pos < s.size()) {
    char32_t c = 0;
    if (!NextCharacter(s, pos, c)) return false;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) return false;
  }
  return true;
}

}  // namespace pelkor::fuzz
