#pragma once
// What a process wrote to a pseudo-terminal, read after it exited. The program's last bytes are
// handed to the kernel before it exits, but may still be on their way to the master side, or
// with the pair's reader, when the exit is seen: reading at once can miss them.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "pty_pair.h"

namespace pelkor::test {

// Every byte so far, once they end with `ending`, or what arrived by `limit` when they never do.
inline std::vector<std::uint8_t> WaitForEnding(PtyPair& pty,
                                               const std::vector<std::uint8_t>& ending,
                                               std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::vector<std::uint8_t> got = pty.Bytes();
  const auto ends = [&] {
    return got.size() >= ending.size() &&
           std::equal(ending.begin(), ending.end(), got.end() - static_cast<long>(ending.size()));
  };
  while (!ends()) {
    const auto now = std::chrono::steady_clock::now();
    if (now >= deadline) break;
    got = pty.WaitForBytes(got.size() + 1,
                           std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                               std::chrono::milliseconds(1));
  }
  return got;
}

}  // namespace pelkor::test
