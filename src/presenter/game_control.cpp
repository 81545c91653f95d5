#include "presenter/game_control.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "presenter/ids.h"

namespace pelkor::presenter {

bool GameControl::AtRest(int value, bool trigger) {
  return trigger ? value <= kTriggerDeadZone : std::abs(value) <= kStickDeadZone;
}

double GameControl::Travel(int value, bool trigger) {
  const int v = std::clamp(value, trigger ? 0 : input::kAxisMin, input::kAxisMax);
  if (AtRest(v, trigger)) return trigger ? 0.0 : 0.5;
  if (trigger) {
    return static_cast<double>(v - kTriggerDeadZone) / (input::kAxisMax - kTriggerDeadZone);
  }
  // Each half of a stick's travel beyond the dead zone spans half the range; the negative half
  // is one step longer.
  const int end = v > 0 ? input::kAxisMax : -input::kAxisMin;
  const double beyond = static_cast<double>(std::abs(v) - kStickDeadZone) / (end - kStickDeadZone);
  return v > 0 ? 0.5 + beyond / 2 : 0.5 - beyond / 2;
}

int GameControl::AxisPosition(const scenes::AxisMapping& mapping, int value, bool trigger) {
  const double from = mapping.reversed ? mapping.max : mapping.min;
  const double to = mapping.reversed ? mapping.min : mapping.max;
  return static_cast<int>(std::lround(from + (to - from) * Travel(value, trigger)));
}

void GameControl::ControllerEvents(const std::vector<input::ControllerEvent>& events) {
  for (const input::ControllerEvent& e : events) {
    switch (e.kind) {
      case input::ControllerEvent::Kind::kAxis:
        Axis(e);
        break;
      case input::ControllerEvent::Kind::kButton:
        // The strips take no moves while they are not the user's (a show plays, a show was
        // stopped).
        if (state_.ScenePanelEnabled) Button(e.index, e.value != 0);
        break;
      case input::ControllerEvent::Kind::kAdded:
        break;
      case input::ControllerEvent::Kind::kRemoved:
        // A device leaving moves nothing: its channels stay where it put them.
        moved_.erase(moved_.lower_bound({e.device, std::numeric_limits<int>::min()}),
                     moved_.upper_bound({e.device, std::numeric_limits<int>::max()}));
        break;
    }
  }
}

void GameControl::Axis(const input::ControllerEvent& event) {
  // Whether the stick is held is followed even while the strips are not the user's, so that one
  // let go during a show does not move its channel afterwards.
  const std::pair<int, int> key{event.device, event.index};
  const bool at_rest = AtRest(event.value, event.trigger);
  const bool let_go = at_rest && moved_.erase(key) != 0;
  if (!at_rest) moved_.insert(key);
  if (!state_.ScenePanelEnabled || (at_rest && !let_go)) return;
  for (const scenes::AxisMapping& m : state_.Settings.gamepad.axes) {
    if (m.axis != event.index || m.channel < 1 || m.channel > channels::kChannelCount) continue;
    const bool two_state = state_.Options.ChannelBinary[static_cast<std::size_t>(m.channel - 1)];
    const int position = two_state ? (Travel(event.value, event.trigger) > 0.5 ? 1 : 0)
                                   : AxisPosition(m, event.value, event.trigger);
    const int slider = ids::PositionSliderId(m.channel);
    if (view_.Value(slider) == position) continue;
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
      if (!down) continue;
      checked = !checked;
    } else {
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
