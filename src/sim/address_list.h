#pragma once
// The device addresses the virtual controllers take, as written on the command line.

#include <optional>
#include <string>
#include <vector>

namespace pelkor::sim {

// "0,3,10-12" -> {0, 3, 10, 11, 12}: numbers and ranges 0..254, separated by commas, each address
// at most once, kept in the order given. Anything else gives no list and says why in `error`.
std::optional<std::vector<int>> ParseAddressList(const std::string& text, std::string* error);

// Every address a controller can have: 0..254.
std::vector<int> AllAddresses();

}  // namespace pelkor::sim
