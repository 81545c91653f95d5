#include "exec/take.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "exec/scene_timing.h"
#include "link/commands.h"
#include "scenes/scene_names.h"
#include "text/translate.h"

namespace pelkor::exec {
namespace {

// A take's scene names: {0} the take's number, {1} the scene's within the take. A name is data of
// the project file: made in the language in force, kept in it (scenes/scene_names.h).
// TRANSLATORS: a scene's name, saved in the project file in Windows-1250 (Central European)
// letters; {0} must come before {1}, with some text between them.
constexpr const char* kTakeName = text::TrNoop("Nagranie {0}/{1}");

// The take number N of `name` when it has the form of `pattern` ("Nagranie N/k"); 0 otherwise.
// N has at most nine digits (kMaxTakeNumber), so it and the number after it fit an int.
int TakeNumberIn(const std::string& name, const std::string& pattern) {
  const std::size_t first = pattern.find("{0}");
  const std::size_t second = pattern.find("{1}");
  if (first == std::string::npos || second == std::string::npos || second <= first + 3) return 0;
  const std::string prefix = pattern.substr(0, first);
  const std::string between = pattern.substr(first + 3, second - first - 3);
  if (name.compare(0, prefix.size(), prefix) != 0) return 0;
  long long n = 0;
  std::size_t i = prefix.size();
  for (; i < name.size() && name[i] >= '0' && name[i] <= '9' && n < 100000000; ++i) {
    n = n * 10 + (name[i] - '0');
  }
  if (i == prefix.size() || name.compare(i, between.size(), between) != 0) return 0;
  return static_cast<int>(n);
}

// The entry in force is the one before the first entry that starts after the slot: with entries at
// 0, 5 and 12, slots 5 to 11 give the second. Entries must be sorted and not empty, and the
// reference lasts only while the vector is unchanged.
const Pose& PoseIn(const std::vector<TakeEntry>& entries, int slot) {
  auto it = std::upper_bound(entries.begin(), entries.end(), slot,
                             [](int s, const TakeEntry& e) { return s < e.slot; });
  return it == entries.begin() ? entries.front().pose : std::prev(it)->pose;
}

// Names the scenes a take makes, one number after the other.
struct Namer {
  int take;
  int next = 1;
  std::string operator()() { return TakeSceneName(take, next++); }
};

// Appends `scene` held for `units`, in pieces no longer than a delay can carry; the first piece
// keeps the scene's name, the others take the namer's.
void AppendHeld(std::vector<scenes::Scene>& out, scenes::Scene scene, int units, Namer& name) {
  // The piece is appended before the test, so zero units still make one scene, with Delay 0. A
  // hold of kMaxDelay + 5 makes two scenes, the second with Delay 5.
  for (;;) {
    scene.Delay = std::min(units, link::kMaxDelay);
    units -= scene.Delay;
    out.push_back(scene);
    if (units <= 0) return;
    scene.Name = name();
  }
}

// A chosen channel that is off in the pose is copied too, so its 0 replaces the scene's value.
void TakeChannels(scenes::Scene& scene, const Pose& pose,
                  const std::array<bool, scenes::kChannelCount>& chosen) {
  for (std::size_t i = 0; i < chosen.size(); ++i) {
    if (!chosen[i]) continue;
    scene.Position[i] = pose.Position[i];
    scene.Speed[i] = pose.Speed[i];
  }
}

// The take's moves of the chosen channels: each entry at which their positions or speeds differ
// from those in force before it, the start pose first. Empty when the take never moves them.
std::vector<TakeEntry> ChosenMoves(const Take& take,
                                   const std::array<bool, scenes::kChannelCount>& chosen) {
  auto differ = [&chosen](const Pose& a, const Pose& b) {
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      if (chosen[i] && (a.Position[i] != b.Position[i] || a.Speed[i] != b.Speed[i])) return true;
    }
    return false;
  };
  std::vector<TakeEntry> moves;
  const Pose* in_force = &take.StartPose();
  for (const TakeEntry& e : take.Entries()) {
    if (!differ(e.pose, *in_force)) continue;
    moves.push_back(e);
    in_force = &moves.back().pose;
  }
  return moves;
}

Splice Overdub(const std::vector<TakeEntry>& moves, int end_slot, const scenes::SceneTable& table,
               int t0, std::uint8_t address,
               const std::array<bool, scenes::kChannelCount>& chosen, int take_number) {
  Splice splice;
  splice.end_slot = end_slot;
  if (moves.empty()) return splice;
  // What is replaced: from the first move to the end.
  const int tm = t0 + moves.front().slot;
  const int t1 = t0 + end_slot;
  if (tm >= t1) return splice;

  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  const int count = static_cast<int>(starts.size()) - 1;
  // A list of at most kSceneCapacity delays of at most kMaxDelay units fits an int.
  auto start = [&](int k) { return static_cast<int>(starts[static_cast<std::size_t>(k)]); };
  auto ours = [&](int k) { return table[k].Address == address; };

  // The scenes on during [tm, t1), then narrowed to those from the first at the address to the
  // last at it; the list's end when the take runs past it, so the scenes it adds go after it.
  int first = 0;
  while (first < count && start(first + 1) <= tm) ++first;
  int last = first - 1;
  while (last + 1 < count && start(last + 1) < t1) ++last;
  const bool past_the_end = t1 > start(count);
  while (first <= last && !ours(first)) ++first;
  if (past_the_end) {
    if (first > last) first = count;
    last = count - 1;
  } else {
    while (last >= first && !ours(last)) --last;
  }
  if (first > last && !past_the_end) return splice;
  splice.first = first;
  splice.replaced = last - first + 1;

  Namer name{take_number};
  auto pieces = [&](const scenes::Scene& base, int from, int to, int end_of_base) {
    // Cut points within (from, to): the first move, the take's end, its moves, the base's own end.
    std::vector<int> cuts{from};
    for (int c : {tm, t1, end_of_base}) {
      if (c > from && c < to) cuts.push_back(c);
    }
    for (const TakeEntry& e : moves) {
      const int at = t0 + e.slot;
      if (at > from && at < to && at < t1) cuts.push_back(at);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    cuts.push_back(to);
    for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
      scenes::Scene scene = base;
      if (i > 0 || from >= end_of_base) scene.Name = name();
      if (cuts[i] >= tm && cuts[i] < t1) TakeChannels(scene, PoseIn(moves, cuts[i] - t0), chosen);
      AppendHeld(splice.scenes, std::move(scene), cuts[i + 1] - cuts[i], name);
    }
  };
  for (int k = first; k <= last; ++k) {
    if (ours(k)) {
      pieces(table[k], start(k), start(k + 1), start(k + 1));
    } else {
      splice.scenes.push_back(table[k]);
    }
  }
  if (past_the_end) {
    // The take goes on after the show: from the other channels of the last scene at the address.
    scenes::Scene base;
    base.Address = address;
    for (int k = count - 1; k >= 0; --k) {
      if (ours(k)) {
        base = table[k];
        break;
      }
    }
    const int from = std::max(start(count), t0);
    pieces(base, from, t1, from);
  }
  return splice;
}

}  // namespace

