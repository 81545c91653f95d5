#include "live_line.h"

#include <algorithm>

#include "protocol.h"

namespace pelkor::link {
namespace {

constexpr int kBitsPerByte = 10;  // 8N1: start bit, eight data bits, stop bit
// However far behind the line is, the owner's loop is asked back within this time, so a line that
// speeds up (or a driver count that drops) is noticed.
constexpr int kMaxWakeMs = 50;

}  // namespace

LiveLine::LiveLine(Port& line, Wake wake, Now now)
    : line_(line), wake_(std::move(wake)), now_(std::move(now)) {}

bool LiveLine::OpenCOM(const std::string& name, int baud) {
  Flush();
  const bool opened = line_.OpenCOM(name, baud);
  // The port drained the old line on closing: the new one starts empty.
  byte_time_ = opened && baud > 0
                   ? std::chrono::duration_cast<Clock::duration>(
                         std::chrono::nanoseconds(1'000'000'000LL * kBitsPerByte / baud))
                   : Clock::duration{};
  line_free_at_ = now_();
  return opened;
}

void LiveLine::CloseCOM() {
  Flush();
  line_.CloseCOM();
  byte_time_ = {};
  line_free_at_ = {};
}

void LiveLine::SendByte(int value) {
  Flush();
  const bool counted = line_.IsOpen();
  line_.SendByte(value);
  if (counted) Account(1);
}

void LiveLine::SendFrame(const std::uint8_t* data, std::size_t size) {
  Flush();
  const bool counted = line_.IsOpen();
  line_.SendFrame(data, size);
  if (counted) Account(size);
}

bool LiveLine::Drain() {
  Flush();
  const bool drained = line_.Drain();
  // Whatever the rate says, the line has just been seen empty.
  line_free_at_ = now_();
  return drained;
}

void LiveLine::SendLiveMove(int address, int channel, int position, int speed, bool inverted) {
  ByteRecorder frame;
  if (!MoveAddressCommend(frame, address, channel, position, speed, inverted)) return;
  const auto same = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
    return h.address == address && h.channel == channel;
  });
  if (same != held_.end()) {
    // The newer position replaces the stale one where it stands: channels keep their order.
    same->bytes = std::move(frame.bytes);
  } else {
    held_.push_back(Held{address, channel, std::move(frame.bytes)});
  }
  HandOver();
}

void LiveLine::Pump() {
  wake_asked_ = false;
  HandOver();
}

void LiveLine::HandOver() {
  std::size_t sent = 0;
  while (sent < held_.size() && HasRoomFor(held_[sent].bytes.size())) {
    Write(held_[sent].bytes);
    ++sent;
  }
  held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(sent));
  if (!held_.empty()) AskForWake();
}

void LiveLine::Flush() {
  for (const Held& h : held_) Write(h.bytes);
  held_.clear();
}

int LiveLine::Backlog() const {
  int modelled = 0;
  if (byte_time_.count() > 0) {
    const Clock::duration left = line_free_at_ - now_();
    if (left.count() > 0) {
      modelled = static_cast<int>((left + byte_time_ - Clock::duration(1)) / byte_time_);
    }
  }
  return std::max(line_.OutputQueued(), modelled);
}

bool LiveLine::HasRoomFor(std::size_t bytes) const {
  // With no port open the frame goes nowhere, at once, as every other frame does.
  if (!line_.IsOpen()) return true;
  return static_cast<std::size_t>(Backlog()) + bytes <= static_cast<std::size_t>(kMaxQueuedBytes);
}

void LiveLine::Write(const std::vector<std::uint8_t>& bytes) {
  const bool counted = line_.IsOpen();
  line_.SendFrame(bytes.data(), bytes.size());
  if (counted) Account(bytes.size());
}

void LiveLine::Account(std::size_t bytes) {
  if (byte_time_.count() == 0) return;
  const Clock::time_point now = now_();
  line_free_at_ = std::max(line_free_at_, now) + byte_time_ * static_cast<long>(bytes);
}

void LiveLine::AskForWake() {
  if (wake_asked_ || !wake_) return;
  wake_asked_ = true;
  int ms = kDefaultWakeMs;
  if (byte_time_.count() > 0 && !held_.empty()) {
    // Until enough has left for the first held frame to fit.
    const long excess = static_cast<long>(Backlog()) +
                        static_cast<long>(held_.front().bytes.size()) - kMaxQueuedBytes;
    const auto wait = byte_time_ * std::max(excess, 1L);
    ms = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(wait).count());
  }
  wake_(std::clamp(ms, 1, kMaxWakeMs));
}

}  // namespace pelkor::link
