#pragma once
// The project: the scene list and the channel options, the two things a project file keeps, with
// the one path every change to them takes.
//
// Guarantees:
//  - Every change goes through one of the edit methods below; nothing else can reach the scenes'
//    records or the options. Each edit that changes what a save would write takes a new revision;
//    an edit that changes nothing (a store of the values already held, a rename to the same name,
//    a confirmation of the flags in force) keeps the revision.
//  - Revisions are never reused: a revision names one state of the project, so "the project
//    differs from the saved one" is Revision() != the saved revision. A history that brings back
//    an earlier state can bring back its revision with it, and the project is unmodified again
//    when that state is the saved one.
//  - Selecting a scene (SetCurrentScene) is not an edit: it changes nothing a save writes.
//  - Modified() is true from the first edit after MarkSaved() until the next MarkSaved(), and
//    always after MarkUnsaved() until the next MarkSaved().
//  - Every edit that takes a new revision is recorded in the history (see history.h): Undo() and
//    Redo() bring back the state before and after a step with its revision, so undoing back to
//    the saved state makes Modified() false again.

#include <cstdint>
#include <string>
#include <vector>

#include "channels/channel_options.h"
#include "scenes/history.h"
#include "scenes/scene_list.h"

namespace pelkor::scenes {

class Project {
 public:
  using Revision = std::uint64_t;

  Project() = default;

  const SceneList& Scenes() const { return scenes_; }
  const channels::ChannelOptions& Options() const { return options_; }

  // ---- Revisions ------------------------------------------------------------------------------
  Revision CurrentRevision() const { return revision_; }
  // The project differs from the state last created, opened or saved.
  bool Modified() const { return revision_ != saved_; }
  // The state in force is the one a file now holds (created, opened or saved).
  void MarkSaved() { saved_ = revision_; }
  // The state in force differs from every saved one (e.g. a file read with losses): Modified()
  // until the next MarkSaved().
  void MarkUnsaved() { saved_ = kNoRevision; }

  // ---- Selection, not an edit -------------------------------------------------------------------
  void SetCurrentScene(int index) { scenes_.SetCurrentScene(index); }

  // ---- Edits: each has the meaning of the SceneList operation of the same name ------------------
  // The whole list at once (start-up, New, Open, the last scene deleted).
  void Load(const SceneTable& table);
  void Reset(const std::string& name, std::int32_t delay);
  // True when scene `index` is in use (its fields are then what `fields` holds).
  bool Store(int index, const SceneFields& fields);
  bool Rename(int index, const std::string& name);
  // Scene `index`'s delay alone (the timeline's edits); its other fields stay.
  bool SetDelay(int index, std::int32_t delay);
  int InsertAfter(int after, const std::string& name);
  bool Delete(int index);
  bool Swap(int a, int b);
  void SetAllAddresses(std::uint8_t address);
  void SetAllDelays(std::int32_t delay);
  void SetAllSpeeds(std::int32_t speed);

  // Scenes first .. first + replaced - 1 give way to `scenes` (whose names must not be empty),
  // as one step of the history named `description` whatever step is open; the current scene
  // becomes `current`. False, and nothing changed, when that range is not in use (first may be
  // Count() with replaced 0: the scenes go at the end) or the list would pass its limit.
  bool ReplaceScenes(int first, int replaced, const std::vector<Scene>& scenes,
                     const std::string& description, int current);

  // Channel `channel_index` (0..17) switched off (position and speed 0) in every scene in use.
  void ClearChannel(int channel_index);

  // The options as a whole (start-up, Open).
  void SetOptions(const channels::ChannelOptions& options);
  // A dialog's selection, both flag arrays rebuilt from both selections. Only a change of the
  // flags is a new revision: the order of a selection is not kept in the file.
  void SetInvertedSelections(const std::vector<int>& selections);
  void SetBinarySelections(const std::vector<int>& selections);

  // ---- History ----------------------------------------------------------------------------------
  const History& Steps() const { return history_; }
  // The edits until EndStep() form one step (one user gesture); see History::BeginGroup.
  void BeginStep() { history_.BeginGroup(); }
  void EndStep() { history_.EndGroup(scenes_.CurrentScene()); }
  // Starts a fresh history (New, Open, start-up); the state in force stays.
  void ForgetHistory() { history_.Clear(); }
  // Take back the last step in force, or make the next undone one again: the scenes, options,
  // revision and current scene become those before (after) it. Nothing, and nullptr, when there
  // is no such step. An open step is ended first.
  const Step* Undo();
  const Step* Redo();

 private:
  // No revision is ever this one, so a saved revision set to it differs from every state.
  static constexpr Revision kNoRevision = ~Revision{0};

  // The one place an edit takes its new revision and is recorded, `scene_before` being the
  // current scene before it.
  void Commit(Change change, std::string description, int scene_before);
  void SetSelections(std::vector<int> channels::ChannelOptions::*which,
                     const std::vector<int>& selections);

  SceneList scenes_;
  channels::ChannelOptions options_;
  History history_;
  Revision revision_ = 0;
  Revision saved_ = 0;
  // The last revision handed out; revisions only grow, so none is handed out twice.
  Revision last_issued_ = 0;
};

}  // namespace pelkor::scenes
