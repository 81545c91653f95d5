#pragma once
// The controller's side of the protocol: bytes as they arrive on the line, turned back into the
// frames and program records of link/protocol.h, and every damaged piece reported with its bytes.
//
// Frames (outside program recording), by command byte:
//   1..18 move         255, channel, pair, address     5 bytes
//   50 set address     255, 50, address                3
//   51 push-button     255, 51, source, count hi, lo   5
//   52 set baud rate   255, 52, code                   3
//   100/101 begin      255, 100|101, address           3   then program recording (below)
//   150/151 pause/stop 255, 150|151, address           3
//   200/201 start      255, 200|201, address, k, count hi, lo   6
//   250/251 erase      255, 250|251, address, k        4
// 255 starts a frame. It is data only where a 16-bit count is carried (the last two bytes of a
// start or push-button frame: count 65535 is ff ff); anywhere else in a frame it means a new
// frame began, and the incomplete one is dropped and reported (kCut). So is the 4-byte move frame
// built for an address of 255 or more: no controller can tell it apart from a cut frame.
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

namespace pelkor::sim {

using exec::ProgramMemory;
using TimePoint = exec::Clock::TimePoint;
using Duration = exec::Clock::Duration;

// How long the controller's EEPROM takes to write one program record.
constexpr std::chrono::milliseconds kEepromWriteTime{30};

constexpr int kSync = 255;
constexpr int kChannelCount = 18;

enum class ItemKind : std::uint8_t {
  // frames
  kMove,
  kSetAddress,
  kSetButton,
  kSetBaud,
  kBegin,
  kPause,
  kStop,
  kStart,
  kErase,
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
  std::vector<std::uint8_t> bytes;  // as they arrived
  TimePoint first{};                // arrival of the first byte
  TimePoint last{};                 // arrival of the last byte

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
  int code = 0;      // kSetBaud
  int time = 0;      // kDelay: 0.1 s units
  BadReason reason = BadReason::kNone;
  Duration gap{};  // kOverrun: from the end of the record being written to this one's start
};

class Decoder {
 public:
  // Feeds one byte that arrived at `t` (arrival times never go back). Appends to `out` the item
  // the byte completes or ends (a frame, a record, a cut frame, a stray run), if any: at most one.
  void Feed(std::uint8_t byte, TimePoint t, std::vector<Item>& out);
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
  void FeedRecord(std::uint8_t byte, TimePoint t, std::vector<Item>& out);
  void CompleteFrame(std::vector<Item>& out);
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
};

// The total length of a frame with this command byte, or 0 for a command the controller does not
// know.
int FrameLength(int command);

}  // namespace pelkor::sim
