/*
 * Feeds game controller events into the channel strips by way of the same view controls the user
 * operates. ControllerEvents sends each axis or button event to Axis or Button, which look up the
 * project's mapping, set the slider or check box, then call the strip's handler.
 * MenuGameController replaces that mapping.
 */
#include "presenter/game_control.h"

#include <algorithm>
#include <cmath>

#include "presenter/ids.h"

namespace pelkor::presenter {

// Clamps the value, scales it to 0..1, then interpolates between the two ends, which swap when
// reversed. With min 0 and max 200, a value three quarters along the axis gives 150, or 50
// reversed. The cast to double keeps the division from truncating to 0 short of the far end.
int GameControl::AxisPosition(const scenes::AxisMapping& mapping, int value) {
  const double travel =
      static_cast<double>(std::clamp(value, input::kAxisMin, input::kAxisMax) - input::kAxisMin) /
      (input::kAxisMax - input::kAxisMin);
  const double from = mapping.reversed ? mapping.max : mapping.min;
  const double to = mapping.reversed ? mapping.min : mapping.max;
  return static_cast<int>(std::lround(from + (to - from) * travel));
}

void GameControl::ControllerEvents(const std::vector<input::ControllerEvent>& events) {
  // The strips take no moves while they are not the user's (a show plays, a show was stopped).
  if (!state_.ScenePanelEnabled) return;
  for (const input::ControllerEvent& e : events) {
    switch (e.kind) {
      case input::ControllerEvent::Kind::kAxis:
        Axis(e.index, e.value);
        break;
      case input::ControllerEvent::Kind::kButton:
        Button(e.index, e.value != 0);
        break;
      case input::ControllerEvent::Kind::kAdded:
      case input::ControllerEvent::Kind::kRemoved:
        // A device leaving moves nothing: its channels stay where it put them.
        break;
    }
  }
}

void GameControl::Axis(int axis, int value) {
  for (const scenes::AxisMapping& m : state_.Settings.gamepad.axes) {
    // The search goes on after a match, so one axis can drive several channels; the range check
    // also guards the channel - 1 index below.
    if (m.axis != axis || m.channel < 1 || m.channel > channels::kChannelCount) continue;
    const bool two_state = state_.Options.ChannelBinary[static_cast<std::size_t>(m.channel - 1)];
    const int position = two_state ? (value > 0 ? 1 : 0) : AxisPosition(m, value);
    const int slider = ids::PositionSliderId(m.channel);
    if (view_.Value(slider) == position) continue;
    // The slider is set first, because the strip's handler is given only the channel number.
    view_.SetValue(slider, position);
    strips_.SliderPositionFunction(m.channel);
  }
}

void GameControl::Button(int button, bool down) {
  for (const scenes::ButtonMapping& m : state_.Settings.gamepad.buttons) {
    if (m.button != button || m.channel < 1 || m.channel > channels::kChannelCount) continue;
    const int box = ids::CheckBoxId(m.channel);
    bool checked = view_.IsChecked(box);
    if (m.mode == scenes::ButtonMapping::Mode::kToggle) {
      // A toggle acts on the press alone; acting on the release as well would undo it.
      if (!down) continue;
      checked = !checked;
    } else {
      // In hold mode the box copies the button, and a report that matches the box sends nothing.
      if (checked == down) continue;
      checked = down;
    }
    view_.SetChecked(box, checked);
    strips_.CheckBoxFunction(m.channel);
  }
}

void GameControl::MenuGameController() {
  if (const std::optional<scenes::GamepadMapping> mapping =
          dialogs_.AskGameController(state_.Settings.gamepad, devices_)) {
    state_.Project.EditSettings(text::Tr("kontroler gier"),
                                [&](scenes::ProjectSettings& s) { s.gamepad = *mapping; });
  }
  view_.FocusFrame();
}

}  // namespace pelkor::presenter
