/*
 * Asks which channels are inverted or two-state and carries the answer into the project, the
 * strips and the scenes. Each dialog opens with the selections held in state_.Options; a confirmed
 * answer goes through state_.Project, a cancelled one only gives the frame its focus back. The
 * two-state path then compares the flags before and after, and resets the strip and scene values
 * of the channels that changed kind.
 */
#include "presenter/channel_option_dialogs.h"

#include "presenter/ids.h"

namespace pelkor::presenter {
namespace {

constexpr const char* kNoSpeedText = "---";

}  // namespace

void ChannelOptionDialogs::MenuInvertChannel() {
  const auto chosen =
      dialogs_.AskChannels(ChannelDialog::kInverted, state_.Options.InvertedSelections);
  if (chosen) state_.Project.SetInvertedSelections(*chosen);
  view_.FocusFrame();
}

void ChannelOptionDialogs::MenuBinChannel() {
  // Copied before the dialog because SetBinarySelections changes the flags in state_.Options, and
  // the loop needs the earlier ones to tell which channels changed.
  old_state_ = state_.Options;
  const auto chosen = dialogs_.AskChannels(ChannelDialog::kBinary, state_.Options.BinarySelections);
  if (chosen) {
    state_.Project.SetBinarySelections(*chosen);
    for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
      // Strip ids count channels from 1, the flag arrays and ClearChannel from 0: channel 18 is
      // index 17.
      const auto i = static_cast<std::size_t>(channel - 1);
      const bool two_state = state_.Options.ChannelBinary[i];
      if (two_state == old_state_.ChannelBinary[i]) continue;
      ResetStrip(channel, two_state);
      state_.Project.ClearChannel(channel - 1);
    }
  }
  view_.FocusFrame();
}

void ChannelOptionDialogs::ResetStrip(int channel, bool two_state) {
  const int position = ids::PositionSliderId(channel);
  const int speed = ids::SpeedSliderId(channel);
  const int position_field = ids::PositionEditId(channel);
  const int speed_field = ids::SpeedEditId(channel);
  if (two_state) {
    view_.SetRange(position, 0, 1);
    view_.SetValue(position, 0);
    view_.SetEditable(position_field, false);
    view_.SetText(position_field, "0");
    view_.Enable(speed, false);
    view_.SetValue(speed, 1);
    view_.Enable(speed_field, false);
    view_.SetText(speed_field, kNoSpeedText);
  } else {
    view_.SetRange(position, channels::kMinPosition, channels::kMaxPosition);
    view_.SetValue(position, channels::kDefaultPosition);
    view_.SetEditable(position_field, true);
    view_.SetText(position_field, SceneDisplay::Decimal(channels::kDefaultPosition));
    // A disabled scene panel (playback) keeps its controls disabled; enabling it again brings
    // these back with the rest.
    view_.Enable(speed, state_.ScenePanelEnabled);
    view_.SetValue(speed, channels::kDefaultSpeed);
    view_.Enable(speed_field, state_.ScenePanelEnabled);
    view_.SetText(speed_field, SceneDisplay::Decimal(channels::kDefaultSpeed));
  }
  view_.SetChecked(ids::CheckBoxId(channel), false);
}

}  // namespace pelkor::presenter
