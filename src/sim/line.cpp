/*
 * Bytes go through the decoder one at a time, and the items that come out become calls on the
 * controllers and events for the listener. Steps and delays of a recording are the exception: they
 * are gathered in program_ and reported together at the end marker. Receive(), Advance() and
 * PressButton() first bring the controllers up to the clock's time, so what a program did before a
 * frame or a press is reported ahead of it. baud_ decides for each byte whether it reaches the
 * decoder, and program_, recorded_ and lost_ carry a recording from one read to the next.
 */
#include "line.h"

#include <algorithm>
#include <utility>

#include "link/protocol.h"

namespace pelkor::sim {

Line::Line(const std::vector<int>& addresses, exec::Clock& clock, Listener listener)
    : clock_(clock), listener_(std::move(listener)), origin_(clock.Now()) {
  controllers_.reserve(addresses.size());
  for (std::size_t unit = 0; unit < addresses.size(); ++unit) {
    controllers_.emplace_back(static_cast<int>(unit), addresses[unit], origin_);
  }
}

void Line::Emit(const Event& event) {
  // The listener may be empty; events are then dropped.
  if (listener_) listener_(event);
}

// Empties the list once it is reported, so that callers can fill the same vector again without
// reporting an event twice.
void Line::Emit(std::vector<Event>& events) {
  for (const Event& e : events) Emit(e);
  events.clear();
}

std::optional<TimePoint> Line::NextDue() const {
  std::optional<TimePoint> next;
  for (const Controller& c : controllers_) {
    const auto due = c.NextDue();
    if (due && (!next || *due < *next)) next = due;
  }
  return next;
}

bool Line::Moving() const {
  return std::any_of(controllers_.begin(), controllers_.end(),
                     [](const Controller& c) { return c.Moving(); });
}

// Moves the controller with the earliest due moment to just that moment, reports, and looks again.
// With one controller due at 10 and 30 ms, another at 20 ms and t = 25 ms, the order is first,
// second, then both on to 25 ms. The loop ends only because Advance() to a due moment moves that
// controller's NextDue() on.
void Line::AdvanceTo(TimePoint t) {
  std::vector<Event> events;
  // Record by record in time order, so that events of different controllers keep their order.
  for (;;) {
    Controller* first = nullptr;
    for (Controller& c : controllers_) {
      const auto due = c.NextDue();
      // Strictly earlier, so when two are due at the same moment the lower unit goes first.
      if (due && *due <= t && (!first || *due < *first->NextDue())) first = &c;
    }
    if (!first) break;
    first->Advance(*first->NextDue(), events);
    Emit(events);
  }
  // Nothing more is due by t, but the servos still have to travel from the last due moment to t.
  for (Controller& c : controllers_) c.Advance(t, events);
  Emit(events);
}

void Line::Advance() {
  AdvanceTo(clock_.Now());
}

void Line::PressButton(std::size_t unit) {
  if (unit >= controllers_.size()) return;
  // The press must meet the program state of this moment, not that of the last call.
  AdvanceTo(clock_.Now());
  std::vector<Event> events;
  controllers_[unit].PressButton(events);
  Emit(events);
}

void Line::Receive(const std::uint8_t* data, std::size_t size, HostRate host,
                   std::optional<TimePoint> since) {
  const TimePoint now = clock_.Now();
  // `since` may not lie after the read itself; without it, the bytes count as having arrived now.
  const TimePoint earliest = since ? std::min(*since, now) : now;
  AdvanceTo(now);
  std::vector<Item> items;
  std::vector<std::uint8_t> garbled;
  for (std::size_t i = 0; i < size; ++i) {
    // Asked again for each byte, because a rate frame earlier in the same read can change baud_.
    // With the host at {9600, 19200} and the controllers at 9600, a frame that sets 19200 is heard
    // through `before` and the bytes behind it through `after`.
    if (baud_ != host.before && baud_ != host.after) {
      // Only the first byte of a garbled stretch breaks off the decoder's frame, and what that
      // yields is reported ahead of the mismatch.
      if (garbled.empty()) {
        decoder_.Interrupt(items);
        Handle(items, now);
      }
      garbled.push_back(data[i]);
      continue;
    }
    if (!garbled.empty()) Garbled(garbled, host, now);
    decoder_.Feed(data[i], now, items, earliest);
    // Handled before the next byte is looked at: a rate frame must change baud_ in time, and
    // HandleItem() asks the decoder whether it is recording at this point of the stream.
    Handle(items, now);
  }
  if (!garbled.empty()) Garbled(garbled, host, now);
  decoder_.FlushIdle(items);
  Handle(items, now);
}

void Line::Garbled(std::vector<std::uint8_t>& bytes, HostRate host, TimePoint t) {
  Event e;
  e.kind = EventKind::kRateMismatch;
  e.t = t - origin_;
  e.host_baud = host.after;
  e.baud = baud_;
  e.bytes = std::move(bytes);
  // A vector that was moved from has no promised content, and Receive() takes a non-empty one as
  // garbled bytes still to be reported.
  bytes.clear();
  Emit(e);
}

void Line::Handle(std::vector<Item>& items, TimePoint t) {
  for (Item& item : items) HandleItem(item, t);
  items.clear();
}

// Calls `fn` on each controller at `address` and returns how many there were, 0 if none. They
// count as in use from then on, whatever `fn` does, which is what makes the terminal view show
// them.
template <typename Fn>
int Line::AtAddress(int address, Fn fn) {
  int taken = 0;
  for (Controller& c : controllers_) {
    if (c.Address() != address) continue;
    c.MarkInUse();
    fn(c);
    ++taken;
  }
  return taken;
}

// Fills in what the frame events share. Fields that belong to one kind keep their defaults until
// the caller sets them.
Event Line::Make(EventKind kind, const Item& item, TimePoint t) const {
  Event e;
  e.kind = kind;
  e.t = t - origin_;
  e.memory = item.memory;
  e.address = item.address;
  e.bytes = item.bytes;
  return e;
}

void Line::HandleItem(Item& item, TimePoint t) {
  const int all = static_cast<int>(controllers_.size());
  switch (item.kind) {
    case ItemKind::kMove: {
      Event e = Make(EventKind::kMove, item, t);
      e.channel = item.channel;
      e.position = item.position;
      e.speed = item.speed;
      e.taken = AtAddress(item.address,
                          [&](Controller& c) { c.Move(item.channel, item.position, item.speed); });
      Emit(e);
      return;
    }
    case ItemKind::kSetAddress: {
      // From here on the controllers share one address, so a later frame for it is taken by all of
      // them. This does not mark them as in use.
      for (Controller& c : controllers_) c.SetAddress(item.address);
      Event e = Make(EventKind::kSetAddress, item, t);
      e.taken = all;
      Emit(e);
      return;
    }
    case ItemKind::kSetButton: {
      Event e = Make(EventKind::kSetButton, item, t);
      e.source = item.source;
      e.count = item.count;
      // Any other source changes no controller and is reported with taken = 0.
      if (item.source == 0 || item.source == 1) {
        const ProgramMemory memory = item.source == 0 ? ProgramMemory::kRam : ProgramMemory::kRom;
        for (Controller& c : controllers_) c.SetButton(memory, item.count);
        e.taken = all;
      }
      Emit(e);
      return;
    }
    case ItemKind::kSetBaud: {
      Event e = Make(EventKind::kSetBaud, item, t);
      e.code = item.code;
      const int rate = link::BaudRateForCode(item.code);
      // A code without a rate leaves baud_ alone, and the event keeps baud = 0 and taken = 0.
      if (rate > 0) {
        baud_ = rate;
        e.baud = rate;
        e.taken = all;
      }
      Emit(e);
      return;
    }
    case ItemKind::kBegin: {
      // Starts afresh, dropping whatever an unfinished recording had gathered.
      program_ = item.bytes;
      recorded_ = lost_ = 0;
      Event e = Make(EventKind::kBegin, item, t);
      e.taken = AtAddress(item.address, [&](Controller& c) { c.BeginRecording(item.memory); });
      Emit(e);
      return;
    }
    case ItemKind::kStep:
    case ItemKind::kDelay:
      program_.insert(program_.end(), item.bytes.begin(), item.bytes.end());
      ++recorded_;
      return;
    case ItemKind::kEnd: {
      // Controllers store the records alone, so this copy is made before the end marker is
      // appended and skips the begin frame, counted as three bytes.
      std::vector<std::uint8_t> records(program_.begin() + 3, program_.end());
      program_.insert(program_.end(), item.bytes.begin(), item.bytes.end());
      Event e = Make(EventKind::kProgram, item, t);
      e.bytes = std::move(program_);
      // The two counts are not reset here; they stay readable until the next begin frame.
      e.records = recorded_;
      e.lost = lost_;
      e.taken = AtAddress(item.address, [&](Controller& c) { c.Store(item.memory, records); });
      program_.clear();
      Emit(e);
      return;
    }
    case ItemKind::kPause:
    case ItemKind::kStop: {
      const bool pause = item.kind == ItemKind::kPause;
      Event e = Make(pause ? EventKind::kPause : EventKind::kStop, item, t);
      e.taken = AtAddress(item.address, [&](Controller& c) {
        if (pause) {
          c.TogglePause();
        } else {
          c.Stop();
        }
      });
      Emit(e);
      return;
    }
    case ItemKind::kStart: {
      Event e = Make(EventKind::kStart, item, t);
      e.k = item.k;
      e.count = item.count;
      std::vector<Event> steps;
      e.taken = AtAddress(item.address, [&](Controller& c) {
        if (c.Start(item.memory, item.count, steps)) ++e.started;
      });
      // The frame goes out before the first steps it caused, which is why those are collected
      // apart.
      Emit(e);
      Emit(steps);
      return;
    }
    case ItemKind::kErase: {
      Event e = Make(EventKind::kErase, item, t);
      e.k = item.k;
      e.taken = AtAddress(item.address, [&](Controller& c) { c.Erase(item.memory); });
      Emit(e);
      return;
    }
    case ItemKind::kBadFrame: {
      // A record broken off inside a recording is one the program will not hold.
      if (decoder_.Recording() && item.reason == BadReason::kInterrupted) ++lost_;
      Event e = Make(EventKind::kBadFrame, item, t);
      e.reason = item.reason;
      Emit(e);
      return;
    }
    case ItemKind::kOverrun: {
      ++lost_;
      Event e = Make(EventKind::kEepromOverrun, item, t);
      e.gap = item.gap;
      Emit(e);
      return;
    }
  }
}

}  // namespace pelkor::sim
