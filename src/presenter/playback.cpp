#include "presenter/playback.h"

#include <algorithm>
#include <chrono>

#include "exec/scene_frames.h"
#include "link/protocol.h"
#include "presenter/ids.h"
#include "presenter/window_table.h"

namespace pelkor::presenter {

namespace {

constexpr int kProgramRepeatMax = 65535;  // the controller's count travels in 16 bits
constexpr int kProgramLoopCount = 65535;  // the count that makes a stored program loop
constexpr int kProgramStartK = 1;
// How soon a step that found the port held by an upload looks again.
constexpr int kUploadRecheckMs = 20;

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
  view_.SetRange(ids::kRepeatCount, repeat.min, list ? repeat.max : kProgramRepeatMax);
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
  if (state_.UploadRunning) return;
  if (Source() != kSourceSceneList) {
    const int count = state_.LoopEnabled ? kProgramLoopCount : view_.Value(ids::kRepeatCount);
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
  schedule_.Play(selected, clock_.Now());
  ArmFor(schedule_.Due());
}

void Playback::PauseButtonClick() {
  if (state_.UploadRunning) return;
  if (Source() != kSourceSceneList) {
    link::PauseProgram(port_, view_.Value(ids::kExecAddress));
    return;
  }
  scene_timer_.Stop();
  schedule_.Pause();
  EnablePanels();
}

void Playback::StopButtonClick() {
  if (state_.UploadRunning) return;
  if (Source() != kSourceSceneList) {
    link::StopProgram(port_, view_.Value(ids::kExecAddress));
    return;
  }
  scene_timer_.Stop();
  schedule_.Stop();
  // Address 0 whatever addresses the scenes have: the channels of the usual single controller.
  exec::SendPlaybackStop(port_);
  view_.SetSelection(ids::kSceneList, -1);
  panels_.ScenePanelDisable();
  panels_.SignalPanelDisable();
  panels_.ExecutePanelDisable();
  panels_.ListPanelDisable();
  // Selecting a scene is the one way back: it restores every panel.
  view_.Enable(ids::kSceneList, true);
}

void Playback::SceneTimerTimer() {
  if (schedule_.State() != exec::PlaybackState::kPlaying) return;
  if (state_.UploadRunning) {
    // Nothing may come between an upload's frames; the show resumes once the port is free.
    scene_timer_.StartOnce(kUploadRecheckMs);
    return;
  }
  exec::PlaybackSettings settings;
  settings.loop = state_.LoopEnabled;
  settings.repeat_count = view_.Value(ids::kRepeatCount);
  const exec::PlaybackStep step = schedule_.Step(clock_.Now(), settings);

  for (const int index : step.show) {
    // The pass count goes down as the list starts over, before its first scene shows.
    if (index == 0 && step.repeat_count) view_.SetValue(ids::kRepeatCount, *step.repeat_count);
    ShowScene(index);
  }

  switch (step.next) {
    case exec::PlaybackNext::kWait:
      ArmFor(step.due);
      break;
    case exec::PlaybackNext::kYield:
      // A pass shown without a wait: the loop's next turn repaints and takes Pause or Stop first.
      scene_timer_.StartOnce(0);
      break;
    case exec::PlaybackNext::kEnded:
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

void Playback::ArmFor(exec::Clock::TimePoint due) {
  const exec::Clock::Duration left = std::max(due - clock_.Now(), exec::Clock::Duration::zero());
  // Rounded up: a timer that fires before the deadline would only be re-armed for the rest.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  scene_timer_.StartOnce(static_cast<int>(std::min<long long>(ms, 1LL << 30)));
}

void Playback::EnablePanels() {
  panels_.ScenePanelEnable();
  panels_.ListPanelEnable();
  panels_.SignalPanelEnable();
  panels_.ExecutePanelEnable();
}

}  // namespace pelkor::presenter
