#include "presenter/playback.h"

#include <algorithm>
#include <chrono>

#include "exec/safe_start.h"
#include "exec/scene_frames.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/window_table.h"

namespace pelkor::presenter {

namespace {

constexpr int kProgramStartK = 1;

}  // namespace

int Playback::Source() const {
  return view_.Selection(ids::kSourceChoice);
}

void Playback::LoopEnableButtonClick() {
  // A looping list plays without end, so its repeat count is meaningless while the loop is on.
  state_.LoopEnabled = !state_.LoopEnabled;
  view_.ShowLoopLamp(state_.LoopEnabled);
  view_.Enable(ids::kRepeatCount, !state_.LoopEnabled);
}

void Playback::SourceChoiceSelected() {
  const bool list = Source() == kSourceSceneList;
  view_.Enable(ids::kExecAddress, !list);
  view_.Enable(ids::kWxStaticText58, !list);
  // The list's count is the field's first range; a stored program's is the controller's.
  const ControlRow& repeat = ControlRowOf(ids::kRepeatCount);
  view_.SetRange(ids::kRepeatCount, repeat.min, list ? repeat.max : link::kMaxCount);
  if (list) {
    view_.SetToolTip(ids::kPlayButton, text::Tr(ControlRowOf(ids::kPlayButton).tooltip));
    view_.SetToolTip(ids::kPauseButton, text::Tr(ControlRowOf(ids::kPauseButton).tooltip));
    view_.FocusFrame();
  } else {
    view_.SetToolTip(ids::kPlayButton,
                     Source() == kSourceRam ? text::Tr("Uruchom program z pamięci RAM")
                                            : text::Tr("Uruchom program z pamięci ROM"));
    // The controller's one command pauses a stored program and resumes it.
    view_.SetToolTip(ids::kPauseButton, text::Tr("Wstrzymaj/wznów"));
  }
}

void Playback::PlayButtonClick() {
  if (Source() != kSourceSceneList) {
    const int count = state_.LoopEnabled ? link::kEndlessCount : view_.Value(ids::kRepeatCount);
    const int address = view_.Value(ids::kExecAddress);
    if (lead_in_ != LeadIn::kNone) return;
    if (state_.Settings.safe_start.enabled) {
      const scenes::SceneTable& table = state_.Scenes.Table();
      for (int k = 0; k <= table.LastScene && k < scenes::kSceneCapacity; ++k) {
        if (exec::SceneFieldAddress(table[k].Address) != address) continue;
        lead_count_ = count;
        lead_source_ = Source();
        lead_address_ = address;
        lead_in_ = LeadIn::kProgram;
        session_.Hold(PortSession::Holder::kPlayback);
        StartLeadIn(table[k], address);
        return;
      }
    }
    StartProgram(Source(), count, address);
    return;
  }

  const int selected = display_.Selected();
  // Without a scene selected there is nothing to hold: Play changes nothing.
  if (!state_.Scenes.InUse(selected)) return;
  // Play sends nothing: the selected scene went out when it was selected or edited.
  display_.SaveScene(selected);
  panels_.ScenePanelDisable();
  panels_.ListPanelDisable();
  panels_.SignalPanelDisable();
  view_.Enable(ids::kSourceChoice, false);
  // Applying a value to every scene is a list edit, and no list edit runs while a show plays.
  view_.Enable(ids::kForAllScenes, false);
  session_.Hold(PortSession::Holder::kPlayback);
  if (state_.Settings.safe_start.enabled) {
    schedule_.Pause();
    lead_in_ = LeadIn::kList;
    on_air_.Publish(false);
    lead_scene_ = selected;
    StartLeadIn(state_.Scenes[selected], view_.Value(ids::kSceneAddress));
    return;
  }
  lead_in_ = LeadIn::kNone;
  StartShow(selected);
}

void Playback::StartShow(int scene) {
  const exec::Clock::TimePoint now = clock_.Now();
  music_.StartAt(exec::SceneStart(state_.Scenes.Table(), scene), now);
  schedule_.Play(scene, now);
  on_air_.Publish(true);
  ArmFor(schedule_.Due());
}

void Playback::StartProgram(int source, int count, int address) {
  if (source == kSourceRam) {
    link::StartRAMProgram(port_, kProgramStartK, count, address);
  } else {
    link::StartROMProgram(port_, kProgramStartK, count, address);
  }
}

void Playback::StartLeadIn(const scenes::Scene& scene, int address) {
  const scenes::SafeStart& safe = state_.Settings.safe_start;
  const exec::MotionModel model{state_.Settings.units_per_second_per_speed};
  const exec::Clock::Duration wait =
      exec::SendLeadIn(port_, scene, state_.Options, address, safe.speed, model,
                       display_.AtRest() ? &state_.Settings.rest_pose : nullptr);
  display_.NoteMovesSent();
  lead_due_ = clock_.Now() + wait;
  ArmFor(lead_due_);
}

void Playback::EndLeadIn() {
  if (lead_in_ == LeadIn::kProgram) {
    EndLeadInWait();
    StartProgram(lead_source_, lead_count_, lead_address_);
    return;
  }
  lead_in_ = LeadIn::kNone;
  // The show proper, as Play without safe start gives it, from the scene sent as always.
  ShowScene(lead_scene_);
  StartShow(lead_scene_);
}

bool Playback::SendRestInsteadOfStop() {
  const scenes::ProjectSettings& settings = state_.Settings;
  if (!settings.safe_start.enabled || settings.rest_pose.empty()) return false;
  exec::SendRestPose(port_, settings.rest_pose, state_.Options, settings.safe_start.speed);
  display_.NoteRestSent();
  return true;
}

void Playback::EndLeadInWait() {
  lead_in_ = LeadIn::kNone;
  scene_timer_.Stop();
  session_.Release(PortSession::Holder::kPlayback);
}

void Playback::EndShow() {
  EndLeadInWait();
  music_.Halt();
  on_air_.Publish(false);
}

void Playback::PauseButtonClick() {
  if (lead_in_ == LeadIn::kProgram) {
    // The program was never started: the lead-in ends, and so does the wait for it.
    EndLeadInWait();
    return;
  }
  if (Source() != kSourceSceneList) {
    link::PauseProgram(port_, view_.Value(ids::kExecAddress));
    return;
  }
  schedule_.Pause();
  EndShow();
  EnablePanels();
}

void Playback::StopButtonClick() {
  if (Source() != kSourceSceneList || lead_in_ == LeadIn::kProgram) {
    if (lead_in_ == LeadIn::kProgram) EndLeadInWait();
    link::StopProgram(port_, view_.Value(ids::kExecAddress));
    SendRestInsteadOfStop();
    return;
  }
  StopShow();
}

void Playback::StopShow() {
  if (lead_in_ == LeadIn::kProgram) {
    // The program was never started, and the list was never shown: nothing to stop on the line.
    EndLeadInWait();
    return;
  }
  schedule_.Stop();
  EndShow();
  // Address 0 whatever addresses the scenes have: the channels of the usual single controller.
  if (!SendRestInsteadOfStop()) exec::SendPlaybackStop(port_);
  display_.Deselect();
  panels_.ScenePanelDisable();
  panels_.SignalPanelDisable();
  panels_.ExecutePanelDisable();
  panels_.ListPanelDisable();
  // Selecting a scene is the one way back: it restores every panel.
  view_.Enable(ids::kSceneList, true);
  view_.Enable(ids::kForAllScenes, true);
}

void Playback::Halt() {
  if (!Playing()) return;
  if (schedule_.State() == exec::PlaybackState::kPlaying) schedule_.Pause();
  EndShow();
}

void Playback::SceneTimerTimer() {
  if (lead_in_ != LeadIn::kNone) {
    // A timer event that comes early is re-armed for the rest and changes nothing.
    if (clock_.Now() < lead_due_) return ArmFor(lead_due_);
    return EndLeadIn();
  }
  if (!Playing()) return;
  exec::PlaybackSettings settings;
  settings.loop = state_.LoopEnabled;
  settings.repeat_count = view_.Value(ids::kRepeatCount);
  settings.baud = session_.BaudRate();
  const exec::Clock::TimePoint due = schedule_.Due();
  const exec::Clock::TimePoint now = clock_.Now();
  const exec::PlaybackStep step = schedule_.Step(now, settings);
  if (step.new_pass) {
    // The pass starts when the schedule counts it as started (see PlaybackSchedule::Step).
    music_.StartAt(exec::Clock::Duration::zero(), now - due > exec::kStallLimit ? now : due);
  }

  for (const int index : step.show) {
    // The pass count goes down as the list starts over, before its first scene shows.
    if (index == 0 && step.repeat_count) view_.SetValue(ids::kRepeatCount, *step.repeat_count);
    ShowScene(index);
  }

  switch (step.next) {
    case exec::PlaybackNext::kWait:
      ArmFor(step.due);
      break;
    case exec::PlaybackNext::kEnded:
      EndShow();
      EnablePanels();
      break;
    case exec::PlaybackNext::kIdle:
      break;
  }
}

void Playback::Rehold() {
  if (!Playing()) return;
  schedule_.Rehold();
  SceneTimerTimer();
}

void Playback::ShowScene(int index) {
  display_.Select(index);
  display_.MakeScene(index);
  if (lead_in_ == LeadIn::kNone && schedule_.State() == exec::PlaybackState::kPlaying) {
    on_air_.Publish(true);
  }
}

std::optional<Playback::OnAir> Playback::OnAirNow() {
  if (lead_in_ != LeadIn::kNone || schedule_.State() != exec::PlaybackState::kPlaying) {
    return std::nullopt;
  }
  return OnAir{schedule_.Current(), clock_.Now() - schedule_.HeldSince()};
}

void Playback::ArmFor(exec::Clock::TimePoint due) {
  scene_timer_.StartOnce(exec::TimerMilliseconds(due, clock_.Now()));
}

void Playback::EnablePanels() {
  panels_.ScenePanelEnable();
  panels_.ListPanelEnable();
  panels_.SignalPanelEnable();
  panels_.ExecutePanelEnable();
  view_.Enable(ids::kForAllScenes, true);
}

}  // namespace pelkor::presenter
