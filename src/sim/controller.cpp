/*
 * Keeps one controller's servos and program run in step with time. Advance moves time on: it stops
 * at each record time that has come due, moves the servos there and lets Play go on from it.
 * moved_ is then the present for the methods that handle frames, so a caller advances first and
 * calls Move, Start or TogglePause after. run_ holds the whole state of a run, and putting a fresh
 * Run there ends it.
 */
#include "controller.h"

#include <algorithm>
#include <chrono>

namespace pelkor::sim {

Event Controller::Make(EventKind kind, TimePoint t) const {
  Event e;
  e.kind = kind;
  e.t = t - origin_;
  e.unit = unit_;
  e.address = address_;
  return e;
}

void Controller::MoveServos(TimePoint t) {
  if (t <= moved_) return;
  const double seconds = std::chrono::duration<double>(t - moved_).count();
  moved_ = t;
  for (Channel& c : channels_) {
    if (c.current != c.target)
      c.current = motion_.PositionAfter(c.current, c.target, c.speed, seconds);
  }
}

bool Controller::Moving() const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [](const Channel& c) { return c.current != c.target; });
}

void Controller::Advance(TimePoint t, std::vector<Event>& out) {
  while (run_.state == RunState::kRunning && run_.due && *run_.due <= t) {
    const TimePoint due = *run_.due;
    // Servos first, so a step retargets its channel from where it stood at that moment, even when
    // `t` is much later.
    MoveServos(due);
    Play(due, out);
  }
  MoveServos(t);
}

std::optional<TimePoint> Controller::NextDue() const {
  if (run_.state != RunState::kRunning) return std::nullopt;
  return run_.due;
}

void Controller::Move(int channel, int position, int speed) {
  if (channel < 1 || channel > kChannelCount) return;
  Channel& c = channels_[static_cast<std::size_t>(channel - 1)];
  c.target = position;
  c.speed = speed;
  c.current = motion_.PositionAfter(c.current, position, speed, 0);
}

void Controller::Play(TimePoint now, std::vector<Event>& out) {
  const std::vector<std::uint8_t>& records = Memory(run_.memory).records;
  for (;;) {
    // True also when one or two bytes are left over: with 7 bytes, record 2 would need 9, so the
    // pass ends.
    if ((run_.next + 1) * 3 > records.size()) {
      ++run_.pass;
      const bool endless = run_.count == kEndlessCount;
      const bool done = !endless && run_.pass >= run_.count;
      if (done || (!run_.waited && !endless)) {
        Event e = Make(EventKind::kFinished, now);
        e.memory = run_.memory;
        e.count = run_.count;
        out.push_back(std::move(e));
        run_ = Run{};
        return;
      }
      if (!run_.waited) {  // endless and timeless: playing it again would change nothing
        // With no due time Advance and NextDue have nothing to wait for, yet the state stays
        // kRunning.
        run_.due.reset();
        return;
      }
      run_.next = 0;
      run_.waited = false;
      continue;
    }
    const std::uint8_t* r = &records[run_.next * 3];
    ++run_.next;
    if (r[0] == kSync) {
      run_.waited = true;
      // Counted from the due time Play was given, not from the end of Advance, so late calls add
      // no drift. ff 01 2c is 300 units, 30 s.
      run_.due = now + std::chrono::milliseconds(100) * ((r[1] << 8) | r[2]);
      return;
    }
    // Ten bits of position, then six of speed: 80 14 gives 512 and 20.
    const int position = (r[1] << 2) | (r[2] >> 6);
    const int speed = r[2] & 63;
    Move(r[0], position, speed);
    Event e = Make(EventKind::kStep, now);
    e.memory = run_.memory;
    e.channel = r[0];
    e.position = position;
    e.speed = speed;
    out.push_back(std::move(e));
  }
}

void Controller::SetButton(ProgramMemory memory, int count) {
  button_memory_ = memory;
  button_count_ = count;
}

void Controller::BeginRecording(ProgramMemory memory) {
  Erase(memory);
}

void Controller::Store(ProgramMemory memory, std::vector<std::uint8_t> records) {
  StoredProgram& p = MemoryRef(memory);
  p.present = true;
  p.records = std::move(records);
}

bool Controller::Start(ProgramMemory memory, int count, std::vector<Event>& out) {
  // Even a start that is then refused ends the run under way.
  run_ = Run{};
  if (!Memory(memory).present || count == 0) return false;
  run_.state = RunState::kRunning;
  run_.memory = memory;
  run_.count = count;
  run_.due = moved_;
  Play(moved_, out);
  return true;
}

void Controller::TogglePause() {
  if (run_.state == RunState::kRunning) {
    // Due at 10 s and paused at 7 s leaves 3 s; resumed at 20 s, it is due at 23 s.
    if (run_.due) run_.left = *run_.due - moved_;
    run_.state = RunState::kPaused;
  } else if (run_.state == RunState::kPaused) {
    if (run_.due) run_.due = moved_ + run_.left;
    run_.state = RunState::kRunning;
  }
}

void Controller::Stop() {
  run_ = Run{};
}

void Controller::Erase(ProgramMemory memory) {
  MemoryRef(memory) = StoredProgram{};
  if (run_.state != RunState::kIdle && run_.memory == memory) Stop();
}

bool Controller::PressButton(std::vector<Event>& out) {
  in_use_ = true;
  // An index, as Start may append events and so invalidate an iterator.
  const std::size_t before = out.size();
  const bool started = Start(button_memory_, button_count_, out);
  // The press comes first, then what the run did at once.
  Event e = Make(EventKind::kButton, moved_);
  e.memory = button_memory_;
  e.count = button_count_;
  e.started = started ? 1 : 0;
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(before), std::move(e));
  return started;
}

// Unit, origin and moved_ are left out, so the answer means something only for controllers
// advanced to the same time.
bool Controller::SameStateAs(const Controller& o) const {
  return address_ == o.address_ && channels_ == o.channels_ && ram_ == o.ram_ && rom_ == o.rom_ &&
         button_memory_ == o.button_memory_ && button_count_ == o.button_count_ && run_ == o.run_ &&
         in_use_ == o.in_use_;
}

}  // namespace pelkor::sim
