#include "presenter/channel_option_dialogs.h"

#include "presenter/ids.h"

namespace pelkor::presenter {
namespace {

constexpr const char* kNoSpeedText = "---";

bool SameFlags(const channels::ChannelOptions& a, const channels::ChannelOptions& b) {
  return a.ChannelInverted == b.ChannelInverted && a.ChannelBinary == b.ChannelBinary;
}

}  // namespace

void ChannelOptionDialogs::MenuInvertChannel() {
  const channels::ChannelOptions before = state_.Options;
  const auto chosen =
      dialogs_.AskChannels(ChannelDialog::kInverted, state_.Options.InvertedSelections);
  if (chosen) {
    state_.Options.InvertedSelections = *chosen;
    state_.Options.RebuildFlags();
    if (!SameFlags(before, state_.Options)) state_.Modified = true;
  }
  view_.FocusFrame();
}

void ChannelOptionDialogs::MenuBinChannel() {
  old_state_ = state_.Options;
  const auto chosen = dialogs_.AskChannels(ChannelDialog::kBinary, state_.Options.BinarySelections);
  if (chosen) {
    state_.Options.BinarySelections = *chosen;
    state_.Options.RebuildFlags();
    for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
      const auto i = static_cast<std::size_t>(channel - 1);
      const bool two_state = state_.Options.ChannelBinary[i];
      if (two_state == old_state_.ChannelBinary[i]) continue;
      ResetStrip(channel, two_state);
      ClearChannelInScenes(channel);
    }
    if (!SameFlags(old_state_, state_.Options)) state_.Modified = true;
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

void ChannelOptionDialogs::ClearChannelInScenes(int channel) {
  // Records past the last scene in use are cleared already; the scenes in use are rewritten
  // through the list, which keeps its invariants.
  const auto i = static_cast<std::size_t>(channel - 1);
  for (int k = 0; k <= state_.Scenes.LastScene(); ++k) {
    const scenes::Scene& scene = state_.Scenes[k];
    scenes::SceneFields fields;
    fields.Address = scene.Address;
    fields.Delay = scene.Delay;
    fields.Position = scene.Position;
    fields.Speed = scene.Speed;
    fields.Position[i] = 0;
    fields.Speed[i] = 0;
    state_.Scenes.Store(k, fields);
  }
}

}  // namespace pelkor::presenter