// Adding half a slot before the whole division rounds to the nearest: 149 ms gives slot 1, 150 ms
// gives slot 2.
int SlotOf(Clock::Duration elapsed) {
  if (elapsed <= Clock::Duration::zero()) return 0;
  const auto half = kTakeSlot / 2;
  return static_cast<int>((elapsed + half) / kTakeSlot);
}

Take::Take(Clock::TimePoint begin, const Pose& start, int budget, std::vector<int> free_slots)
    : begin_(begin), start_(start), budget_(budget), free_slots_(std::move(free_slots)) {
  entries_.push_back({0, start});
  made_ = Costs(0) ? 1 : 0;
}

bool Take::Costs(int slot) const {
  return !std::binary_search(free_slots_.begin(), free_slots_.end(), slot);
}

const Pose& Take::PoseAt(int slot) const {
  return PoseIn(entries_, slot);
}

bool Take::Record(Clock::TimePoint at, const Pose& pose) {
  if (ended_) return false;
  // Never going back keeps the entries sorted, which the search in PoseIn relies on.
  const int slot = std::max(SlotOf(at - begin_), last_slot_);
  TakeEntry& back = entries_.back();
  if (back.slot == slot) {
    back.pose = pose;
    // A change taken back within its slot leaves no scene.
    if (entries_.size() > 1 && entries_[entries_.size() - 2].pose == pose) {
      // Gives back what the entry cost when it was added. The size test above keeps the slot 0
      // entry in place.
      if (Costs(slot)) --made_;
      entries_.pop_back();
    }
  } else if (pose != back.pose) {
    // A change at a free slot passes even with the budget used up, as it adds no scene.
    if (Costs(slot) && made_ >= budget_) {
      End(at);
      return false;
    }
    last_slot_ = slot;
    entries_.push_back({slot, pose});
    if (Costs(slot)) ++made_;
  }
  last_slot_ = slot;
  return true;
}

