#pragma once
// The controller's side of the protocol: bytes as they arrive on the line, turned back into the
// frames and program records of link/protocol.h, and every damaged piece reported with its bytes.
//
// Frames (outside program recording) are those of the command table (link/commands.h): its
// lengths and argument layouts are what the decoder reads. 255 starts a frame. It is data only
// where a 16-bit count is carried (a count argument: count 65535 is ff ff); anywhere else in a
// frame it means a new frame began, and the incomplete one is dropped and reported (kCut). So is
// a move frame without its address byte, which the program never builds: no controller can tell
// it apart from a cut frame.
//
// Program recording, after a begin frame and up to the end marker, is read in 3-byte records, in
// which 255 is ordinary data: 255, hi, lo is a delay of (hi, lo) 0.1 s units, 255, 0, 0 the end
// marker, anything else a step record (channel, pair). The recording is a state of the whole
// line: whichever controller it is for, every controller reads the program's bytes as records,
// never as frames, so a delay record cannot pass for a command.
//
// EEPROM recording: the controller writes each step and delay record before it takes another
// byte, which takes kEepromWriteTime from the record's last byte. A record (end marker included)
// whose first byte arrives sooner is lost and reported as kOverrun; the write under way is not
// disturbed, and a lost end marker leaves the recording open. The begin frame and the end marker
// start no write. RAM recording has no such limit.
//
// Arrival times: a byte read from a real line is only known to have arrived between two moments,
// the last look at the line before it and the read that found it (see Feed). A record counts as
// too soon only when it is too soon however the bytes fell within those bounds: the latest its
// first byte can have arrived is less than kEepromWriteTime after the earliest the previous
// record's last byte can have arrived. So a reader that is late (a loaded machine) can miss an
// overrun but never invent one. kOverrun's gap is measured between the reads.
//
// What does not fit any of this is reported, never guessed at: bytes outside any frame (kStray),
// a command byte the controller does not know, with what follows it up to the next 255
// (kUnknownCommand), a frame or record cut off (kCut) or broken by garbled bytes (kInterrupted).
//
// Accounting: the bytes of every item reported, in order, followed by Pending(), are exactly the
// bytes fed. Decoding depends only on the bytes and their arrival times, not on how the caller
// splits them, except that FlushIdle() ends a run of stray bytes or an unknown frame early.

#include <chrono>
#include <cstdint>
#include <vector>

#include "exec/clock.h"
#include "exec/program_compiler.h"
#include "link/commands.h"

namespace pelkor::sim {

using exec::ProgramMemory;
using TimePoint = exec::Clock::TimePoint;
using Duration = exec::Clock::Duration;

// How long the controller's EEPROM takes to write one program record.
constexpr std::chrono::milliseconds kEepromWriteTime{30};

using link::kSync;
constexpr int kChannelCount = link::kMoveChannels;

enum class ItemKind : std::uint8_t {
  // frames: one kind per link::CommandKind, with its value (FrameItem)
  kMove = static_cast<std::uint8_t>(link::CommandKind::kMove),
  kSetAddress = static_cast<std::uint8_t>(link::CommandKind::kSetAddress),
  kSetButton = static_cast<std::uint8_t>(link::CommandKind::kSetButton),
  kSetBaud = static_cast<std::uint8_t>(link::CommandKind::kSetBaud),
  kBegin = static_cast<std::uint8_t>(link::CommandKind::kBegin),
  kPause = static_cast<std::uint8_t>(link::CommandKind::kPause),
  kStop = static_cast<std::uint8_t>(link::CommandKind::kStop),
  kStart = static_cast<std::uint8_t>(link::CommandKind::kStart),
  kErase = static_cast<std::uint8_t>(link::CommandKind::kErase),
  // program records, between kBegin and kEnd
  kStep,
  kDelay,
  kEnd,
  // problems
  kBadFrame,  // see BadReason
  kOverrun,   // an EEPROM record lost: it came while the previous one was being written
};

enum class BadReason : std::uint8_t { kNone, kCut, kStray, kUnknownCommand, kInterrupted };

struct Item {
  ItemKind kind = ItemKind::kBadFrame;
  const link::Command* command = nullptr;  // frames: the command it is
  std::vector<std::uint8_t> bytes;         // as they arrived
  TimePoint first{};                       // arrival of the first byte
  TimePoint last{};                        // arrival of the last byte

