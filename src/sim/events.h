#pragma once
// What the virtual controllers report: one Event for every frame the line carried (with how many
// controllers took it), every problem on the line, and what the controllers did on their own
// (a running program's steps, its end, a push-button press).

#include <cstdint>
#include <string>
#include <vector>

#include "decoder.h"
#include "link/hex.h"

namespace pelkor::sim {

enum class EventKind : std::uint8_t {
  // frames, one event each, one kind per link::CommandKind and with its value (FrameEvent);
  // `taken` counts the controllers that acted on it
  kMove = static_cast<std::uint8_t>(link::CommandKind::kMove),  // address, channel, position, speed
  kSetAddress = static_cast<std::uint8_t>(link::CommandKind::kSetAddress),  // address (the new one)
  kSetButton = static_cast<std::uint8_t>(link::CommandKind::kSetButton),    // source, count
  // code, baud (0 for a code no controller knows: ignored)
  kSetBaud = static_cast<std::uint8_t>(link::CommandKind::kSetBaud),
  kBegin =
      static_cast<std::uint8_t>(link::CommandKind::kBegin),  // memory, address: recording began
  kPause = static_cast<std::uint8_t>(link::CommandKind::kPause),  // address
  kStop = static_cast<std::uint8_t>(link::CommandKind::kStop),    // address
  // memory, address, k, count; started: the controllers that began running
  kStart = static_cast<std::uint8_t>(link::CommandKind::kStart),
  kErase = static_cast<std::uint8_t>(link::CommandKind::kErase),  // memory, address, k
  // a recording ended: memory, address, bytes (begin frame to end marker, as stored), records, lost
  kProgram,
  // problems
  kBadFrame,       // reason, bytes
  kEepromOverrun,  // address, bytes (the lost record), gap
  kRateMismatch,   // bytes (garbled), host_baud, baud (the controllers' rate)
  // a controller on its own; unit says which
  kStep,      // unit, address, memory, channel, position, speed: a running program's step
  kFinished,  // unit, address, memory: a run has done all its passes
  kButton,    // unit, address, memory, count, started: the push-button was pressed
};

struct Event {
  EventKind kind = EventKind::kMove;
  Duration t{};  // since the line was set up
  ProgramMemory memory = ProgramMemory::kRam;
  int address = 0;
  int unit = -1;
  int channel = 0;
  int position = 0;
  int speed = 0;
  int count = 0;
  int k = 0;
  int source = 0;
  int code = 0;
  int baud = 0;
  int host_baud = 0;
  int taken = 0;
  int started = 0;
  int records = 0;
  int lost = 0;
  BadReason reason = BadReason::kNone;
  Duration gap{};
  std::vector<std::uint8_t> bytes;
};

// The event of a frame of `kind`.
constexpr EventKind FrameEvent(link::CommandKind kind) {
  return static_cast<EventKind>(kind);
}

// The event's name as --json prints it ("move", "eeprom_overrun", ...): a frame's is its
// command's name in the command table.
const char* EventName(EventKind kind);
const char* MemoryName(ProgramMemory memory);  // "ram" or "rom"
const char* ReasonName(BadReason reason);      // "cut", "stray", ...
using link::Hex;                               // bytes as lower-case hex, nothing between them

// One line of JSON, without the line break: {"t": seconds, "event": name, ...the event's fields}.
std::string ToJsonLine(const Event& event);
// One short line for people, for the live view and plain output.
std::string ToText(const Event& event);

}  // namespace pelkor::sim
