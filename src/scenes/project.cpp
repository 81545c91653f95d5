/*
 * Changes a project's scenes, channel options and settings, recording edits as differences that
 * can be undone and publishing events about them. An edit typically notes the state before,
 * changes its part, then calls Commit, which issues a revision, records the difference in
 * `history_` and publishes. An edit such as Store that finds the values already there returns
 * early, without a step. Undo and Redo run a step's changes back or forward and restore the
 * revision of that state. Replace and Renew begin afresh, with an empty history and `saved_` equal
 * to `revision_`.
 */
#include "scenes/project.h"

#include <algorithm>
#include <utility>

#include "scenes/cp1250.h"

#include "text/translate.h"

namespace pelkor::scenes {

namespace {

// The name is left out because a store does not write it; Rename does.
bool Holds(const Scene& scene, const SceneFields& fields) {
  return scene.Address == fields.Address && scene.Delay == fields.Delay &&
         scene.Position == fields.Position && scene.Speed == fields.Speed;
}

// True when some scene in use of `list` differs from what `set` would make it.
template <typename Differs>
bool AnyInUse(const SceneList& list, Differs differs) {
  // LastScene() is itself an index in use, so the bound is inclusive.
  for (int i = 0; i <= list.LastScene(); ++i) {
    if (differs(list[i])) return true;
  }
  return false;
}

// Wider than Step::list_changed: a new delay or speed counts too. It works by exclusion, as Commit
// does, so a new kind of change counts as a scene change unless it is named in both places.
bool HasSceneChange(const Step& step) {
  for (const Change& change : step.changes) {
    if (!std::holds_alternative<OptionsChange>(change) &&
        !std::holds_alternative<SettingsChange>(change)) {
      return true;
    }
  }
  return false;
}

// Copies only the front of the table, [0, Count()), so a ListChange carries no unused records.
std::vector<Scene> InUse(const SceneList& list) {
  return {list.Table().Scenes.begin(), list.Table().Scenes.begin() + list.Count()};
}

// A scene's name as a step names it: UTF-8 in Polish quotation marks.
std::string Quoted(const std::string& name_bytes) {
  return text::Fill(text::Tr("„{0}”"), {Cp1250ToUtf8(name_bytes)});
}

}  // namespace

// Call it after the change is made: the current scene read here becomes the step's `scene_after`,
// so the caller must have saved the earlier one for `scene_before`.
void Project::Commit(Change change, std::string description, int scene_before) {
  const Revision before = revision_;
  // Counts on from `last_issued_`, not `revision_`, which an undo sets back. After edits 5 and 6
  // and an undo to 5, the next edit gets 7, so number 6 keeps naming one state only.
  revision_ = ++last_issued_;
  // Both questions must be asked before the change is moved into the history.
  const bool options = std::holds_alternative<OptionsChange>(change);
  const bool settings = std::holds_alternative<SettingsChange>(change);
  history_.Record(std::move(change), std::move(description), before, revision_, scene_before,
                  scenes_.CurrentScene());
  Publish(ProjectEvent::Kind::kEdited, !options && !settings, options, settings);
}

// While `batching_` is set, the flags are merged into `batched_` and nothing goes out;
// ReplaceScenes then sends one event for all its edits. The kind is not kept.
void Project::Publish(ProjectEvent::Kind kind, bool scenes, bool options, bool settings) {
  if (batching_) {
    batched_.scenes = batched_.scenes || scenes;
    batched_.options = batched_.options || options;
    batched_.settings = batched_.settings || settings;
    return;
  }
  ProjectEvent event;
  event.kind = kind;
  event.revision = revision_;
  event.scenes = scenes;
  event.options = options;
  event.settings = settings;
  events_.Publish(event);
}

// Remembers a revision rather than a flag, so undoing back to the saved state makes `revision_`
// equal `saved_` again. The event carries no flags, as the content is the same.
void Project::MarkSaved() {
  saved_ = revision_;
  Publish(ProjectEvent::Kind::kSaved, false, false, false);
}

void Project::MarkUnsaved() {
  saved_ = kNoRevision;
  Publish(ProjectEvent::Kind::kSaved, false, false, false);
}

// Not an edit, unlike Load: it makes no step, replaces options and settings as well, and counts
// the new state as saved.
void Project::Replace(const SceneTable& table, const channels::ChannelOptions& options,
                      const ProjectSettings& settings) {
  scenes_.Load(table);
  options_ = options;
  settings_ = settings;
  // A state no earlier revision named: an undo history of another project cannot bring it back.
  revision_ = ++last_issued_;
  saved_ = revision_;
  // Emptied before the event goes out, so whoever receives it finds nothing left to undo.
  history_.Clear();
  Publish(ProjectEvent::Kind::kReplaced, true, true, true);
}

// Like Replace, but with a fresh scene list and default settings; only the options come from the
// caller.
void Project::Renew(const std::string& name, std::int32_t delay,
                    const channels::ChannelOptions& options) {
  scenes_.Reset(name, delay);
  options_ = options;
  settings_ = ProjectSettings{};
  revision_ = ++last_issued_;
  saved_ = revision_;
  history_.Clear();
  Publish(ProjectEvent::Kind::kReplaced, true, true, true);
}

// Returns false when nothing differs. Switching something on may take revision 5 to 6; switching
// it off under the same description returns to 5 and leaves no step, while `last_issued_` stays at
// 6. Newest() is null while a group's step is open, so edits inside such a step do not cancel out
// this way.
bool Project::SetSettings(const ProjectSettings& next, const std::string& description) {
  if (next == settings_) return false;
  // A switch flipped back, a dialog that restores what it last changed: the two edits of one
  // command cancel out, so the project is in the state before the first, revision and all.
  if (const Step* last = history_.Newest();
      last != nullptr && last->description == description && last->changes.size() == 1 &&
      std::holds_alternative<SettingsChange>(last->changes.front()) &&
      std::get<SettingsChange>(last->changes.front()).before == next) {
    settings_ = next;
    // Must come before DropNewest, which destroys the step `last` points to.
    revision_ = last->revision_before;
    history_.DropNewest();
    Publish(ProjectEvent::Kind::kEdited, false, false, true);
    return true;
  }
  SettingsChange change{settings_, next};
  settings_ = next;
  Commit(std::move(change), description, scenes_.CurrentScene());
  return true;
}

// An edit, unlike Replace: one undo brings the old list back, and options, settings and `saved_`
// stay as they are.
void Project::Load(const SceneTable& table) {
  ListChange change{InUse(scenes_), {}};
  const int scene = scenes_.CurrentScene();
  scenes_.Load(table);
  // Read back from the list instead of from `table`, so a redo restores what the list really held
  // after loading.
  change.after = InUse(scenes_);
  Commit(std::move(change), text::Tr("wczytanie listy scen"), scene);
}

// The undoable counterpart of Renew: only the scenes change, as one ListChange.
void Project::Reset(const std::string& name, std::int32_t delay) {
  ListChange change{InUse(scenes_), {}};
  const int scene = scenes_.CurrentScene();
  scenes_.Reset(name, delay);
  change.after = InUse(scenes_);
  Commit(std::move(change), text::Tr("nowa lista scen"), scene);
}

// False means the index is not in use. Values the scene already holds give true without a step or
// a new revision.
bool Project::Store(int index, const SceneFields& fields) {
  if (!scenes_.InUse(index)) return false;
  if (Holds(scenes_[index], fields)) return true;
  RecordChange change{index, scenes_[index], {}};
  const int scene = scenes_.CurrentScene();
  scenes_.Store(index, fields);
  change.after = scenes_[index];
  Commit(std::move(change), text::Fill(text::Tr("zmiana sceny {0}"), {Quoted(scenes_[index].Name)}), scene);
  return true;
}

bool Project::SetDelay(int index, std::int32_t delay) {
  if (!scenes_.InUse(index)) return false;
  const Scene& now = scenes_[index];
  if (now.Delay == delay) return true;
  // Store takes all four fields together, so the other three are copied from the scene as it is;
  // only the delay differs.
  SceneFields fields{now.Address, delay, now.Position, now.Speed};
  RecordChange change{index, now, {}};
  const int scene = scenes_.CurrentScene();
  scenes_.Store(index, fields);
  change.after = scenes_[index];
  Commit(std::move(change),
         text::Fill(text::Tr("zmiana opóźnienia sceny {0}"), {Quoted(scenes_[index].Name)}), scene);
  return true;
}

// Refuses an empty name just like an index not in use. The name it already has gives true without
// a step.
bool Project::Rename(int index, const std::string& name) {
  if (!scenes_.InUse(index) || name.empty()) return false;
  if (scenes_[index].Name == name) return true;
  RecordChange change{index, scenes_[index], {}};
  const int scene = scenes_.CurrentScene();
  scenes_.Rename(index, name);
  change.after = scenes_[index];
  Commit(std::move(change), text::Fill(text::Tr("zmiana nazwy sceny {0}"), {Quoted(change.before.Name)}), scene);
  return true;
}

int Project::InsertAfter(int after, const std::string& name) {
  const int scene = scenes_.CurrentScene();
  const int slot = scenes_.InsertAfter(after, name);
  // A negative slot means no scene was added, so nothing is recorded. Otherwise the step holds the
  // slot actually used and the scene as the list made it, so a redo does not have to work out
  // either again.
  if (slot >= 0) {
    Commit(InsertChange{slot, scenes_[slot]}, text::Fill(text::Tr("dodanie sceny {0}"), {Quoted(name)}), scene);
  }
  return slot;
}

bool Project::Delete(int index) {
  if (!scenes_.InUse(index)) return false;
  // The whole scene is copied before it goes, since undoing the delete inserts it again from this
  // copy.
  DeleteChange change{index, scenes_[index]};
  const int scene = scenes_.CurrentScene();
  scenes_.Delete(index);
  Commit(std::move(change), text::Fill(text::Tr("usunięcie sceny {0}"), {Quoted(change.scene.Name)}), scene);
  return true;
}

bool Project::Swap(int a, int b) {
  if (!scenes_.InUse(a) || !scenes_.InUse(b)) return false;
  // Exchanging two equal scenes would leave the list as it was, so it succeeds without a step.
  if (scenes_[a] == scenes_[b]) return true;
  const int scene = scenes_.CurrentScene();
  // Built before the swap; afterwards index `a` holds the other scene and the text would name the
  // wrong one.
  const std::string moved = text::Fill(text::Tr("przesunięcie sceny {0}"), {Quoted(scenes_[a].Name)});
  scenes_.Swap(a, b);
  Commit(SwapChange{a, b}, moved, scene);
  return true;
}

void Project::SetAllAddresses(std::uint8_t address) {
  if (!AnyInUse(scenes_, [&](const Scene& s) { return s.Address != address; })) return;
  AddressesChange change{address, {}};
  change.before.reserve(static_cast<std::size_t>(scenes_.Count()));
  // Scene i's address lands at position i, the order Revert relies on when it writes them back.
  for (int i = 0; i <= scenes_.LastScene(); ++i) change.before.push_back(scenes_[i].Address);
  const int scene = scenes_.CurrentScene();
  scenes_.SetAllAddresses(address);
  Commit(std::move(change), text::Tr("adres we wszystkich scenach"), scene);
}

// Keeps one number per scene instead of whole records, and records nothing when every scene in use
// already has this delay.
void Project::SetAllDelays(std::int32_t delay) {
  if (!AnyInUse(scenes_, [&](const Scene& s) { return s.Delay != delay; })) return;
  DelaysChange change{delay, {}};
  change.before.reserve(static_cast<std::size_t>(scenes_.Count()));
  for (int i = 0; i <= scenes_.LastScene(); ++i) change.before.push_back(scenes_[i].Delay);
  const int scene = scenes_.CurrentScene();
  scenes_.SetAllDelays(delay);
  Commit(std::move(change), text::Tr("opóźnienie we wszystkich scenach"), scene);
}

void Project::SetAllSpeeds(std::int32_t speed) {
  // One channel with another speed in one scene is enough to make this an edit.
  const bool changed = AnyInUse(scenes_, [&](const Scene& s) {
    for (std::int32_t v : s.Speed) {
      if (v != speed) return true;
    }
    return false;
  });
  if (!changed) return;
  SpeedsChange change{speed, {}};
  change.before.reserve(static_cast<std::size_t>(scenes_.Count()));
  // Keeps the speeds of all the scene's channels, because the one new value overwrites them all.
  for (int i = 0; i <= scenes_.LastScene(); ++i) change.before.push_back(scenes_[i].Speed);
  const int scene = scenes_.CurrentScene();
  scenes_.SetAllSpeeds(speed);
  Commit(std::move(change), text::Tr("prędkość we wszystkich scenach"), scene);
}

// Puts `scenes` in place of the `replaced` scenes from `first` on, as one step and one event.
// Places both sides have are overwritten, then the surplus is inserted or deleted. With `first` 1,
// `replaced` 3 and one new scene, scene 1 is overwritten and the scene at index 2 is deleted
// twice.
bool Project::ReplaceScenes(int first, int replaced, const std::vector<Scene>& scenes,
                            const std::string& description, int current) {
  const int count = scenes_.Count();
  const int added = static_cast<int>(scenes.size());
  // Every check comes before the first change, so a refusal leaves the project untouched. Capacity
  // is judged by the final count: with 10 scenes, 6 in place of 4 need room for 12.
  if (first < 0 || replaced < 0 || first + replaced > count ||
      count - replaced + added > kSceneCapacity) {
    return false;
  }
  for (const Scene& scene : scenes) {
    if (scene.Name.empty()) return false;
  }
  // A step of its own: a take ends whatever gesture was open when it ended.
  history_.BeginGroup();
  // From here each Commit still records and takes a revision, but its event is only merged into
  // `batched_`.
  batching_ = true;
  batched_ = ProjectEvent{};
  const int kept = std::min(replaced, added);
  for (int i = 0; i < kept; ++i) {
    const Scene& scene = scenes[static_cast<std::size_t>(i)];
    // An equal scene adds no change; if all are equal and the counts match, the group leaves no
    // step.
    if (scenes_[first + i] == scene) continue;
    RecordChange change{first + i, scenes_[first + i], scene};
    const int before = scenes_.CurrentScene();
    scenes_.Put(first + i, scene);
    Commit(std::move(change), description, before);
  }
  for (int i = kept; i < added; ++i) {
    const Scene& scene = scenes[static_cast<std::size_t>(i)];
    const int before = scenes_.CurrentScene();
    scenes_.InsertScene(first + i, scene);
    Commit(InsertChange{first + i, scene}, description, before);
  }
  for (int i = kept; i < replaced; ++i) {
    // The index stays the same on each pass, because every delete moves the next surplus scene
    // into this place.
    DeleteChange change{first + kept, scenes_[first + kept]};
    const int before = scenes_.CurrentScene();
    scenes_.Delete(first + kept);
    Commit(std::move(change), description, before);
  }
  // Must come before EndGroup, which stores the scene now current as the step's `scene_after` for
  // a redo to return to.
  scenes_.SetCurrentScene(current);
  history_.EndGroup(scenes_.CurrentScene());
  // Has to be off before Publish, which would otherwise merge this event as well instead of
  // sending it. Without any edit no event goes out.
  batching_ = false;
  if (batched_.scenes) Publish(ProjectEvent::Kind::kEdited, true, false, false);
  return true;
}

void Project::ClearChannel(int channel_index) {
  if (channel_index < 0 || channel_index >= kChannelCount) return;
  const auto i = static_cast<std::size_t>(channel_index);
  ChannelChange change{channel_index, {}};
  for (int k = 0; k <= scenes_.LastScene(); ++k) {
    const Scene& scene = scenes_[k];
    // Scenes where the channel is already off are left out, so the step holds only values an undo
    // must bring back.
    if (scene.Position[i] == 0 && scene.Speed[i] == 0) continue;
    change.before.push_back({k, scene.Position[i], scene.Speed[i]});
  }
  if (change.before.empty()) return;
  for (const ChannelValue& v : change.before) scenes_.SetChannel(v.index, channel_index, 0, 0);
  // Channels count from 0 in the code but from 1 in the text: index 0 is named as channel 1.
  Commit(std::move(change), text::Fill(text::Tr("wyłączenie kanału {0}"), {std::to_string(channel_index + 1)}),
         scenes_.CurrentScene());
}

void Project::SetOptions(const channels::ChannelOptions& options) {
  // Compares the flags, not the selections, so the same channels picked in another order do not
  // count as a change.
  const bool changed = options_.ChannelInverted != options.ChannelInverted ||
                       options_.ChannelBinary != options.ChannelBinary;
  if (!changed) {
    // The order of a selection is not kept in the file: no new state, nothing to undo.
    options_ = options;
    return;
  }
  OptionsChange change{options_, options};
  options_ = options;
  // At least one of the two differs here; when both do, the step gets the general text.
  const bool binary = change.before.ChannelBinary != options.ChannelBinary;
  const bool inverted = change.before.ChannelInverted != options.ChannelInverted;
  Commit(std::move(change),
         text::Tr(binary && !inverted   ? text::TrNoop("kanały dwustanowe")
                  : inverted && !binary ? text::TrNoop("kanały odwrócone")
                                        : text::TrNoop("opcje kanałów")),
         scenes_.CurrentScene());
}

const Step* Project::Undo() {
  EndStep();
  if (!history_.CanUndo()) return nullptr;
  const Step& step = history_.TakeUndo();
  // Newest change first, as each index fits only the list its change left behind. Where two scenes
  // were deleted at index 2, the second must be inserted again before the first.
  for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) Revert(*it, Parts());
  // The state gets its old number back instead of a new one, so an undo to the saved state matches
  // `saved_`.
  revision_ = step.revision_before;
  // Set after the changes are reverted, so that the index refers to the restored list.
  scenes_.SetCurrentScene(step.scene_before);
  Publish(ProjectEvent::Kind::kUndone, HasSceneChange(step), step.options_changed,
          step.settings_changed);
  // Points into the history, so it lasts only until that step is dropped.
  return &step;
}

