/*
 * Runs the conversions between Windows-1250 bytes and UTF-8 over the whole byte range and over
 * chosen names. The byte tests loop over 0 to 255 and treat the five undefined codes apart, since
 * these decode to U+FFFD and cannot be converted back. The remaining tests feed UTF-8 text to
 * NameFromUtf8, which returns either bytes or an error with a message, and pin down its length
 * limit and error offsets.
 */
#include "scenes/cp1250.h"

#include <gtest/gtest.h>

#include <string>

namespace pelkor::scenes {
namespace {

constexpr unsigned char kUndefined[] = {0x81, 0x83, 0x88, 0x90, 0x98};

bool IsUndefined(int b) {
  for (unsigned char u : kUndefined) {
    if (u == b) return true;
  }
  return false;
}

TEST(Cp1250, EveryDefinedByteSurvivesTheRoundTripThroughUtf8) {
  for (int b = 0; b < 256; ++b) {
    if (IsUndefined(b)) continue;
    // The count-and-character constructor keeps byte 0 as a string of length one; a C string would
    // end there and test nothing.
    const std::string bytes(1, static_cast<char>(b));
    const TextConversion back = Utf8ToCp1250(Cp1250ToUtf8(bytes));
    ASSERT_TRUE(back.ok()) << "byte " << b << ": " << back.message;
    EXPECT_EQ(back.bytes, bytes) << "byte " << b;
  }
}

TEST(Cp1250, DistinctBytesStandForDistinctCharacters) {
  for (int a = 0; a < 256; ++a) {
    for (int b = a + 1; b < 256; ++b) {
      if (IsUndefined(a) || IsUndefined(b)) continue;
      ASSERT_NE(Cp1250ToUnicode(static_cast<std::uint8_t>(a)),
                Cp1250ToUnicode(static_cast<std::uint8_t>(b)));
    }
  }
}

TEST(Cp1250, UndefinedBytesShowAsReplacementAndAreFlagged) {
  for (unsigned char u : kUndefined) {
    const std::string name = std::string("A") + static_cast<char>(u) + "B";
    // The literal is split because B is a hex digit: written together, \xBD would swallow it and
    // become an escape too large for a char.
    EXPECT_EQ(Cp1250ToUtf8(name),
              "A\xEF\xBF\xBD"
              "B");
    EXPECT_TRUE(HasUndefinedCp1250(name));
    EXPECT_FALSE(IsDefinedCp1250(u));
  }
  EXPECT_FALSE(HasUndefinedCp1250("Pusta scena \x80\x9F\xFF"));
}

TEST(Cp1250, PolishLettersMapToTheirCodePageBytes) {
  const TextConversion r = NameFromUtf8("ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ €");
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.bytes,
            "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \x80");
  EXPECT_EQ(Cp1250ToUtf8(r.bytes), "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ €");
}

TEST(Cp1250, UserTextThatCannotBeANameIsReported) {
  struct Case {
    std::string text;
    TextError error;
    std::size_t offset;
  };
  // Offsets count bytes of the UTF-8 input, not characters: ś takes two bytes, so the escape
  // character after it is reported at 2.
  const Case cases[] = {
      {"Ruch 中", TextError::kNotInCodePage, 5},
      {"x\xEF\xBF\xBD", TextError::kNotInCodePage, 1},  // U+FFFD of a name shown, not its byte
      {"\xF0\x9F\x98\x80", TextError::kNotInCodePage, 0},
      {"ab\xC5", TextError::kInvalidUtf8, 2},            // truncated sequence
      {"\x80", TextError::kInvalidUtf8, 0},              // stray continuation byte
      {"\xC0\xAF", TextError::kInvalidUtf8, 0},          // overlong '/'
      {"\xED\xA0\x80", TextError::kInvalidUtf8, 0},      // surrogate
      {"\xF4\x90\x80\x80", TextError::kInvalidUtf8, 0},  // past U+10FFFF
      {"", TextError::kEmptyName, 0},
      {std::string(256, 'a'), TextError::kNameTooLong, 0},
      {"Ruch\t1", TextError::kControlCharacter, 4},
      {"ś\x1b[2J", TextError::kControlCharacter, 2},
      {"\x7f", TextError::kControlCharacter, 0},
  };
  for (const Case& c : cases) {
    const TextConversion r = NameFromUtf8(c.text);
    EXPECT_EQ(r.error, c.error) << c.text;
    EXPECT_FALSE(r.message.empty()) << c.text;
    EXPECT_TRUE(r.bytes.empty()) << c.text;
    // An empty or overlong name has no single faulty place, so its offset is left unchecked.
    if (c.error == TextError::kNotInCodePage || c.error == TextError::kInvalidUtf8 ||
        c.error == TextError::kControlCharacter) {
      EXPECT_EQ(r.offset, c.offset) << c.text;
    }
  }
}

TEST(Cp1250, NameLengthCountsCodePageBytesNotUtf8Bytes) {
  std::string polish;
  for (int i = 0; i < 255; ++i) polish += "ł";  // 510 bytes of UTF-8, 255 of Windows-1250
  const TextConversion r = NameFromUtf8(polish);
  ASSERT_TRUE(r.ok()) << r.message;
  EXPECT_EQ(r.bytes, std::string(255, '\xB3'));
  // One more letter makes 256 code page bytes, one past the limit.
  EXPECT_EQ(NameFromUtf8(polish + "ł").error, TextError::kNameTooLong);
}

}  // namespace
}  // namespace pelkor::scenes
