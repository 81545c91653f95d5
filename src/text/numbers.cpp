#include "text/numbers.h"

#include <algorithm>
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
