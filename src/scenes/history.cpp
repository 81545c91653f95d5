/*
 * Carries out, takes back and measures single differences between project states, and keeps the
 * steps that group them. Record opens a step or extends the open group's, adds up the bytes and
 * drops old steps past the limits. TakeUndo and TakeRedo only move the `done_` boundary and hand
 * back a step; the caller then runs Revert or Apply on its changes. Changes name scenes by
 * position, so they fit only the exact state they were made from or led to. `bytes_` must stay the
 * sum of the kept steps' `bytes`.
 */
#include "scenes/history.h"

#include <type_traits>
#include <utility>

namespace pelkor::scenes {

namespace {

// Joins several lambdas into one callable, from which std::visit picks the overload for the
// change's type. None of the lambdas is generic, so a new alternative in Change does not compile
// until each visit here handles it.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The terminator's byte is added to a heap buffer: capacity 31 counts as 32, capacity 15 as 0.
std::size_t HeapOf(const std::string& s) {
  // Short names live inside the string object itself.
  return s.capacity() > 15 ? s.capacity() + 1 : 0;
}

std::size_t HeapOf(const Scene& scene) {
  return HeapOf(scene.Name);
}

template <typename T>
std::size_t HeapOf(const std::vector<T>& v);

// Counts only what the settings allocated; their own size is already in sizeof(Change), as a
// variant stores its alternatives in place.
std::size_t HeapOf(const ProjectSettings& s) {
  std::size_t n = 0;
  for (const std::string& name : s.channel_names) n += HeapOf(name);
  n += s.rest_pose.capacity() * sizeof(RestPosition);
  n += s.gamepad.axes.capacity() * sizeof(AxisMapping);
  n += s.gamepad.buttons.capacity() * sizeof(ButtonMapping);
  if (s.soundtrack) n += HeapOf(s.soundtrack->path);
  return n;
}

// Goes by capacity, not size, since that is what the vector really occupies. Scenes also add their
// names' storage; the other element types measured here own no further memory.
template <typename T>
std::size_t HeapOf(const std::vector<T>& v) {
  std::size_t n = v.capacity() * sizeof(T);
  if constexpr (std::is_same_v<T, Scene>) {
    for (const Scene& s : v) n += HeapOf(s);
  }
  return n;
}

// Fills the emptied list in ascending order, so each insert lands right behind the one before.
void PutList(SceneList& scenes, const std::vector<Scene>& list) {
  scenes.Clear();
  for (std::size_t i = 0; i < list.size(); ++i) scenes.InsertScene(static_cast<int>(i), list[i]);
}

}  // namespace

void Apply(const Change& change, const ProjectParts& parts) {
  SceneList& scenes = parts.scenes;
  std::visit(Overloaded{
                 [&](const RecordChange& c) { scenes.Put(c.index, c.after); },
                 [&](const InsertChange& c) { scenes.InsertScene(c.index, c.scene); },
                 [&](const DeleteChange& c) { scenes.Delete(c.index); },
                 [&](const SwapChange& c) { scenes.Swap(c.a, c.b); },
                 [&](const ListChange& c) { PutList(scenes, c.after); },
                 [&](const AddressesChange& c) { scenes.SetAllAddresses(c.value); },
                 [&](const DelaysChange& c) { scenes.SetAllDelays(c.value); },
                 [&](const SpeedsChange& c) { scenes.SetAllSpeeds(c.value); },
                 [&](const ChannelChange& c) {
                   // `before` serves here only as the list of scenes to touch; scenes missing from
                   // it already held zeros when the channel was cleared.
                   for (const ChannelValue& v : c.before) {
                     scenes.SetChannel(v.index, c.channel, 0, 0);
                   }
                 },
                 [&](const OptionsChange& c) { parts.options = c.after; },
                 [&](const SettingsChange& c) { parts.settings = c.after; },
             },
             change);
}

// Mirrors Apply: an insert is undone by a delete at the same index and the reverse, a swap by the
// same swap. After an apply-to-all every scene needs its own value back, and `before[i]` belongs
// to scene i.
void Revert(const Change& change, const ProjectParts& parts) {
  SceneList& scenes = parts.scenes;
  std::visit(Overloaded{
                 [&](const RecordChange& c) { scenes.Put(c.index, c.before); },
                 [&](const InsertChange& c) { scenes.Delete(c.index); },
                 [&](const DeleteChange& c) { scenes.InsertScene(c.index, c.scene); },
                 [&](const SwapChange& c) { scenes.Swap(c.a, c.b); },
                 [&](const ListChange& c) { PutList(scenes, c.before); },
                 [&](const AddressesChange& c) {
                   for (std::size_t i = 0; i < c.before.size(); ++i) {
                     scenes.SetAddress(static_cast<int>(i), c.before[i]);
                   }
                 },
                 [&](const DelaysChange& c) {
                   for (std::size_t i = 0; i < c.before.size(); ++i) {
                     scenes.SetDelay(static_cast<int>(i), c.before[i]);
                   }
                 },
                 [&](const SpeedsChange& c) {
                   for (std::size_t i = 0; i < c.before.size(); ++i) {
                     scenes.SetSpeeds(static_cast<int>(i), c.before[i]);
                   }
                 },
                 [&](const ChannelChange& c) {
                   for (const ChannelValue& v : c.before) {
                     scenes.SetChannel(v.index, c.channel, v.position, v.speed);
                   }
                 },
                 [&](const OptionsChange& c) { parts.options = c.before; },
                 [&](const SettingsChange& c) { parts.settings = c.before; },
             },
             change);
}

// sizeof(Change) has room for the largest alternative, so even a swap, which allocates nothing,
// costs that much.
std::size_t BytesHeld(const Change& change) {
  return sizeof(Change) +
         std::visit(
             Overloaded{
                 [](const RecordChange& c) { return HeapOf(c.before) + HeapOf(c.after); },
                 [](const InsertChange& c) { return HeapOf(c.scene); },
                 [](const DeleteChange& c) { return HeapOf(c.scene); },
                 [](const SwapChange&) { return std::size_t{0}; },
                 [](const ListChange& c) { return HeapOf(c.before) + HeapOf(c.after); },
                 [](const AddressesChange& c) { return HeapOf(c.before); },
                 [](const DelaysChange& c) { return HeapOf(c.before); },
                 [](const SpeedsChange& c) { return HeapOf(c.before); },
                 [](const ChannelChange& c) { return HeapOf(c.before); },
                 [](const OptionsChange& c) {
                   return HeapOf(c.before.InvertedSelections) + HeapOf(c.before.BinarySelections) +
                          HeapOf(c.after.InvertedSelections) + HeapOf(c.after.BinarySelections);
                 },
                 [](const SettingsChange& c) { return HeapOf(c.before) + HeapOf(c.after); },
             },
             change);
}

void History::Clear() {
  steps_.clear();
  done_ = 0;
  bytes_ = 0;
  grouping_ = false;
  step_open_ = false;
}

// Makes no step yet, so a group without edits leaves no trace. Resetting `step_open_` keeps the
// next edit out of an earlier group's step.
void History::BeginGroup() {
  grouping_ = true;
  step_open_ = false;
}

void History::EndGroup(int current_scene) {
  // A selection made as the gesture's last act (the scene shown after a delete or a move)
  // belongs to the state the step leads to.
  if (step_open_ && done_ > 0) steps_[done_ - 1].scene_after = current_scene;
  grouping_ = false;
  step_open_ = false;
}

void History::Record(Change change, std::string description, Step::Revision revision_before,
                     Step::Revision revision_after, int scene_before, int scene_after) {
  // A record change counts only when the name differs; a new delay alone leaves the list box as it
  // is.
  const bool list_changed =
      std::holds_alternative<InsertChange>(change) ||
      std::holds_alternative<DeleteChange>(change) || std::holds_alternative<SwapChange>(change) ||
      std::holds_alternative<ListChange>(change) ||
      (std::holds_alternative<RecordChange>(change) &&
       std::get<RecordChange>(change).before.Name != std::get<RecordChange>(change).after.Name);
  const bool options_changed = std::holds_alternative<OptionsChange>(change);
  const bool settings_changed = std::holds_alternative<SettingsChange>(change);
  const std::size_t bytes = scenes::BytesHeld(change);

  // The change joins the last step only while that step is open and nothing could be redone.
  // Otherwise, with 5 steps and `done_` at 3, steps 3 and 4 go, the new step takes index 3 and
  // `done_` becomes 4.
  if (!(step_open_ && done_ == steps_.size() && done_ > 0)) {
    // A new step: what could have been redone is gone.
    while (steps_.size() > done_) {
      bytes_ -= steps_.back().bytes;
      steps_.pop_back();
    }
    Step step;
    step.description = std::move(description);
    step.revision_before = revision_before;
    step.scene_before = scene_before;
    // Only the step's own cost; each change adds its bytes below, to the step and the total alike.
    step.bytes = sizeof(Step) + HeapOf(step.description);
    bytes_ += step.bytes;
    steps_.push_back(std::move(step));
    done_ = steps_.size();
    step_open_ = grouping_;
  }
  Step& step = steps_.back();
  step.changes.push_back(std::move(change));
  // Overwritten by each edit of a group, while the description, `revision_before` and
  // `scene_before` stay those of the first, so the step spans the whole group.
  step.revision_after = revision_after;
  step.scene_after = scene_after;
  step.list_changed = step.list_changed || list_changed;
  step.options_changed = step.options_changed || options_changed;
  step.settings_changed = step.settings_changed || settings_changed;
  step.bytes += bytes;
  bytes_ += bytes;
  DropOldest();
}

void History::DropNewest() {
  if (Newest() == nullptr) return;
  bytes_ -= steps_.back().bytes;
  steps_.pop_back();
  done_ = steps_.size();
}

// The last step stays even if it alone exceeds kMaxBytes. Dropping from the front shifts the
// indices, so `done_` follows: 10001 steps in force become 10000.
void History::DropOldest() {
  while (steps_.size() > 1 && (steps_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
    bytes_ -= steps_.front().bytes;
    steps_.pop_front();
    if (done_ > 0) --done_;
  }
}

// Call only when CanUndo(). With `done_` at 3 it returns step 2 and leaves `done_` at 2, so the
// same step is the next to redo.
const Step& History::TakeUndo() {
  step_open_ = false;
  return steps_[--done_];
}

// Call only when CanRedo(). With `done_` at 2 it returns step 2 and leaves `done_` at 3.
const Step& History::TakeRedo() {
  step_open_ = false;
  return steps_[done_++];
}

}  // namespace pelkor::scenes
