#pragma once
// One virtual controller: 18 servo channels, a program in RAM and one in EEPROM ("ROM"), the
// push-button settings and the device address. The line (line.h) decides which frames reach it.
//
// Servo model. A channel has a target (what it was last sent) and a current position that moves
// towards it as exec::MotionModel says, at its default rate: `speed` units every 10 ms (speed 20,
// the window's fastest, crosses the whole range in half a second; speed 1 in ten seconds).
//
// Programs. A stored program is its step and delay records as received. A run plays them in
// order: a step sets its channel's target and speed (a channel outside 1..18 is skipped), a delay
// waits its time (0.1 s units); the whole program is played `count` times, 65535 meaning without
// end, and 0 not at all. A pass holding no delay takes no time, so the passes after it change
// nothing: a finite run ends at once, an endless one stays running without playing it again.
// Pause toggles: the wait under way is frozen and resumes where it was. Stop ends the run; the
// channels keep their targets. Erasing, or recording anew, the memory a run plays from ends it.
//
// The push-button starts the configured memory with the configured count, as a start frame
// would. Before any push-button frame it plays RAM once.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "events.h"
#include "exec/motion_model.h"
#include "link/commands.h"

namespace pelkor::sim {

using link::kEndlessCount;

struct Channel {
  int target = 0;      // as on the wire
  int speed = 0;       // as on the wire
  double current = 0;  // where the servo is now
  bool operator==(const Channel& o) const {
    return target == o.target && speed == o.speed && current == o.current;
  }
};

struct StoredProgram {
  bool present = false;               // false: erased, or being recorded
  std::vector<std::uint8_t> records;  // step and delay records, 3 bytes each
  bool operator==(const StoredProgram& o) const {
    return present == o.present && records == o.records;
  }
};

enum class RunState : std::uint8_t { kIdle, kRunning, kPaused };

struct Run {
  RunState state = RunState::kIdle;
  ProgramMemory memory = ProgramMemory::kRam;
  int count = 0;                 // as started
  int pass = 0;                  // passes completed
  std::size_t next = 0;          // the next record to play
  std::optional<TimePoint> due;  // running: when the next record plays (none: parked for good)
  Duration left{};               // paused: what was left of the wait
  bool waited = false;           // this pass held a delay
  bool operator==(const Run& o) const {
    return state == o.state && memory == o.memory && count == o.count && pass == o.pass &&
           next == o.next && due == o.due && left == o.left && waited == o.waited;
  }
};

class Controller {
 public:
  // `origin`: when the line was set up; the controller starts there, and its events count from it.
  Controller(int unit, int address, TimePoint origin)
      : unit_(unit), address_(address), origin_(origin), moved_(origin) {}

  int Unit() const { return unit_; }
  int Address() const { return address_; }
  void SetAddress(int address) { address_ = address; }

  const std::array<Channel, kChannelCount>& Channels() const { return channels_; }
  const StoredProgram& Memory(ProgramMemory memory) const {
    return memory == ProgramMemory::kRam ? ram_ : rom_;
  }
  const Run& CurrentRun() const { return run_; }
  ProgramMemory ButtonMemory() const { return button_memory_; }
  int ButtonCount() const { return button_count_; }
  // Took a frame addressed to it, or its push-button was pressed: the view shows it.
  bool InUse() const { return in_use_; }
  void MarkInUse() { in_use_ = true; }

  // Everything up to `t`: servo motion, and the records of a run that fall due (their events go
  // to `out`). Times never go back.
  void Advance(TimePoint t, std::vector<Event>& out);
  // When a run's next record falls due, if it is running.
  std::optional<TimePoint> NextDue() const;
  // A servo is still on its way to its target.
  bool Moving() const;

  // Frames, at the time the controller has been advanced to.
  void Move(int channel, int position, int speed);
  void SetButton(ProgramMemory memory, int count);
  void BeginRecording(ProgramMemory memory);
  void Store(ProgramMemory memory, std::vector<std::uint8_t> records);
  // True when a run began.
  bool Start(ProgramMemory memory, int count, std::vector<Event>& out);
  void TogglePause();
  void Stop();
  void Erase(ProgramMemory memory);
  // The push-button: starts the configured memory. True when a run began.
  bool PressButton(std::vector<Event>& out);

  // Same state, whatever the unit: the view shows such controllers as one.
  bool SameStateAs(const Controller& o) const;

 private:
  StoredProgram& MemoryRef(ProgramMemory memory) {
    return memory == ProgramMemory::kRam ? ram_ : rom_;
  }
  void MoveServos(TimePoint t);
  void Play(TimePoint t, std::vector<Event>& out);
  Event Make(EventKind kind, TimePoint t) const;

  int unit_;
  int address_;
  TimePoint origin_;
  std::array<Channel, kChannelCount> channels_{};
  TimePoint moved_;  // the servos are where they are at this time
  StoredProgram ram_;
  StoredProgram rom_;
  ProgramMemory button_memory_ = ProgramMemory::kRam;
  int button_count_ = 1;
  Run run_;
  bool in_use_ = false;
  exec::MotionModel motion_;
};

}  // namespace pelkor::sim
