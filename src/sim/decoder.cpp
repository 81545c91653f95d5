/*
 * Sorts a byte stream into frames, program records and damaged pieces with a small state machine.
 * Feed hands each byte to the rule of the current state, and buf_, first_ and last_ describe the
 * piece being gathered. A finished or broken piece leaves through Take, which empties buf_, so
 * whatever still needs the bytes reads them before that call. A begin frame switches to reading
 * records until an end marker is accepted.
 */
#include "decoder.h"

#include <utility>

namespace pelkor::sim {
namespace {

// The command a frame begun in `frame` is, once its command byte has come; null for an unknown
// command.
const link::Command* CommandIn(const std::vector<std::uint8_t>& frame, std::uint8_t byte) {
  // The command byte sits at index 1; until it is in `frame`, it is `byte` itself.
  return link::FindCommand(frame.size() >= 2 ? frame[1] : byte);
}

// Where 255 is data rather than a new frame: the bytes of a count argument.
bool SyncIsData(const link::Command* command, std::size_t index) {
  return command && index >= 2 && command->ArgAt(index) == link::Arg::kCount;
}

}  // namespace

Item Decoder::Take(ItemKind kind) {
  Item item;
  item.kind = kind;
  item.bytes = std::move(buf_);
  item.first = first_;
  item.last = last_;
  // A moved-from vector has no promised contents, and the next piece must start empty.
  buf_.clear();
  return item;
}

void Decoder::Report(BadReason reason, std::vector<Item>& out) {
  Item item = Take(ItemKind::kBadFrame);
  item.reason = reason;
  if (state_ == State::kRecording) {
    item.memory = memory_;
    item.address = address_;
  }
  out.push_back(std::move(item));
}

void Decoder::Begin(std::uint8_t byte, TimePoint t) {
  buf_.push_back(byte);
  first_ = last_ = t;
}

void Decoder::Feed(std::uint8_t byte, TimePoint t, std::vector<Item>& out, TimePoint earliest) {
  switch (state_) {
    case State::kRecording:
      FeedRecord(byte, t, earliest, out);
      return;
    case State::kFrame:
      FeedFrame(byte, t, out);
      return;
    case State::kStray:
    case State::kUnknown:
      if (byte == kSync) {
        // Reported before Begin, or the new frame's 255 would join the old bytes.
        Report(state_ == State::kStray ? BadReason::kStray : BadReason::kUnknownCommand, out);
        state_ = State::kFrame;
        Begin(byte, t);
        return;
      }
      buf_.push_back(byte);
      last_ = t;
      return;
    case State::kIdle:
      state_ = byte == kSync ? State::kFrame : State::kStray;
      Begin(byte, t);
      return;
  }
}

void Decoder::FeedFrame(std::uint8_t byte, TimePoint t, std::vector<Item>& out) {
  const std::size_t index = buf_.size();
  const link::Command* command = CommandIn(buf_, byte);
  // In ff ff 00 the second ff stands at index 1, where it is never data, so the first ff is
  // reported as cut and the second starts a frame; state_ stays kFrame.
  if (byte == kSync && !SyncIsData(command, index)) {
    Report(BadReason::kCut, out);
    Begin(byte, t);
    return;
  }
  buf_.push_back(byte);
  last_ = t;
  if (!command) {
    state_ = State::kUnknown;
    return;
  }
  if (static_cast<int>(buf_.size()) == command->Length()) CompleteFrame(*command, out);
}

void Decoder::CompleteFrame(const link::Command& command, std::vector<Item>& out) {
  const link::CommandArgs args = link::DecodeFrame(command, buf_.data());
  state_ = State::kIdle;
  Item item = Take(FrameItem(command.kind));
  item.command = &command;
  item.memory = command.memory;
  item.address = args.address;
  item.channel = args.channel;
  item.position = args.position;
  item.speed = args.speed;
  item.k = args.k;
  item.source = args.source;
  item.code = args.rate_code;
  item.count = args.count;
  if (command.kind == link::CommandKind::kBegin) {
    state_ = State::kRecording;
    memory_ = item.memory;
    address_ = item.address;
    writing_ = false;
  }
  out.push_back(std::move(item));
}

void Decoder::FeedRecord(std::uint8_t byte, TimePoint t, TimePoint earliest,
                         std::vector<Item>& out) {
  if (buf_.empty()) first_ = t;
  buf_.push_back(byte);
  last_ = t;
  last_earliest_ = earliest;
  if (buf_.size() == 3) CompleteRecord(out);
}

void Decoder::CompleteRecord(std::vector<Item>& out) {
  // A copy, because Take moves buf_ out while the values are still needed.
  const std::vector<std::uint8_t> b = buf_;
  const bool rom = memory_ == ProgramMemory::kRom;
  // Too soon only if too soon at the latest the record can have begun and the earliest the write
  // under way can have started: the reader's own lateness must not look like the sender's.
  if (rom && writing_ && first_ - write_start_earliest_ < kEepromWriteTime) {
    Item lost = Take(ItemKind::kOverrun);
    lost.memory = memory_;
    lost.address = address_;
    lost.gap = lost.first - write_start_;
    out.push_back(std::move(lost));
    return;
  }
  Item item;
  if (b[0] == kSync) {
    // ff 00 0a is 10 units, or 1 s.
    const int time = (b[1] << 8) | b[2];
    item = Take(time == 0 ? ItemKind::kEnd : ItemKind::kDelay);
    item.time = time;
  } else {
    item = Take(ItemKind::kStep);
    item.channel = b[0];
    link::DecodePair(b[1], b[2], item.position, item.speed);
  }
  item.memory = memory_;
  item.address = address_;
  if (item.kind == ItemKind::kEnd) {
    state_ = State::kIdle;
    writing_ = false;
  } else if (rom) {
    writing_ = true;
    // The read time feeds the reported gap, the earliest time the check above.
    write_start_ = item.last;
    write_start_earliest_ = last_earliest_;
  }
  out.push_back(std::move(item));
}

void Decoder::FlushIdle(std::vector<Item>& out) {
  if (state_ == State::kStray || state_ == State::kUnknown) {
    Report(state_ == State::kStray ? BadReason::kStray : BadReason::kUnknownCommand, out);
    state_ = State::kIdle;
  }
}

void Decoder::Interrupt(std::vector<Item>& out) {
  // Between two records of a recording there is nothing to drop, and state_ stays kRecording.
  if (buf_.empty()) return;
  switch (state_) {
    case State::kStray:
    case State::kUnknown:
      FlushIdle(out);
      return;
    case State::kFrame:
      Report(BadReason::kInterrupted, out);
      state_ = State::kIdle;
      return;
    case State::kRecording:
      // Taking the bytes puts the next one at the start of a new record; writing_ is kept, so that
      // record is still held to the write time.
      Report(BadReason::kInterrupted, out);
      return;
    case State::kIdle:
      return;
  }
}

}  // namespace pelkor::sim
