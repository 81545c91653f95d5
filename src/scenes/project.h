#pragma once
// The project: the scene list and the channel options, the two things a project file keeps, and
// the settings kept beside it (NAME.srv.pelkor), with the one path every change to them takes.
//
// Guarantees:
//  - Every change goes through one of the edit methods below; nothing else can reach the scenes'
//    records, the options or the settings. Each edit that changes what a save would write takes a new revision;
//    an edit that changes nothing (a store of the values already held, a rename to the same name,
//    a confirmation of the flags in force) keeps the revision.
//  - Revisions are never reused: a revision names one state of the project, so "the project
//    differs from the saved one" is Revision() != the saved revision. A history that brings back
//    an earlier state can bring back its revision with it, and the project is unmodified again
//    when that state is the saved one.
//  - Selecting a scene (SetCurrentScene) is not an edit: it changes nothing a save writes.
//  - Modified() is exactly "the revision in force is not the saved one": true from the first edit
//    after MarkSaved() until an undo (or an edit that takes its step back) returns to the saved
//    revision or the next MarkSaved(), and always after MarkUnsaved() until the next MarkSaved().
//  - Every edit that takes a new revision is recorded in the history (see history.h): Undo() and
//    Redo() bring back the state before and after a step with its revision, so undoing back to
//    the saved state makes Modified() false again. A settings edit is a step like a scene edit.
//  - Every edit, undo, redo, replacement and save is published to the subscribers (Subscribe)
//    once it is complete, so what shows the project follows it without polling. An edit made of
//    several changes (ReplaceScenes) is published once, at its end.

#include <cstdint>
#include <string>
#include <vector>

#include "channels/channel_options.h"
#include "scenes/history.h"
#include "scenes/project_settings.h"
#include "scenes/publisher.h"
#include "scenes/scene_list.h"

namespace pelkor::scenes {

// What a project tells its subscribers.
struct ProjectEvent {
  enum class Kind {
    kEdited,    // an edit took a new revision
    kUndone,    // Undo() brought back the state before a step
    kRedone,    // Redo() made a step again
    kReplaced,  // the whole project is another one (start-up, New, Open): history forgotten
    kSaved,     // the state in force is (MarkSaved) or is not (MarkUnsaved) what a file holds
  };
  Kind kind = Kind::kEdited;
  std::uint64_t revision = 0;
  // The parts the event touched: all three for kReplaced, none for kSaved.
  bool scenes = false;
  bool options = false;
  bool settings = false;
};

class Project {
 public:
  using Revision = std::uint64_t;

  Project() = default;

  const SceneList& Scenes() const { return scenes_; }
  const channels::ChannelOptions& Options() const { return options_; }
  const ProjectSettings& Settings() const { return settings_; }

  // ---- Notification -----------------------------------------------------------------------------
  // `callback` receives every event from now until the subscription ends (see publisher.h). It
  // runs after the project is in its new state, and must not edit the project.
  [[nodiscard]] Subscription Subscribe(std::function<void(const ProjectEvent&)> callback) {
    return events_.Subscribe(std::move(callback));
  }

  // ---- Revisions ------------------------------------------------------------------------------
  Revision CurrentRevision() const { return revision_; }
  // The project differs from the state last created, opened or saved.
  bool Modified() const { return revision_ != saved_; }
  // The state in force is the one a file now holds (saved).
  void MarkSaved();
  // The state in force differs from every saved one (a file read with losses, and nothing else):
  // Modified() until the next MarkSaved().
  void MarkUnsaved();

  // ---- The whole project at once: the history is forgotten, the project is unmodified ----------
  // The project becomes what a file holds (Open); the current scene is the first.
  void Replace(const SceneTable& table, const channels::ChannelOptions& options,
               const ProjectSettings& settings);
  // A fresh project (start-up, New): one scene `name` with delay `delay`, the settings' defaults,
  // and `options`.
  void Renew(const std::string& name, std::int32_t delay, const channels::ChannelOptions& options);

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

  // ---- Settings kept beside the file: each change is one edit named `description` -------------
  // The settings become `next`; nothing, and no revision, when they already are. True when they
  // changed. `description` names the step as the menu shows it ("łagodny start"). An edit that
  // brings back the settings the newest step of the same description started from (a switch
  // flipped back, with nothing to redo) takes that step away instead: the revision is the one
  // before it, so a setting toggled twice leaves a saved project unmodified.
  bool SetSettings(const ProjectSettings& next, const std::string& description);
  // `edit` changes a copy of the settings, which then becomes them as SetSettings does.
  template <class Edit>
  bool EditSettings(const std::string& description, Edit&& edit) {
    ProjectSettings next = settings_;
    edit(next);
    return SetSettings(next, description);
  }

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
  void Publish(ProjectEvent::Kind kind, bool scenes, bool options, bool settings);
  ProjectParts Parts() { return {scenes_, options_, settings_}; }
  void SetSelections(std::vector<int> channels::ChannelOptions::*which,
                     const std::vector<int>& selections);

  SceneList scenes_;
  channels::ChannelOptions options_;
  ProjectSettings settings_;
  History history_;
  Publisher<ProjectEvent> events_;
  // While an edit of several changes runs, Commit() collects what they touched instead of
  // publishing each: the edit publishes once at its end.
  bool batching_ = false;
  ProjectEvent batched_;
  Revision revision_ = 0;
  Revision saved_ = 0;
  // The last revision handed out; revisions only grow, so none is handed out twice.
  Revision last_issued_ = 0;
};

}  // namespace pelkor::scenes
