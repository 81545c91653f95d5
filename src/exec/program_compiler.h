#pragma once
// The program compiler: the scene list turned into the controller's own program format, one
// program per device address, each keeping the timing of the whole list.
//
// For each address A from 0 to 254 that at least one scene in the list uses, in increasing order:
//   begin frame (InitRAMProgram or InitROMProgram at A);
//   for each scene in list order:
//     - of another address (255 included): its delay joins the pending wait;
//     - of A: the pending wait is flushed, then one step record per channel whose stored position
//       or speed differs from what this program recorded last (all 0 at the program's start),
//       then the scene's own delay record unless the delay is 0;
//   the pending wait is flushed once more, then the end marker.
// A wait or delay over 65535 is sent as 65535-records (ff ff ff) followed by the rest; a delay of
// 0 is never recorded (ff 00 00 is the end marker). So every program's delay records add up to
// the sum of the delays of all scenes in the list. A scene at address 255 belongs to no program.
//
// What a step record holds for a channel is CommandFor(..., SendContext::kProgram, ...): a
// two-state channel is on only at stored position exactly 1 and records its level at speed 20; a
// proportional channel records its stored position and speed, mirrored to 1000 - position when
// inverted (a stored 0 then records 1000).
//
// Every record is 3 bytes. In EEPROM mode the controller writes each step and delay record before
// it can take the next byte, so such a record must be followed by a 30 ms pause on the line; the
// begin frame and the end marker need none. In RAM mode the records go out back to back.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "channels/channel_options.h"
#include "link/commands.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

using link::ProgramMemory;

// The pause the controller needs after each step or delay record of an EEPROM program.
constexpr std::chrono::milliseconds kRomRecordPause{30};

enum class RecordKind : std::uint8_t {
  kBegin,  // 255, 100 or 101, address
  kStep,   // channel, pair(position, speed)
  kDelay,  // 255, delay high, delay low; delay 1..65535 (own delay or a wait for other addresses)
  kEnd,    // 255, 0, 0
};

struct ProgramRecord {
  std::array<std::uint8_t, 3> bytes{};
  RecordKind kind = RecordKind::kBegin;
  std::uint8_t address = 0;  // the program the record belongs to
  bool pause_after = false;  // EEPROM mode only: kRomRecordPause must pass before the next byte
};

struct CompiledProgram {
  ProgramMemory memory = ProgramMemory::kRam;
  std::vector<ProgramRecord> records;

  std::size_t ByteCount() const { return records.size() * 3; }
  std::size_t PauseCount() const;
  // The records' bytes back to back.
  std::vector<std::uint8_t> Bytes() const;
};

// Compiles Scenes[0..LastScene] of `table` (LastScene is clamped to the table) with the channel
// options. Pure: reads its inputs, sends nothing. An empty list gives no records at all.
// Delays the window never produces are still handled soundly: a negative delay counts as 0, and an
// own delay over 65535 is split like a wait, so the total time of every program stays right.
CompiledProgram CompileProgram(const scenes::SceneTable& table,
                               const channels::ChannelOptions& options, ProgramMemory memory);

// The erase frame of a memory: RemoveRAMProgram(1, address) or RemoveROMProgram(1, address). The
// window's erase commands send it to address 0.
std::vector<std::uint8_t> EraseFrame(ProgramMemory memory, int address = 0);

}  // namespace pelkor::exec
