#pragma once
// Scene names are Windows-1250 bytes in the table and in project files; the window and the
// command-line tool show and take UTF-8. This is the one conversion between the two.
//
// Bytes to text never fails: the five bytes Windows-1250 leaves undefined (0x81 0x83 0x88 0x90
// 0x98) show as U+FFFD, and the stored bytes stay as they are until the name is replaced. Text to
// bytes reports what it cannot convert instead of dropping or replacing it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelkor::scenes {

// The character byte `b` stands for, or U+FFFD for the five undefined bytes.
char32_t Cp1250ToUnicode(std::uint8_t b);
// The byte standing for `c`, or nothing when Windows-1250 cannot hold it (U+FFFD included).
std::optional<std::uint8_t> UnicodeToCp1250(char32_t c);
// False for the five bytes Windows-1250 leaves undefined.
bool IsDefinedCp1250(std::uint8_t b);
// True when some byte of `bytes` is one of the five undefined bytes: UTF-8 alone then cannot
// reproduce the name, and whoever stores the text must keep the bytes as well.
bool HasUndefinedCp1250(std::string_view bytes);

// True when some byte of `bytes` is a control character (below 0x20, or 0x7F): a line break, a
// tab, an escape. No name typed into the window holds one.
bool HasControlBytes(std::string_view bytes);

// Decodes the well-formed UTF-8 character at `pos` of `text` and moves `pos` past it. Nothing,
// with `pos` unmoved, for an overlong form, a surrogate, a code point past U+10FFFF, a truncated
// sequence or a stray continuation byte. The one UTF-8 decoder of the core.
std::optional<char32_t> NextUtf8(std::string_view text, std::size_t& pos);

// Always valid UTF-8, one character per byte of `bytes`.
std::string Cp1250ToUtf8(std::string_view bytes);

enum class TextError {
  kNone,
  kInvalidUtf8,    // the text is not well-formed UTF-8
  kNotInCodePage,  // a character Windows-1250 cannot hold
  kEmptyName,      // a scene name needs at least one byte
  kNameTooLong,    // a scene name holds at most kMaxNameBytes bytes
  kControlCharacter,  // a scene name holds no control character (HasControlBytes)
};

// The outcome of turning UTF-8 into Windows-1250: the bytes, or what stopped the conversion.
struct TextConversion {
  TextError error = TextError::kNone;
  std::string bytes;       // complete only when error is kNone
  std::size_t offset = 0;  // byte offset in the UTF-8 input of the offending character
  char32_t character = 0;  // the character for kNotInCodePage
  std::string message;     // English sentence for tools and logs; empty when ok

  bool ok() const { return error == TextError::kNone; }
};

// UTF-8 to Windows-1250, character by character; the first character that cannot be converted
// ends it with kInvalidUtf8 or kNotInCodePage.
TextConversion Utf8ToCp1250(std::string_view utf8);

// User text to scene-name bytes: Utf8ToCp1250, then the name must be 1 to kMaxNameBytes bytes
// (kEmptyName, kNameTooLong), so that the file's length byte always matches the name written, and
// hold no control character (kControlCharacter, `offset` at the first), which a file read back
// would report as damage.
TextConversion NameFromUtf8(std::string_view utf8);

}  // namespace pelkor::scenes