void Take::End(Clock::TimePoint at) {
  if (ended_) return;
  ended_ = true;
  // The end cannot fall before the last change, so that entry's length is never negative.
  end_slot_ = std::max(SlotOf(at - begin_), entries_.back().slot);
}

std::vector<int> SceneStartSlots(const scenes::SceneTable& table, double start_s) {
  const int t0 = static_cast<int>(std::lround(std::max(start_s, 0.0) * 10.0));
  std::vector<int> slots;
  const std::vector<std::int64_t> starts = SceneStartUnits(table);
  // The last value is the show's end, where no scene starts.
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    if (starts[k] >= t0) slots.push_back(static_cast<int>(starts[k] - t0));
  }
  slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
  return slots;
}

std::string TakeSceneName(int take_number, int scene_number) {
  const std::string take = std::to_string(take_number);
  const std::string scene = std::to_string(scene_number);
  return scenes::GivenSceneName(text::Fill(text::Tr(kTakeName), {take, scene}),
                                text::Fill(kTakeName, {take, scene}));
}

int NextTakeNumber(const scenes::SceneTable& table) {
  // Takes made in Polish and in the language in force both count, so a take never repeats a
  // number already in the list; a translation the code page cannot hold names no take.
  const std::string patterns[] = {kTakeName, scenes::GivenSceneName(text::Tr(kTakeName), "")};
  std::vector<int> numbers;
  for (int k = 0; k <= table.LastScene && k < scenes::kSceneCapacity; ++k) {
    for (const std::string& pattern : patterns) {
      const int n = TakeNumberIn(table[k].Name, pattern);
      if (n >= 1 && n <= kMaxTakeNumber) numbers.push_back(n);
    }
  }
  if (numbers.empty()) return 1;
  std::sort(numbers.begin(), numbers.end());
  if (numbers.back() < kMaxTakeNumber) return numbers.back() + 1;
  // The numbers are used up at the top: the smallest one free below.
  int free = 1;
  for (int n : numbers) {
    if (n > free) break;
    if (n == free) ++free;
  }
  return free;
}

Splice InsertTake(const Take& take, int after, int count, std::uint8_t address, int take_number) {
  Splice splice;
  splice.first = after + 1;
  splice.end_slot = take.EndSlot();
  const int room = std::max(scenes::kSceneCapacity - count, 0);
  const std::vector<TakeEntry>& entries = take.Entries();
  Namer name{take_number};
  for (std::size_t i = 0; i < entries.size(); ++i) {
    // Each pose lasts until the next entry and the last until the take's end: entries at 0, 7 and
    // 20 with end slot 30 give delays 7, 13 and 10.
    const int to = i + 1 < entries.size() ? entries[i + 1].slot : take.EndSlot();
    scenes::Scene scene;
    scene.Name = name();
    scene.Address = address;
    scene.Position = entries[i].pose.Position;
    scene.Speed = entries[i].pose.Speed;
    AppendHeld(splice.scenes, std::move(scene), std::max(to - entries[i].slot, 0), name);
    if (static_cast<int>(splice.scenes.size()) >= room) break;
  }
  // One long hold can add several pieces at once and overshoot the room, so the surplus is dropped
  // here.
  if (static_cast<int>(splice.scenes.size()) > room) {
    splice.scenes.resize(static_cast<std::size_t>(room));
  }
  int held = 0;
  for (const scenes::Scene& s : splice.scenes) held += s.Delay;
  // The delays are summed after trimming, so lost time shows that the take was cut, and the sum is
  // where it now ends.
  if (held < take.EndSlot()) {
    splice.cut = true;
    splice.end_slot = held;
  }
  return splice;
}

Splice OverdubTake(const Take& take, const scenes::SceneTable& table, double start_s,
                   std::uint8_t address, const std::array<bool, scenes::kChannelCount>& chosen,
                   int take_number) {
  const int t0 = static_cast<int>(std::lround(std::max(start_s, 0.0) * 10.0));
  const int count = std::clamp(table.LastScene + 1, 0, scenes::kSceneCapacity);
  std::vector<TakeEntry> moves = ChosenMoves(take, chosen);
  int end_slot = take.EndSlot();
  for (;;) {
    Splice splice = Overdub(moves, end_slot, table, t0, address, chosen, take_number);
    const int total = count - splice.replaced + static_cast<int>(splice.scenes.size());
    if (total <= scenes::kSceneCapacity || moves.empty()) {
      splice.cut = end_slot != take.EndSlot();
      return splice;
    }
    // Too many: the take ends one move earlier, until it fits (with no move left it replaces
    // nothing, which always fits).
    end_slot = moves.back().slot;
    moves.pop_back();
  }
}

}  // namespace pelkor::exec
