// Feeds arbitrary bytes to the Windows-1250 <-> UTF-8 conversions, read both as stored name bytes
// and as user text. Beyond the sanitizers' checks it stops on any broken promise, judged against
// an independent strict UTF-8 decoder and the inverse of the code page's byte table:
//  - bytes to text is always well-formed UTF-8, one character per byte, each the character its
//    byte stands for; HasUndefinedCp1250 flags exactly the names holding an undefined byte;
//  - round trip where defined: a name without undefined bytes comes back unchanged through text
//    to bytes; with one, text to bytes refuses at the U+FFFD that byte became, never guessing;
//  - text to bytes converts well-formed text whose every character the code page holds, one byte
//    a character, and that comes back as the same text; anything else is refused with no bytes,
//    a one-line message, the offset of the first offending character, and (not in the code page)
//    that character. NameFromUtf8 adds exactly the 1..kMaxNameBytes length rule.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "fuzz_text.h"
#include "scenes/cp1250.h"
#include "scenes/scene_table.h"

namespace {

using pelkor::fuzz::NextCharacter;
using pelkor::scenes::TextConversion;
using pelkor::scenes::TextError;

constexpr char32_t kReplacement = 0xFFFD;

// Character -> byte, built from the byte -> character table alone.
const std::unordered_map<char32_t, std::uint8_t>& InverseTable() {
  static const auto* inverse = [] {
    auto* map = new std::unordered_map<char32_t, std::uint8_t>;
    for (int b = 0; b < 256; ++b) {
      const char32_t c = pelkor::scenes::Cp1250ToUnicode(static_cast<std::uint8_t>(b));
      if (c == kReplacement) continue;
      FUZZ_REQUIRE(map->emplace(c, static_cast<std::uint8_t>(b)).second);  // one byte per character
    }
    return map;
  }();
  return *inverse;
}

void CheckBytesToText(std::string_view bytes) {
  const std::string text = pelkor::scenes::Cp1250ToUtf8(bytes);
  std::size_t pos = 0;
  std::optional<std::size_t> first_undefined_at;  // in `text`
  for (char byte : bytes) {
    const auto b = static_cast<std::uint8_t>(byte);
    const std::size_t at = pos;
    char32_t c = 0;
    FUZZ_REQUIRE(pos < text.size() && NextCharacter(text, pos, c));
    FUZZ_REQUIRE(c == pelkor::scenes::Cp1250ToUnicode(b));
    FUZZ_REQUIRE(pelkor::scenes::IsDefinedCp1250(b) == (c != kReplacement));
    if (c == kReplacement && !first_undefined_at) first_undefined_at = at;
  }
  FUZZ_REQUIRE(pos == text.size());
  FUZZ_REQUIRE(pelkor::scenes::HasUndefinedCp1250(bytes) == first_undefined_at.has_value());

  const TextConversion back = pelkor::scenes::Utf8ToCp1250(text);
  if (!first_undefined_at) {
    FUZZ_REQUIRE(back.ok() && back.bytes == bytes);
  } else {
    FUZZ_REQUIRE(back.error == TextError::kNotInCodePage && back.bytes.empty());
    FUZZ_REQUIRE(back.offset == *first_undefined_at && back.character == kReplacement);
  }
}

void CheckTextToBytes(std::string_view text) {
  // What the conversion must give: the bytes, or where and why it must stop.
  std::string expected;
  TextError error = TextError::kNone;
  std::size_t offset = 0;
  char32_t character = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    offset = pos;
    if (!NextCharacter(text, pos, character)) {
      error = TextError::kInvalidUtf8;
      break;
    }
    const auto it = InverseTable().find(character);
    if (it == InverseTable().end()) {
      error = TextError::kNotInCodePage;
      break;
    }
    expected += static_cast<char>(it->second);
  }

  const TextConversion r = pelkor::scenes::Utf8ToCp1250(text);
  FUZZ_REQUIRE(r.error == error);
  if (error == TextError::kNone) {
    FUZZ_REQUIRE(r.bytes == expected && r.message.empty());
    FUZZ_REQUIRE(pelkor::scenes::Cp1250ToUtf8(r.bytes) == text);
  } else {
    FUZZ_REQUIRE(r.bytes.empty() && r.offset == offset);
    FUZZ_REQUIRE(pelkor::fuzz::IsOneLineOfText(r.message));
    if (error == TextError::kNotInCodePage) FUZZ_REQUIRE(r.character == character);
  }

  const TextConversion name = pelkor::scenes::NameFromUtf8(text);
  TextError name_error = error;
  if (error == TextError::kNone && expected.empty()) name_error = TextError::kEmptyName;
  if (error == TextError::kNone && expected.size() > pelkor::scenes::kMaxNameBytes) {
    name_error = TextError::kNameTooLong;
  }
  if (name_error == TextError::kNone && pelkor::scenes::HasControlBytes(expected)) {
    name_error = TextError::kControlCharacter;
  }
  FUZZ_REQUIRE(name.error == name_error);
  FUZZ_REQUIRE(name.bytes == (name_error == TextError::kNone ? expected : std::string()));
  FUZZ_REQUIRE(name.ok() || pelkor::fuzz::IsOneLineOfText(name.message));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckBytesToText(input);
  CheckTextToBytes(input);
  return 0;
}
