#include "text/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "text/translate.h"

namespace pelkor::text {
namespace {

long long Scale(int decimals) {
  long long scale = 1;
  for (int k = 0; k < decimals; ++k) scale *= 10;
  return scale;
}

// The fraction of `units` (a count of 10^-decimals) with the separator before it; empty for none.
std::string Fraction(long long units, int decimals) {
  if (decimals == 0) return {};
  char digits[8];
  std::snprintf(digits, sizeof digits, "%0*lld", decimals, units % Scale(decimals));
  return DecimalSeparator() + std::string(digits);
}

}  // namespace

const char* DecimalSeparator() {
  return TrContext("separator dziesiętny", ",");
}

std::string Decimal(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 3);
  // Rounded once, as a whole count of the last place, so "0,95" never prints as "0,100".
  const long long units = std::llround(std::fabs(value) * static_cast<double>(Scale(decimals)));
  const std::string sign = value < 0 && units != 0 ? "-" : "";
  return sign + std::to_string(units / Scale(decimals)) + Fraction(units, decimals);
}

std::string ShortDecimal(double value, int decimals) {
  std::string text = Decimal(value, decimals);
  const std::string separator = DecimalSeparator();
  const std::size_t at = text.rfind(separator);
  if (at == std::string::npos) return text;
  std::size_t end = text.size();
  while (end > at + separator.size() && text[end - 1] == '0') --end;
  if (end == at + separator.size()) end = at;
  text.resize(end);
  return text == "-0" ? "0" : text;
}

std::optional<double> ReadDecimal(const std::string& typed) {
  const std::size_t first = typed.find_first_not_of(" \t");
  if (first == std::string::npos) return std::nullopt;
  const std::size_t last = typed.find_last_not_of(" \t");
  std::string number = typed.substr(first, last - first + 1);
  // The language's separator may be longer than one byte in some language: it becomes the point
  // std::from_chars reads, once.
  const std::string separator = DecimalSeparator();
  if (separator != ".") {
    if (const std::size_t at = number.find(separator); at != std::string::npos) {
      number.replace(at, separator.size(), ".");
    }
  }
  std::size_t at = 0;
  bool negative = false;
  if (number[0] == '+' || number[0] == '-') {
    negative = number[0] == '-';
    at = 1;
  }
  // Digits with at most one point and at least one digit: from_chars alone would also take
  // exponents, "inf" and "nan".
  int digits = 0;
  int points = 0;
  for (std::size_t k = at; k < number.size(); ++k) {
    if (number[k] >= '0' && number[k] <= '9') {
      ++digits;
    } else if (number[k] == '.') {
      ++points;
    } else {
      return std::nullopt;
    }
  }
  if (digits == 0 || points > 1) return std::nullopt;
  double value = 0;
  const char* begin = number.data() + at;
  const char* end = number.data() + number.size();
  const auto [ptr, error] = std::from_chars(begin, end, value);
  if (error != std::errc() || ptr != end) return std::nullopt;
  return negative ? -value : value;
}

std::string Seconds(double s, int decimals) {
  decimals = std::clamp(decimals, 0, 3);
  const long long units = std::llround(std::max(0.0, s) * static_cast<double>(Scale(decimals)));
  const long long whole = units / Scale(decimals);
  if (whole < 60) return std::to_string(whole) + Fraction(units, decimals) + " s";
  char clock[32];
  std::snprintf(clock, sizeof clock, "%lld:%02lld", whole / 60, whole % 60);
  return clock + Fraction(units, decimals);
}

}  // namespace pelkor::text
