#pragma once
// A take: the strips performed live, kept as poses on the 0.1 s grid of scene delays, and the
// rules that turn it into scenes of the list.
//
// Time: a take runs on a Clock (exec/clock.h). Without a soundtrack that is the window's steady
// clock; with one it is the music's position, so a take lands at the music's times. A change at
// time t since the take began falls in slot round(t / 0.1 s): each pose is shown at most 0.05 s
// away from when it was performed, and the last change within one slot wins.
//
// Guarantees of the scenes made:
//  - one scene for each slot in which the pose changed, and one at slot 0 for the pose the take
//    began with; a pose held for longer than one delay can carry (link::kMaxDelay) is split into
//    scenes of the same pose;
//  - the delays come from the slots' absolute numbers, never from summed intervals: the take's
//    scenes last exactly round(length / 0.1 s) units, within 0.05 s of the take's length however
//    long it is;
//  - names "Nagranie N/k" ("Take N, part k" in English): N the take's number, k the scene's
//    number within the take from 1, in the language in force when the take ends;
//  - never more scenes than the list has room for (scenes::kSceneCapacity): a take that would
//    pass the limit ends at the limit, and no scene already in the list is lost.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "exec/clock.h"
#include "exec/playback_schedule.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// The time one delay unit stands for, and the grid a take is kept on.
constexpr Clock::Duration kTakeSlot = kDelayUnit;

// What the strips hold, as a scene stores them: per channel (index 0..17) the position (0: off)
// and the speed (0 where off).
struct Pose {
  std::array<std::int32_t, scenes::kChannelCount> Position{};
  std::array<std::int32_t, scenes::kChannelCount> Speed{};
  bool operator==(const Pose& o) const { return Position == o.Position && Speed == o.Speed; }
  bool operator!=(const Pose& o) const { return !(*this == o); }
};

// From `slot` (0.1 s units since the take began) on, the strips held `pose`.
struct TakeEntry {
  int slot = 0;
  Pose pose;
};

// The slot `elapsed` falls in: the nearest whole 0.1 s (half-way rounds up); never negative.
int SlotOf(Clock::Duration elapsed);

class Take {
 public:
  // A take that began at `begin` on its clock with the strips at `start`, allowed to make at most
  // `budget` new scenes. `free_slots`: slots (sorted) at which a change makes no new scene, since
  // a scene already starts there (a take over chosen channels within existing scenes); empty for
  // a take inserted whole, where every change makes one.
  Take(Clock::TimePoint begin, const Pose& start, int budget, std::vector<int> free_slots = {});

  // The strips hold `pose` at `at` (never before the last time recorded; an earlier time counts
  // as that one). False when the change would make more scenes than the budget: nothing is
  // recorded and the take has ended at `at`. A pose equal to the one in force records nothing.
  // After the take ended, records nothing and returns false.
  bool Record(Clock::TimePoint at, const Pose& pose);
  // Ends the take at `at` (no earlier than its last change). Once only; later calls do nothing.
  void End(Clock::TimePoint at);

  bool Ended() const { return ended_; }
  // The take's length in slots (after End): round(length / 0.1 s).
  int EndSlot() const { return end_slot_; }
  // The poses in slot order; the first is at slot 0.
  const std::vector<TakeEntry>& Entries() const { return entries_; }
  // New scenes the entries make so far (without the splits of a pose held past kMaxDelay).
  int ScenesMade() const { return made_; }
  // The pose in force at `slot` (slot 0's before the first entry).
  const Pose& PoseAt(int slot) const;
  // The strips as the take began, before any change (a change within slot 0 replaces the first
  // entry's pose, not this).
  const Pose& StartPose() const { return start_; }

 private:
  bool Costs(int slot) const;

  Clock::TimePoint begin_;
  Pose start_;
  int budget_;
  std::vector<int> free_slots_;
  std::vector<TakeEntry> entries_;
  int made_ = 0;
  int last_slot_ = 0;
  int end_slot_ = 0;
  bool ended_ = false;
};

// "Nagranie N/k" in the chosen language, as scene-name bytes (scenes::GivenSceneName).
std::string TakeSceneName(int take_number, int scene_number);
// The highest take number: a name whose N is larger is no take's name.
constexpr int kMaxTakeNumber = 999999999;
// The number of the next take, from the take names of the list's scenes in use, in Polish or in
// the chosen language ("Nagranie N/k", "Take N, part k"; N 1..kMaxTakeNumber, at most nine decimal digits):
// one more than the highest N, 1 when there is none. When the highest N is kMaxTakeNumber, the
// smallest N no such name holds (the list holds at most 2000 names, so one is always free).
// Always 1..kMaxTakeNumber.
int NextTakeNumber(const scenes::SceneTable& table);

// The slots, relative to a take beginning at `start_s` of the show, at which scenes of `table`
// start (sorted, from the take's start on): a take over chosen channels makes no new scene there.
std::vector<int> SceneStartSlots(const scenes::SceneTable& table, double start_s);

// A stretch of the list replaced: `replaced` scenes from `first` on give way to `scenes`.
struct Splice {
  int first = 0;
  int replaced = 0;
  std::vector<scenes::Scene> scenes;
  // The take did not fit: it was cut at the limit (`end_slot` is where it now ends).
  bool cut = false;
  int end_slot = 0;
};

// The take inserted whole after scene `after` (-1: at the start) of a list holding `count`
// scenes: every channel of every scene is the take's; address `address`.
Splice InsertTake(const Take& take, int after, int count, std::uint8_t address, int take_number);

// The take over the chosen channels (`chosen[i]`: channel i+1) of the controller at `address`,
// the take beginning at `start_s` of the show (the scenes follow each other by their delays from
// 0; with a soundtrack, where its music was started). What the take replaces runs from its first
// move of a chosen channel (a change of their positions or speeds from the start pose) to its
// end; a take that never moves them replaces nothing (no scenes, nothing replaced).
// In each scene at `address` within that time, the chosen channels take the take's positions and
// speeds and every other field stays; such a scene is split where the take changes them, where
// the first move falls (the piece before it keeping the old values) and where the take ends (the
// rest keeping the old values); the first piece keeps the scene's name, the others are named as
// the take's scenes. Scenes at other addresses stay whole and as they were: a change made while
// one of them is on shows from the next scene at `address`. A take that runs past the show's end
// adds scenes at `address` after the last, with the other channels of the last scene at
// `address` (every channel off when there is none). Scenes are never reordered, and no scene
// outside the span changes.
Splice OverdubTake(const Take& take, const scenes::SceneTable& table, double start_s,
                   std::uint8_t address, const std::array<bool, scenes::kChannelCount>& chosen,
                   int take_number);

}  // namespace pelkor::exec
