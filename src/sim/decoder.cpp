#include "decoder.h"

#include <utility>

namespace pelkor::sim {
namespace {

// Where 255 is data rather than a new frame: the two count bytes of start and push-button frames.
bool SyncIsData(int command, std::size_t index) {
  if (command == 200 || command == 201) return index >= 4;
  if (command == 51) return index >= 3;
  return false;
}

int Word(std::uint8_t high, std::uint8_t low) {
  return (high << 8) | low;
}

}  // namespace

int FrameLength(int command) {
  if (command >= 1 && command <= kChannelCount) return 5;
  switch (command) {
    case 50:
    case 52:
    case 100:
    case 101:
    case 150:
    case 151:
      return 3;
    case 51:
      return 5;
    case 200:
    case 201:
      return 6;
    case 250:
    case 251:
      return 4;
    default:
      return 0;
  }
}

Item Decoder::Take(ItemKind kind) {
  Item item;
  item.kind = kind;
  item.bytes = std::move(buf_);
  item.first = first_;
  item.last = last_;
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

void Decoder::Feed(std::uint8_t byte, TimePoint t, std::vector<Item>& out) {
  switch (state_) {
    case State::kRecording:
      FeedRecord(byte, t, out);
      return;
    case State::kFrame:
      FeedFrame(byte, t, out);
      return;
    case State::kStray:
    case State::kUnknown:
      if (byte == kSync) {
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
  const int command = index >= 2 ? buf_[1] : byte;
  if (byte == kSync && !SyncIsData(command, index)) {
    Report(BadReason::kCut, out);
    Begin(byte, t);
    return;
  }
  buf_.push_back(byte);
  last_ = t;
  const int length = FrameLength(command);
  if (length == 0) {
    state_ = State::kUnknown;
    return;
  }
  if (static_cast<int>(buf_.size()) == length) CompleteFrame(out);
}

void Decoder::CompleteFrame(std::vector<Item>& out) {
  const std::vector<std::uint8_t> b = buf_;
  const int command = b[1];
  state_ = State::kIdle;
  Item item;
  if (command <= kChannelCount) {
    item = Take(ItemKind::kMove);
    item.channel = command;
    item.position = (b[2] << 2) | (b[3] >> 6);
    item.speed = b[3] & 63;
    item.address = b[4];
  } else if (command == 50) {
    item = Take(ItemKind::kSetAddress);
    item.address = b[2];
  } else if (command == 51) {
    item = Take(ItemKind::kSetButton);
    item.source = b[2];
    item.count = Word(b[3], b[4]);
  } else if (command == 52) {
    item = Take(ItemKind::kSetBaud);
    item.code = b[2];
  } else if (command == 100 || command == 101) {
    item = Take(ItemKind::kBegin);
    item.memory = command == 100 ? ProgramMemory::kRam : ProgramMemory::kRom;
    item.address = b[2];
    state_ = State::kRecording;
    memory_ = item.memory;
    address_ = item.address;
    writing_ = false;
  } else if (command == 150 || command == 151) {
    item = Take(command == 150 ? ItemKind::kPause : ItemKind::kStop);
    item.address = b[2];
  } else if (command == 200 || command == 201) {
    item = Take(ItemKind::kStart);
    item.memory = command == 200 ? ProgramMemory::kRam : ProgramMemory::kRom;
    item.address = b[2];
    item.k = b[3];
    item.count = Word(b[4], b[5]);
  } else {
    item = Take(ItemKind::kErase);
    item.memory = command == 250 ? ProgramMemory::kRam : ProgramMemory::kRom;
    item.address = b[2];
    item.k = b[3];
  }
  out.push_back(std::move(item));
}

void Decoder::FeedRecord(std::uint8_t byte, TimePoint t, std::vector<Item>& out) {
  if (buf_.empty()) first_ = t;
  buf_.push_back(byte);
  last_ = t;
  if (buf_.size() == 3) CompleteRecord(out);
}

void Decoder::CompleteRecord(std::vector<Item>& out) {
  const std::vector<std::uint8_t> b = buf_;
  const bool rom = memory_ == ProgramMemory::kRom;
  if (rom && writing_ && first_ - write_start_ < kEepromWriteTime) {
    Item lost = Take(ItemKind::kOverrun);
    lost.memory = memory_;
    lost.address = address_;
    lost.gap = lost.first - write_start_;
    out.push_back(std::move(lost));
    return;
  }
  Item item;
  if (b[0] == kSync) {
    const int time = Word(b[1], b[2]);
    item = Take(time == 0 ? ItemKind::kEnd : ItemKind::kDelay);
    item.time = time;
  } else {
    item = Take(ItemKind::kStep);
    item.channel = b[0];
    item.position = (b[1] << 2) | (b[2] >> 6);
    item.speed = b[2] & 63;
  }
  item.memory = memory_;
  item.address = address_;
  if (item.kind == ItemKind::kEnd) {
    state_ = State::kIdle;
    writing_ = false;
  } else if (rom) {
    writing_ = true;
    write_start_ = item.last;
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
      Report(BadReason::kInterrupted, out);
      return;
    case State::kIdle:
      return;
  }
}

}  // namespace pelkor::sim
