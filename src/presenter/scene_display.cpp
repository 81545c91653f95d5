// Moving a scene between the table and the strips, and the scene list box.

#include "presenter/scene_display.h"

#include <cstdio>

#include "exec/safe_start.h"
#include "exec/scene_frames.h"
#include "presenter/ids.h"
#include "scenes/cp1250.h"

namespace pelkor::presenter {

namespace {

// What a two-state channel's speed field shows: it has no speed.
constexpr const char* kNoSpeedText = "---";
// The speed slider of a two-state channel always stands at 1.
constexpr int kTwoStateSpeedSlider = 1;
// The position slider of a two-state channel: 1 on, 0 off.
constexpr int kTwoStateOn = 1;
constexpr int kTwoStateOff = 0;

}  // namespace

std::string SceneDisplay::DisplayName(const std::string& name_bytes) {
  return scenes::Cp1250ToUtf8(name_bytes);
}

std::string SceneDisplay::Decimal(int value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return text;
}

void SceneDisplay::ClearScene() {
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    view_.SetText(ids::PositionEditId(channel), Decimal(channels::kDefaultPosition));
    view_.SetText(ids::SpeedEditId(channel), Decimal(channels::kDefaultSpeed));
    view_.SetValue(ids::PositionSliderId(channel), channels::kDefaultPosition);
    view_.SetValue(ids::SpeedSliderId(channel), channels::kDefaultSpeed);
    view_.SetChecked(ids::CheckBoxId(channel), false);
  }
  view_.SetValue(ids::kGlobalSpeed, channels::kDefaultSpeed);
  view_.SetValue(ids::kSceneAddress, scenes::kDefaultAddress);
  view_.SetValue(ids::kSceneDelay, scenes::kDefaultDelay);
}

scenes::SceneFields SceneDisplay::StripFields() const {
  scenes::SceneFields fields;
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const bool on = view_.IsChecked(ids::CheckBoxId(channel));
    fields.Position[i] = on ? view_.Value(ids::PositionSliderId(channel)) : 0;
    fields.Speed[i] = on ? view_.Value(ids::SpeedSliderId(channel)) : 0;
  }
  fields.Address = static_cast<std::uint8_t>(view_.Value(ids::kSceneAddress) & 0xFF);
  fields.Delay = view_.Value(ids::kSceneDelay);
  return fields;
}

void SceneDisplay::SaveScene(int index) {
  // A record past the last scene must stay cleared (a later insert reuses it as a fresh scene),
  // so a store without a scene in use behind it writes nothing.
  state_.Project.Store(index, StripFields());
  view_.FocusFrame();
}

void SceneDisplay::StripChanged() {
  if (capture_ != nullptr) {
    capture_->Capture();
    view_.FocusFrame();
    return;
  }
  SaveScene(Selected());
}

void SceneDisplay::MakeScene(int index) {
  if (index < 0 || index >= scenes::kSceneCapacity) return;
  const scenes::Scene& scene = state_.Scenes[index];

  view_.SetValue(ids::kSceneAddress, scene.Address);
  view_.SetValue(ids::kSceneDelay, scene.Delay);
  view_.SetText(ids::kScenePanel, DisplayName(scene.Name));

  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const auto i = static_cast<std::size_t>(channel - 1);
    const int position = scene.Position[i];
    const int speed = scene.Speed[i];
    const bool on = position != 0;

    view_.SetChecked(ids::CheckBoxId(channel), on);
    if (state_.Options.ChannelBinary[i]) {
      const int slider = on ? kTwoStateOn : kTwoStateOff;
      view_.SetValue(ids::PositionSliderId(channel), slider);
      view_.SetText(ids::PositionEditId(channel), Decimal(slider));
      view_.SetValue(ids::SpeedSliderId(channel), kTwoStateSpeedSlider);
      view_.SetText(ids::SpeedEditId(channel), kNoSpeedText);
    } else if (on) {
      view_.SetValue(ids::PositionSliderId(channel), position);
      view_.SetText(ids::PositionEditId(channel), Decimal(position));
      view_.SetValue(ids::SpeedSliderId(channel), speed);
      view_.SetText(ids::SpeedEditId(channel), Decimal(speed));
    } else {
      view_.SetValue(ids::PositionSliderId(channel), channels::kDefaultPosition);
      view_.SetText(ids::PositionEditId(channel), Decimal(channels::kDefaultPosition));
      view_.SetValue(ids::SpeedSliderId(channel), channels::kDefaultSpeed);
      view_.SetText(ids::SpeedEditId(channel), Decimal(channels::kDefaultSpeed));
    }
  }
  // The address field, not the record, addresses the frames: it is what the user sees, and the
  // field holds the address within its range.
  const int address = view_.Value(ids::kSceneAddress);
  const scenes::SafeStart& safe = state_.Settings.safe_start;
  const bool unknown = session_ != nullptr && session_->Opens() != moved_on_open_;
  if (safe.enabled && (unknown || at_rest_)) {
    exec::SendCappedScene(port_, scene, state_.Options, address, safe.speed);
  } else {
    exec::SendScene(port_, scene, state_.Options, address);
  }
  // A scene that moves nothing (every channel off or switched) leaves the servos where they were.
  if (exec::CappedSceneSeconds(scene, state_.Options, address, 1, exec::MotionModel{}, nullptr) >
      0) {
    NoteMovesSent();
  }
}

void SceneDisplay::NoteMovesSent() {
  at_rest_ = false;
  if (session_ != nullptr && port_.IsOpen()) moved_on_open_ = session_->Opens();
}

void SceneDisplay::RefreshSceneList() {
  deselected_ = false;
  state_.Project.SetCurrentScene(0);
  ShowSceneList();
  if (state_.Scenes.Count() >= 1) {
    view_.Enable(ids::kDeleteScene, true);
    view_.Enable(ids::kSceneOrderControl, true);
  }
  MakeScene(0);
}

int SceneDisplay::Selected() const {
  const int current = state_.Scenes.CurrentScene();
  return !deselected_ && state_.Scenes.InUse(current) ? current : -1;
}

void SceneDisplay::Select(int index) {
  deselected_ = false;
  state_.Project.SetCurrentScene(index);
  ShowSelection();
}

void SceneDisplay::Deselect() {
  deselected_ = true;
  ShowSelection();
}

void SceneDisplay::ShowSelection() {
  const int selected = Selected();
  view_.SetSelection(ids::kSceneList, selected);
  selection_shown_.Publish(selected);
}

void SceneDisplay::ShowSceneList() {
  view_.ListClear();
  for (int k = 0; k < state_.Scenes.Count(); ++k) {
    view_.ListAppend(DisplayName(state_.Scenes[k].Name));
  }
  ShowSelection();
}

}  // namespace pelkor::presenter
