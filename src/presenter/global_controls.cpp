/*
 * Applies one control's change across the channel strips. The speed and on/off handlers write each
 * channel's view controls before calling its strip, while the signal switch works through the
 * session and the scene display.
 */
#include "presenter/global_controls.h"

#include "channels/channel_options.h"
#include "presenter/ids.h"

namespace pelkor::presenter {

void GlobalControls::GlobalSpeedScroll() {
  const int g = view_.Value(ids::kGlobalSpeed);
  const std::string text = SceneDisplay::Decimal(g);
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const bool two_state = state_.Options.ChannelBinary[i];
    if (!two_state) {
      view_.SetValue(ids::SpeedSliderId(channel), g);
      view_.SetText(ids::SpeedEditId(channel), text);
    }
    // Outside the two-state test, so checked two-state channels are sent too.
    if (view_.IsChecked(ids::CheckBoxId(channel))) strips_.Send(channel);
  }
  display_.StripChanged();
}

void GlobalControls::SignalEnableClick() {
  const bool on = view_.IsChecked(ids::kSignalEnable);
  // Must precede MakeScene, whose commands need the port open.
  session_.SetSignal(on);
  if (on) {
    // The controller takes the state of the selected scene at once.
    display_.MakeScene(display_.Selected());
  }
  view_.FocusFrame();
}

void GlobalControls::OnOffAllClick() {
  state_.IsOn = !state_.IsOn;
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    view_.SetChecked(ids::CheckBoxId(channel), state_.IsOn);
    strips_.CheckBoxFunction(channel);
  }
}

}  // namespace pelkor::presenter
