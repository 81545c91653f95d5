#pragma once
// The project's history: the edits made, as the differences they made, grouped into steps that
// undo and redo as one.
//
// Guarantees:
//  - A step holds what its edits changed, never a copy of the whole table: the records a store,
//    rename touched (before and after), the places a move exchanged, the one record a delete
//    removed or an insert made, the one field an apply-to-all command overwrote in each scene, the
//    channel values a cleared channel lost, the options before and after, the settings before and
//    after.
//  - Undoing a step and redoing it bring back exactly the records, order and options of the state
//    before and after it, together with that state's revision and its current scene.
//  - Limits: at most kMaxSteps steps and about kMaxBytes bytes of differences are kept; past
//    either, the oldest steps are dropped (the newest step is always kept). Ten thousand ordinary
//    edits (strip changes, renames, adds, deletes, moves) of a 2000-scene project take a few
//    megabytes; an apply-to-all of speed over 2000 scenes holds about 150 kB, so a history of
//    nothing else keeps its last four hundred or so.
//  - A new step after some undos drops the steps that could have been redone.

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "channels/channel_options.h"
#include "scenes/project_settings.h"
#include "scenes/scene_list.h"

namespace pelkor::scenes {

// ---- The differences one edit makes ----------------------------------------------------------

// One scene record in use, whole (a store, a rename, a swap's two sides).
struct RecordChange {
  int index = 0;
  Scene before;
  Scene after;
};
// A scene opened at `index` holding `scene`; the later scenes moved one place on.
struct InsertChange {
  int index = 0;
  Scene scene;
};
// The scene at `index`, which held `scene`, removed; the later scenes moved one place back.
struct DeleteChange {
  int index = 0;
  Scene scene;
};
// Scenes `a` and `b` exchanged places.
struct SwapChange {
  int a = 0;
  int b = 0;
};
// The scenes in use, whole, before and after (an edit that replaces the list).
struct ListChange {
  std::vector<Scene> before;
  std::vector<Scene> after;
};
// One value written into every scene in use; `before` holds each scene's earlier value, in order.
struct AddressesChange {
  std::uint8_t value = 0;
  std::vector<std::uint8_t> before;
};
struct DelaysChange {
  std::int32_t value = 0;
  std::vector<std::int32_t> before;
};
struct SpeedsChange {
  std::int32_t value = 0;
  std::vector<std::array<std::int32_t, kChannelCount>> before;
};
// Channel `channel` (0..17) switched off in the scenes listed, which held these values before.
struct ChannelValue {
  int index = 0;
  std::int32_t position = 0;
  std::int32_t speed = 0;
};
struct ChannelChange {
  int channel = 0;
  std::vector<ChannelValue> before;
};
struct OptionsChange {
  channels::ChannelOptions before;
  channels::ChannelOptions after;
};
// The settings kept beside the project file, before and after (they are small: a few hundred
// bytes, more only with long channel names or many mappings).
struct SettingsChange {
  ProjectSettings before;
  ProjectSettings after;
};

using Change =
    std::variant<RecordChange, InsertChange, DeleteChange, SwapChange, ListChange, AddressesChange,
                 DelaysChange, SpeedsChange, ChannelChange, OptionsChange, SettingsChange>;

// The parts of a project a change works on.
struct ProjectParts {
  SceneList& scenes;
  channels::ChannelOptions& options;
  ProjectSettings& settings;
};

// Makes the change again on `parts` (which must hold the state before it).
void Apply(const Change& change, const ProjectParts& parts);
// Takes the change back (`parts` must hold the state after it).
void Revert(const Change& change, const ProjectParts& parts);
// The bytes the change holds, its own and those it allocated.
std::size_t BytesHeld(const Change& change);

// ---- Steps --------------------------------------------------------------------------------------

struct Step {
  using Revision = std::uint64_t;

  // What the step did, UTF-8, e.g. "usunięcie sceny „Machanie”": the text the menu names.
  std::string description;
  std::vector<Change> changes;  // in the order they were made
  Revision revision_before = 0;
  Revision revision_after = 0;
  // The current scene before the first edit and after the last one.
  int scene_before = 0;
  int scene_after = 0;
  // Names or order of the scenes in use changed (the list box must show them again).
  bool list_changed = false;
  // The channel options changed.
  bool options_changed = false;
  // The settings kept beside the project file changed.
  bool settings_changed = false;
  std::size_t bytes = 0;
};

class History {
 public:
  static constexpr std::size_t kMaxSteps = 10000;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;  // 64 MiB

  bool CanUndo() const { return done_ > 0; }
  bool CanRedo() const { return done_ < steps_.size(); }
  // The step an undo or a redo would take; only when CanUndo() / CanRedo().
  const Step& NextUndo() const { return steps_[done_ - 1]; }
  const Step& NextRedo() const { return steps_[done_]; }
  std::size_t StepCount() const { return steps_.size(); }
  std::size_t BytesHeld() const { return bytes_; }

  // Forgets every step.
  void Clear();

  // Until EndGroup(), the edits recorded form one step (a step is made by the first of them; a
  // group without edits leaves no step). A BeginGroup() while a group is open ends it first.
  void BeginGroup();
  void EndGroup(int current_scene);

  // One edit that changed the project, from `revision_before` to `revision_after`: it joins the
  // step of the open group, or makes a step of its own.
  void Record(Change change, std::string description, Step::Revision revision_before,
              Step::Revision revision_after, int scene_before, int scene_after);

  // The newest step, when it is in force and nothing is open or could be redone; null otherwise.
  const Step* Newest() const {
    return done_ > 0 && done_ == steps_.size() && !step_open_ ? &steps_.back() : nullptr;
  }
  // Forgets the newest step (only when Newest() is not null): its edit was taken back by the
  // edit that followed it.
  void DropNewest();

  // Moves back or forward by one step and returns it; the caller reverts or applies it.
  const Step& TakeUndo();
  const Step& TakeRedo();

 private:
  void DropOldest();

  std::deque<Step> steps_;
  std::size_t done_ = 0;  // steps_[0 .. done_) are in force
  std::size_t bytes_ = 0;
  bool grouping_ = false;
  // The last step is the open group's and takes further edits.
  bool step_open_ = false;
};

}  // namespace pelkor::scenes