  // kBegin, kStart, kErase; for records and kOverrun, the memory being recorded.
  ProgramMemory memory = ProgramMemory::kRam;
  // kMove, kBegin, kPause, kStop, kStart, kErase: the address the frame is for; kSetAddress: the
  // new address; records and kOverrun: the address of the program being recorded.
  int address = 0;
  int channel = 0;   // kMove, kStep: 1..18 when well formed, as received
  int position = 0;  // kMove, kStep: 10 bits, as on the wire (after the host's inversion)
  int speed = 0;     // kMove, kStep: 6 bits
  int count = 0;     // kStart, kSetButton
  int k = 0;         // kStart, kErase: the byte the protocol leaves to the controller
  int source = 0;    // kSetButton: 0 RAM, 1 ROM, as received
  int code = 0;      // kSetBaud: the rate code
  int time = 0;      // kDelay: 0.1 s units
  BadReason reason = BadReason::kNone;
  Duration gap{};  // kOverrun: from the end of the record being written to this one's start
};

class Decoder {
 public:
  // Feeds one byte that arrived at `t` (arrival times never go back). Appends to `out` the item
  // the byte completes or ends (a frame, a record, a cut frame, a stray run), if any: at most one.
  void Feed(std::uint8_t byte, TimePoint t, std::vector<Item>& out) { Feed(byte, t, out, t); }
  // The same for a byte read at `t` that arrived at `earliest` or later (earliest <= t; neither
  // goes back from one byte to the next). The item's times are the read times.
  void Feed(std::uint8_t byte, TimePoint t, std::vector<Item>& out, TimePoint earliest);
  // The line has gone quiet: a run of stray bytes or an unknown frame is reported now rather
  // than at the next sync byte. A partial frame or record is kept: its rest may still come.
  void FlushIdle(std::vector<Item>& out);
  // Bytes were garbled on the line (sent at a rate the controllers do not use): they are lost,
  // and whatever frame or record they broke into is dropped (kInterrupted). A recording stays
  // open: the controller is still recording.
  void Interrupt(std::vector<Item>& out);

  bool Recording() const { return state_ == State::kRecording; }
  ProgramMemory RecordingMemory() const { return memory_; }
  int RecordingAddress() const { return address_; }
  // The bytes of the frame or record begun but not complete.
  const std::vector<std::uint8_t>& Pending() const { return buf_; }

 private:
  enum class State : std::uint8_t { kIdle, kFrame, kStray, kUnknown, kRecording };

  void FeedFrame(std::uint8_t byte, TimePoint t, std::vector<Item>& out);
  void FeedRecord(std::uint8_t byte, TimePoint t, TimePoint earliest, std::vector<Item>& out);
  void CompleteFrame(const link::Command& command, std::vector<Item>& out);
  void CompleteRecord(std::vector<Item>& out);
  Item Take(ItemKind kind);
  void Report(BadReason reason, std::vector<Item>& out);
  void Begin(std::uint8_t byte, TimePoint t);

  State state_ = State::kIdle;
  std::vector<std::uint8_t> buf_;
  TimePoint first_{};
  TimePoint last_{};
  // The recording under way.
  ProgramMemory memory_ = ProgramMemory::kRam;
  int address_ = 0;
  // EEPROM: when the record being written ends its write, and when its last byte arrived.
  bool writing_ = false;
  TimePoint write_start_{};
  // The earliest the last byte of the record being written, or of the one being fed, arrived.
  TimePoint write_start_earliest_{};
  TimePoint last_earliest_{};
};

// The item kind of a frame of `kind`.
constexpr ItemKind FrameItem(link::CommandKind kind) {
  return static_cast<ItemKind>(kind);
}

}  // namespace pelkor::sim
