// Numbers for people, without a catalogue in use: the Polish source's decimal comma.

#include "text/numbers.h"

#include <gtest/gtest.h>

namespace pelkor::text {
namespace {

// Rounding carries into the whole part (0.996 gives "1,00"), and a negative that rounds to zero
// loses its sign (-0.01 gives "0,0"). Five decimals asked for 7 still give three.
TEST(Numbers, DecimalsRoundOnceAndTakeTheLanguagesSeparator) {
  const struct {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.5, 1, "2,5"}, {0.046, 2, "0,05"}, {0.996, 2, "1,00"},   {12, 0, "12"},
      {-1, 1, "-1,0"}, {-0.01, 1, "0,0"},  {1.2346, 3, "1,235"}, {7, 5, "7,000"},
  };
  for (const auto& c : cases) EXPECT_EQ(Decimal(c.value, c.decimals), c.text) << c.value;
}

// Rounds to three decimals before dropping zeros, so 0.0004 becomes "0". Zeros of a whole number
// stay: 86400 is not shortened.
TEST(Numbers, ShortDecimalsDropTheZerosThatEndAFraction) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.5, "1,5"}, {2, "2"}, {-0.25, "-0,25"}, {0.0004, "0"}, {-0.0004, "0"},
               {86400, "86400"}, {1.2346, "1,235"}, {0.1, "0,1"}};
  for (const auto& c : cases) EXPECT_EQ(ShortDecimal(c.value, 3), c.text) << c.value;
}

// An empty optional means the text was refused. Spaces around a number are accepted but not inside
// it, and exponents, hex, "inf" and "nan" are refused although strtod would read them.
TEST(Numbers, ATypedNumberTakesTheLanguagesSeparatorOrAPoint) {
  const struct {
    const char* typed;
    std::optional<double> value;
  } cases[] = {
      {"1,5", 1.5},  {"1.5", 1.5},     {" -2 ", -2.0},  {"+0,25", 0.25}, {",5", 0.5},
      {"3,", 3.0},   {"86400", 86400}, {"", {}},        {"  ", {}},      {"-", {}},
      {",", {}},     {"1,5,", {}},     {"1,5.2", {}},   {"1e3", {}},     {"inf", {}},
      {"nan", {}},   {"abc", {}},      {"1 5", {}},     {"--1", {}},     {"0x10", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadDecimal(c.typed), c.value) << '"' << c.typed << '"';
}

// The rounded value decides the form: 59.96 to one decimal is 60.0, hence "1:00,0". Minutes run
// past the hour, 3725 being 62 * 60 + 5, and negatives show as zero.
TEST(Numbers, SecondsBelowAMinuteThenMinutesAndSeconds) {
  const struct {
    double s;
    int decimals;
    const char* text;
  } cases[] = {
      {0, 1, "0,0 s"},      {0.24, 1, "0,2 s"},   {5.25, 2, "5,25 s"},
      {59.94, 1, "59,9 s"}, {59.96, 1, "1:00,0"}, {83.4, 1, "1:23,4"},
      {3725, 0, "62:05"},   {0.046, 2, "0,05 s"}, {-3, 1, "0,0 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(Seconds(c.s, c.decimals), c.text) << c.s;
}

}  // namespace
}  // namespace pelkor::text
