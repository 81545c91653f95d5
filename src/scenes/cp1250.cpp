// Written by hand rather than through wxWidgets: wx's Windows-1250 conversion returns an empty
// string, with no error, for any name holding one of the five undefined bytes and for any text
// the code page cannot hold, which would silently wipe or mangle names. iconv would add a
// per-call state machine and locale-dependent failure modes for what is a fixed 256-entry map.

#include "scenes/cp1250.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "scenes/scene_table.h"

namespace pelkor::scenes {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Bytes 0x80..0xFF; 0x00..0x7F are ASCII. U+FFFD marks the five undefined bytes.
constexpr std::array<char16_t, 128> kUpperHalf = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // F8
};

constexpr std::array<char16_t, 256> MakeTable() {
  std::array<char16_t, 256> table{};
  for (std::size_t b = 0; b < 128; ++b) table[b] = static_cast<char16_t>(b);
  for (std::size_t b = 0; b < 128; ++b) table[128 + b] = kUpperHalf[b];
  return table;
}

constexpr std::array<char16_t, 256> kToUnicode = MakeTable();

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    // The table holds nothing above the Basic Multilingual Plane.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string CodePointText(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

}  // namespace

char32_t Cp1250ToUnicode(std::uint8_t b) {
  return kToUnicode[b];
}

std::optional<std::uint8_t> UnicodeToCp1250(char32_t c) {
  if (c < 0x80) return static_cast<std::uint8_t>(c);
  if (c == kReplacement) return std::nullopt;
  // 128 entries at most, for names of at most 255 bytes: a scan beats any index structure here.
  for (std::size_t b = 128; b < kToUnicode.size(); ++b) {
    if (kToUnicode[b] == c) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& pos) {
  if (pos >= s.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(s[pos]);
  std::size_t extra = 0;
  char32_t c = 0;
  char32_t min = 0;
  if (lead < 0x80) {
    ++pos;
    return lead;
  } else if ((lead & 0xE0) == 0xC0) {
    extra = 1, c = lead & 0x1F, min = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2, c = lead & 0x0F, min = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3, c = lead & 0x07, min = 0x10000;
  } else {
    return std::nullopt;
  }
  if (s.size() - pos <= extra) return std::nullopt;
  for (std::size_t i = 1; i <= extra; ++i) {
    const auto cont = static_cast<unsigned char>(s[pos + i]);
    if ((cont & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (cont & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  pos += extra + 1;
  return c;
}

bool IsDefinedCp1250(std::uint8_t b) {
  return kToUnicode[b] != kReplacement;
}

bool HasUndefinedCp1250(std::string_view bytes) {
  for (char ch : bytes) {
    if (!IsDefinedCp1250(static_cast<std::uint8_t>(ch))) return true;
  }
  return false;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char ch : bytes) AppendUtf8(out, Cp1250ToUnicode(static_cast<std::uint8_t>(ch)));
  return out;
}

TextConversion Utf8ToCp1250(std::string_view utf8) {
  TextConversion result;
  result.bytes.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const std::optional<char32_t> c = NextUtf8(utf8, pos);
    if (!c) {
      result.error = TextError::kInvalidUtf8;
      result.offset = start;
      result.message = "the text is not valid UTF-8 at byte " + std::to_string(start);
      result.bytes.clear();
      return result;
    }
    const std::optional<std::uint8_t> b = UnicodeToCp1250(*c);
    if (!b) {
      result.error = TextError::kNotInCodePage;
      result.offset = start;
      result.character = *c;
      result.message = "Windows-1250 cannot hold the character " + CodePointText(*c) + " at byte " +
                       std::to_string(start);
      result.bytes.clear();
      return result;
    }
    result.bytes += static_cast<char>(*b);
  }
  return result;
}

TextConversion NameFromUtf8(std::string_view utf8) {
  TextConversion result = Utf8ToCp1250(utf8);
  if (!result.ok()) return result;
  if (result.bytes.empty()) {
    result.error = TextError::kEmptyName;
    result.message = "a scene name cannot be empty";
  } else if (result.bytes.size() > kMaxNameBytes) {
    result.error = TextError::kNameTooLong;
    result.message = "a scene name holds at most " + std::to_string(kMaxNameBytes) +
                     " bytes, this one " + std::to_string(result.bytes.size());
    result.bytes.clear();
  } else if (HasControlBytes(result.bytes)) {
    // Control characters are single bytes in both encodings, so the offset is the same in both.
    result.error = TextError::kControlCharacter;
    result.offset = static_cast<std::size_t>(
        std::find_if(utf8.begin(), utf8.end(),
                     [](char c) { return HasControlBytes(std::string_view(&c, 1)); }) -
        utf8.begin());
    result.message = "a scene name cannot hold control characters";
    result.bytes.clear();
  }
  return result;
}

bool HasControlBytes(std::string_view bytes) {
  return std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto b = static_cast<unsigned char>(c);
    return b < 0x20 || b == 0x7F;
  });
}

}  // namespace pelkor::scenes
