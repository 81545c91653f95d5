#include "presenter/playback.h"

#include <algorithm>
#include <chrono>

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
    view_.SetToolTip(ids::kPlayButton, ControlRowOf(ids::kPlayButton).tooltip);
    view_.SetToolTip(ids::kPauseButton, ControlRowOf(ids::kPauseButton).tooltip);
    view_.FocusFrame();
  } else {
    view_.SetToolTip(ids::kPlayButton,
                     Source() == kSourceRam ? "Start RAM Program" : "Start ROM Program");
    view_.SetToolTip(ids::kPauseButton, "Play/Pause");
  }
}

void Playback::PlayButtonClick() {
  if (Source() != kSourceSceneList) {
    const int count = state_.LoopEnabled ? link::kEndlessCount : view_.Value(ids::kRepeatCount);
    const int address = view_.Value(ids::kExecAddress);
    if (Source() == kSourceRam) {
      link::StartRAMProgram(port_, kProgramStartK, count, address);
    } else {
      link::StartROMProgram(port_, kProgramStartK, count, address);
    }
    return;
  }

  const int selected = view_.Selection(ids::kSceneList);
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
  const exec::Clock::TimePoint now = clock_.Now();
  music_.StartAt(StartOf(selected), now);
  schedule_.Play(selected, now);
  session_.Hold(PortSession::Holder::kPlayback);
  ArmFor(schedule_.Due());
}

void Playback::PauseButtonClick() {
  if (Source() != kSourceSceneList) {
    link::PauseProgram(port_, view_.Value(ids::kExecAddress));
    return;
  }
  scene_timer_.Stop();
  schedule_.Pause();
  music_.Halt();
  session_.Release(PortSession::Holder::kPlayback);
  EnablePanels();
}

void Playback::StopButtonClick() {
  if (Source() != kSourceSceneList) {
    link::StopProgram(port_, view_.Value(ids::kExecAddress));
    return;
  }
  StopShow();
}

void Playback::StopShow() {
  scene_timer_.Stop();
  schedule_.Stop();
  music_.Halt();
  session_.Release(PortSession::Holder::kPlayback);
  // Address 0 whatever addresses the scenes have: the channels of the usual single controller.
  exec::SendPlaybackStop(port_);
  view_.SetSelection(ids::kSceneList, -1);
  panels_.ScenePanelDisable();
  panels_.SignalPanelDisable();
  panels_.ExecutePanelDisable();
  panels_.ListPanelDisable();
  // Selecting a scene is the one way back: it restores every panel.
  view_.Enable(ids::kSceneList, true);
  view_.Enable(ids::kForAllScenes, true);
}

void Playback::SceneTimerTimer() {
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
      music_.Halt();
      session_.Release(PortSession::Holder::kPlayback);
      EnablePanels();
      break;
    case exec::PlaybackNext::kIdle:
      break;
  }
}

void Playback::ShowScene(int index) {
  view_.SetSelection(ids::kSceneList, index);
  state_.Project.SetCurrentScene(index);
  display_.MakeScene(index);
}

exec::Clock::Duration Playback::StartOf(int index) const {
  exec::Clock::Duration start{};
  for (int k = 0; k < index; ++k) start += exec::SceneHoldTime(state_.Scenes.Table()[k]);
  return start;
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
