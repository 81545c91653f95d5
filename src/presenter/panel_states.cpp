// The four groups of controls that are enabled and disabled together.

#include "presenter/ids.h"
#include "presenter/panel_states.h"

namespace pelkor::presenter {

// Channels count from 1 in the control ids but from 0 in ChannelBinary, so channel 1 reads element
// 0. Speed controls of a two-state channel are skipped rather than disabled, so whatever state
// they had before the call remains.
void PanelStates::ScenePanelEnable() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    view_.Enable(ids::PositionEditId(channel), true);
    view_.Enable(ids::PositionSliderId(channel), true);
    // A two-state channel has no speed: its speed controls stay as the option left them.
    if (!state_.Options.ChannelBinary[static_cast<std::size_t>(channel - 1)]) {
      view_.Enable(ids::SpeedEditId(channel), true);
      view_.Enable(ids::SpeedSliderId(channel), true);
    }
    view_.Enable(ids::CheckBoxId(channel), true);
  }
  view_.Enable(ids::kGlobalSpeed, true);
  view_.Enable(ids::kSceneAddress, true);
  view_.Enable(ids::kSceneDelay, true);
  state_.ScenePanelEnabled = true;
}

// Needs no two-state check, since disabling is right for the speed controls of either kind of
// channel. A following ScenePanelEnable() brings back those of the other channels only.
void PanelStates::ScenePanelDisable() {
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
  state_.ScenePanelEnabled = false;
}

// Unlike the scene panel, this group records no flag in the shared state.
void PanelStates::SignalPanelEnable() {
  view_.Enable(ids::kOnOffAll, true);
  view_.Enable(ids::kSignalEnable, true);
}

void PanelStates::SignalPanelDisable() {
  view_.Enable(ids::kOnOffAll, false);
  view_.Enable(ids::kSignalEnable, false);
}

void PanelStates::ListPanelEnable() {
  view_.Enable(ids::kSceneList, true);
  view_.Enable(ids::kSceneOrderControl, true);
  view_.Enable(ids::kDeleteScene, true);
  view_.Enable(ids::kAddScene, true);
}

// The earlier state of the controls is not saved, so ListPanelEnable() turns on all four, whatever
// they were before.
void PanelStates::ListPanelDisable() {
  view_.Enable(ids::kSceneList, false);
  view_.Enable(ids::kSceneOrderControl, false);
  view_.Enable(ids::kDeleteScene, false);
  view_.Enable(ids::kAddScene, false);
}

// Looping and the selected source are read at the moment of the call, so both must be up to date
// beforehand. A control whose condition fails is left alone, not disabled. After
// ExecutePanelDisable(), with looping on and the scene list as source, this call leaves the repeat
// count, the address and its label disabled and enables the rest.
void PanelStates::ExecutePanelEnable() {
  // While looping the repeat count means nothing, so it stays disabled.
  if (!state_.LoopEnabled) view_.Enable(ids::kRepeatCount, true);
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

// Disables without conditions and changes neither the loop flag nor the source selection, so
// ExecutePanelEnable() can work out from them which controls to bring back.
void PanelStates::ExecutePanelDisable() {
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
