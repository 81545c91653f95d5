#pragma once
// The bytes a test caught on the line, read as a controller reads them: by the virtual
// controller's own decoder (link pelkor_sim to use it). A test then sees each frame and program
// record with the values the controller takes from it, and whatever the controller would misread.

#include <cstdint>
#include <string>
#include <vector>

#include "link/hex.h"
#include "sim/decoder.h"

namespace pelkor::test {

struct ControllerReading {
  std::vector<sim::Item> items;  // every frame and record, in order
  // Empty when every byte was read as part of a whole frame or record; else what went wrong
  // first: a 255 after a frame's sync byte other than inside a count, a frame the controller
  // cannot read (cut short, unknown, stray bytes), an EEPROM record lost, bytes left unfinished.
  std::string misread;
};

inline ControllerReading ReadAsController(const std::vector<std::uint8_t>& line) {
  ControllerReading r;
  sim::Decoder decoder;
  // Far enough apart for the EEPROM to write each record: a test's bytes were paced when sent.
  sim::TimePoint t{};
  for (const std::uint8_t b : line) {
    decoder.Feed(b, t, r.items);
    t += sim::kEepromWriteTime * 2;
  }
  decoder.FlushIdle(r.items);
  for (const sim::Item& item : r.items) {
    if (!r.misread.empty()) break;
    if (item.kind == sim::ItemKind::kBadFrame || item.kind == sim::ItemKind::kOverrun) {
      r.misread = "not read as meant: " + link::Hex(item.bytes);
      continue;
    }
    if (item.command == nullptr) continue;  // a program record: 255 is data in them
    for (std::size_t i = 1; i < item.bytes.size(); ++i) {
      if (item.bytes[i] == link::kSync && (i < 2 || item.command->ArgAt(i) != link::Arg::kCount)) {
        r.misread = "255 after the sync byte of " + link::Hex(item.bytes);
      }
    }
  }
  if (r.misread.empty() && !decoder.Pending().empty()) {
    r.misread = "unfinished: " + link::Hex(decoder.Pending());
  }
  return r;
}

}  // namespace pelkor::test
