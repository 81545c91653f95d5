// The four groups of controls that are enabled and disabled together.

#include "presenter/ids.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {

void MainPresenter::ScenePanelEnable() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    view_.Enable(ids::PositionEditId(channel), true);
    view_.Enable(ids::PositionSliderId(channel), true);
    // A two-state channel has no speed: its speed controls stay as the option left them.
    if (!options_.ChannelBinary[static_cast<std::size_t>(channel - 1)]) {
      view_.Enable(ids::SpeedEditId(channel), true);
      view_.Enable(ids::SpeedSliderId(channel), true);
    }
    view_.Enable(ids::CheckBoxId(channel), true);
  }
  view_.Enable(ids::kGlobalSpeed, true);
  view_.Enable(ids::kSceneAddress, true);
  view_.Enable(ids::kSceneDelay, true);
  scene_panel_enabled_ = true;
}

void MainPresenter::ScenePanelDisable() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    view_.Enable(ids::PositionEditId(channel), false);
    view_.Enable(ids::SpeedEditId(channel), false);
    view_.Enable(ids::PositionSliderId(channel), false);
    view_.Enable(ids::SpeedSliderId(channel), false);
    view_.Enable(ids::CheckBoxId(channel), false);
  }
  view_.Enable(ids::kGlobalSpeed, false);
  view_.Enable(ids::kSceneAddress, false);
  view_.Enable(ids::kSceneDelay, false);
  scene_panel_enabled_ = false;
}

void MainPresenter::SignalPanelEnable() {
  view_.Enable(ids::kOnOffAll, true);
  view_.Enable(ids::kSignalEnable, true);
}

void MainPresenter::SignalPanelDisable() {
  view_.Enable(ids::kOnOffAll, false);
  view_.Enable(ids::kSignalEnable, false);
}

void MainPresenter::ListPanelEnable() {
  view_.Enable(ids::kSceneList, true);
  view_.Enable(ids::kSceneOrderControl, true);
  view_.Enable(ids::kDeleteScene, true);
  view_.Enable(ids::kAddScene, true);
}

void MainPresenter::ListPanelDisable() {
  view_.Enable(ids::kSceneList, false);
  view_.Enable(ids::kSceneOrderControl, false);
  view_.Enable(ids::kDeleteScene, false);
  view_.Enable(ids::kAddScene, false);
}

void MainPresenter::ExecutePanelEnable() {
  // While looping the repeat count means nothing, so it stays disabled.
  if (!loop_enabled_) view_.Enable(ids::kRepeatCount, true);
  view_.Enable(ids::kSourceChoice, true);
  view_.Enable(ids::kLoopEnableButton, true);
  view_.Enable(ids::kPauseButton, true);
  view_.Enable(ids::kStopButton, true);
  view_.Enable(ids::kPlayButton, true);
  // The address serves only a program stored in the controller.
  if (view_.Selection(ids::kSourceChoice) != kSourceSceneList) {
    view_.Enable(ids::kExecAddress, true);
    view_.Enable(ids::kWxStaticText58, true);
  }
  view_.Enable(ids::kExecutePanel, true);
}

void MainPresenter::ExecutePanelDisable() {
  view_.Enable(ids::kRepeatCount, false);
  view_.Enable(ids::kSourceChoice, false);
  view_.Enable(ids::kLoopEnableButton, false);
  view_.Enable(ids::kPauseButton, false);
  view_.Enable(ids::kStopButton, false);
  view_.Enable(ids::kPlayButton, false);
  view_.Enable(ids::kExecAddress, false);
  view_.Enable(ids::kWxStaticText58, false);
  view_.Enable(ids::kExecutePanel, false);
}

}  // namespace pelkor::presenter
