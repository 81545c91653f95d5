/*
 * Turns comma-separated addresses and ranges into numbers, in the order written. Each part is
 * split at its first dash, a lone number counting as a range of one, and both ends go through
 * ParseAddress. The first malformed part or repeated address ends the parse with no list returned.
 */
#include "address_list.h"

#include <array>
#include <cctype>
#include <sstream>

#include "link/commands.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::sim {

using text::En;
using text::Fill;

namespace {

using link::kMaxAddress;

std::optional<int> ParseAddress(const std::string& text) {
  // At most three digits, so std::stoi cannot overflow.
  if (text.empty() || text.size() > 3) return std::nullopt;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  const int value = std::stoi(text);
  if (value > kMaxAddress) return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::vector<int>> ParseAddressList(const std::string& text, std::string* error) {
  std::vector<int> addresses;
  std::array<bool, kMaxAddress + 1> seen{};
  std::stringstream parts(text);
  std::string part;
  const auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  while (std::getline(parts, part, ',')) {
    const auto dash = part.find('-');
    const auto low = ParseAddress(part.substr(0, dash));
    const auto high = dash == std::string::npos ? low : ParseAddress(part.substr(dash + 1));
    if (!low || !high || *high < *low) {
      return fail(Fill(En("\"{0}\" is not an address 0-{1} or a range such as 3-7"),
                       {part, std::to_string(kMaxAddress)}));
    }
    for (int a = *low; a <= *high; ++a) {
      if (seen[static_cast<std::size_t>(a)]) {
        return fail(Fill(En("{0} is given twice"), {std::to_string(a)}));
      }
      seen[static_cast<std::size_t>(a)] = true;
      addresses.push_back(a);
    }
  }
  // std::getline yields no part after a final comma, so "1,2," is caught here; the empty() test
  // comes first so that back() is not called on an empty text.
  if (addresses.empty() || text.back() == ',') return fail(En("no address given"));
  return addresses;
}

std::vector<int> AllAddresses() {
  std::vector<int> all;
  for (int a = 0; a <= kMaxAddress; ++a) all.push_back(a);
  return all;
}

}  // namespace pelkor::sim