const Step* Project::Redo() {
  EndStep();
  if (!history_.CanRedo()) return nullptr;
  const Step& step = history_.TakeRedo();
  // In the order made, the reverse of Undo, since each change expects the list the one before it
  // left.
  for (const Change& change : step.changes) Apply(change, Parts());
  revision_ = step.revision_after;
  scenes_.SetCurrentScene(step.scene_after);
  Publish(ProjectEvent::Kind::kRedone, HasSceneChange(step), step.options_changed,
          step.settings_changed);
  return &step;
}

void Project::SetInvertedSelections(const std::vector<int>& selections) {
  SetSelections(&channels::ChannelOptions::InvertedSelections, selections);
}

void Project::SetBinarySelections(const std::vector<int>& selections) {
  SetSelections(&channels::ChannelOptions::BinarySelections, selections);
}

// Serves both kinds of selection through a pointer to the member. The flags must be rebuilt before
// SetOptions, which compares only them; with stale flags a new selection would pass for a mere
// change of order and get no step.
void Project::SetSelections(std::vector<int> channels::ChannelOptions::*which,
                            const std::vector<int>& selections) {
  channels::ChannelOptions next = options_;
  next.*which = selections;
  next.RebuildFlags();
  SetOptions(next);
}

}  // namespace pelkor::scenes
