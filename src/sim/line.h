#pragma once
// The serial line with its virtual controllers: what arrives is decoded once (decoder.h) and each
// frame reaches the controllers it is for, as on a real shared line.
//
//  - A frame with an address reaches the controllers at that address and no other; a frame for
//    an address where there is none is reported with taken = 0.
//  - Set address, push-button and rate frames carry no address: every controller takes them, so
//    a set-address frame gives every controller on the line the same new address.
//  - Every controller follows every rate frame, so they all run at one rate, Baud() (9600 at
//    power-on). A rate frame changes it for the bytes after the frame.
//  - The host's end of the line has its own rate. Bytes the host sent at another rate are garbled
//    for the controllers: they are reported (kRateMismatch), never decoded, and break off the
//    frame or record they fell into. A rate code outside 0..6 is ignored.
//  - A program recorded between a begin frame and its end marker is stored by the controllers at
//    the begin frame's address into the named memory, and reported once (kProgram) with what was
//    stored: the begin frame, the records kept, the end marker, and how many records were lost.
//
// Time comes from the clock: a read is stamped when Receive() is called, and programs and servos
// move on to the clock's time in Receive(), Advance() and PressButton(). Events go to the
// listener as they happen, in time order. A reader that cannot tell when its bytes arrived says
// since when they can have (the look at the line before the read): EEPROM overruns are then
// judged so that its own delays cannot make one (decoder.h).

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "controller.h"
#include "decoder.h"
#include "events.h"
#include "exec/clock.h"

namespace pelkor::sim {

// The host's rate around a read, from the line settings: `before` as seen before the bytes read
// can have been sent, `after` as seen right after they were read. A pseudo-terminal carries no
// rate with its bytes, so bytes read while the host changed its rate may have been sent at
// either: they are heard when either is the controllers' rate. That is how a rate frame sent just
// before the host switches its own end (as the window does) is read at the old rate, as it was
// sent. The price: bytes sent at a wrong rate right after the host switched to it from the right
// one may be heard.
struct HostRate {
  int before = 9600;
  int after = 9600;
};

class Line {
 public:
  using Listener = std::function<void(const Event&)>;

  // One controller per entry of `addresses` (unit k at addresses[k]), all at 9600 bit/s, set up
  // at the clock's time now. The clock must outlive the line.
  Line(const std::vector<int>& addresses, exec::Clock& clock, Listener listener = {});

  // Bytes that have just been read from the line, which arrived after `since` (the start of the
  // look at the line before this read, which found the line empty); without it, just now.
  void Receive(const std::uint8_t* data, std::size_t size, HostRate host,
               std::optional<TimePoint> since = std::nullopt);
  void Receive(const std::vector<std::uint8_t>& bytes, HostRate host = {}) {
    Receive(bytes.data(), bytes.size(), host);
  }
  // Runs programs and servos up to the clock's time.
  void Advance();
  // The next moment a program has something to do, if any runs.
  std::optional<TimePoint> NextDue() const;
  // A servo is on its way somewhere.
  bool Moving() const;
  // Presses the push-button of controller `unit` (an index into Controllers()).
  void PressButton(std::size_t unit);

  const std::vector<Controller>& Controllers() const { return controllers_; }
  int Baud() const { return baud_; }
  TimePoint Origin() const { return origin_; }
  // The recording under way, if any: its memory and address, and the records kept and lost so far.
  bool Recording() const { return decoder_.Recording(); }
  ProgramMemory RecordingMemory() const { return decoder_.RecordingMemory(); }
  int RecordingAddress() const { return decoder_.RecordingAddress(); }
  int RecordedSoFar() const { return recorded_; }
  int LostSoFar() const { return lost_; }

 private:
  void AdvanceTo(TimePoint t);
  void Handle(std::vector<Item>& items, TimePoint t);
  void HandleItem(Item& item, TimePoint t);
  void Garbled(std::vector<std::uint8_t>& bytes, HostRate host, TimePoint t);
  template <typename Fn>
  int AtAddress(int address, Fn fn);
  Event Make(EventKind kind, const Item& item, TimePoint t) const;
  void Emit(const Event& event);
  void Emit(std::vector<Event>& events);

  exec::Clock& clock_;
  Listener listener_;
  TimePoint origin_;
  std::vector<Controller> controllers_;
  Decoder decoder_;
  int baud_ = 9600;
  // The recording under way: the bytes kept from its begin frame on, and its counts.
  std::vector<std::uint8_t> program_;
  int recorded_ = 0;
  int lost_ = 0;
};

}  // namespace pelkor::sim
