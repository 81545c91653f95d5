#include "presenter/recording.h"

#include <chrono>

#include "exec/scene_timing.h"
#include "presenter/ids.h"

namespace pelkor::presenter {

exec::Pose Recording::StripPose() const {
  const scenes::SceneFields fields = display_.StripFields();
  exec::Pose pose;
  pose.Position = fields.Position;
  pose.Speed = fields.Speed;
  return pose;
}

// The result is kept by address in `take_clock_`, so the clock must live at least as long as the
// take.
exec::Clock& Recording::StartTimebase(double show_start_s) {
  if (!music_.Track()) return clock_;
  exec::Clock& clock = music_.ShowClock();
  music_.StartAt(std::chrono::duration_cast<exec::Clock::Duration>(
                     std::chrono::duration<double>(show_start_s)),
                 clock.Now());
  return clock;
}

void Recording::StopTimebase() {
  if (music_.Track()) music_.Halt();
}

void Recording::ShowRecording(bool on) {
  std::string activity;
  const std::string name = SceneDisplay::DisplayName(state_.Scenes[selected_].Name);
  std::string label = name;
  if (on) {
    std::string mark = text::Tr(kRecordingTitleMark);
    if (!every_channel_) {
      std::string numbers;
      for (std::size_t i = 0; i < chosen_list_.size(); ++i) {
        numbers += (i == 0 ? "" : ", ") + std::to_string(chosen_list_[i] + 1);
      }
      mark += text::Fill(text::Tr(" (kanały {0})"), {numbers});
    }
    activity = mark;
    // In the window itself as well: a desktop without title bars shows no title.
    label = mark + " – " + name;
  }
  title_.SetActivity(activity);
  view_.SetText(ids::kScenePanel, label);
  view_.MenuCheck(ids::kMenuRecord, on);
}

void Recording::MenuRecord() {
  if (Active()) {
    EndTake();
    return;
  }
  std::array<bool, scenes::kChannelCount> all{};
  all.fill(true);
  Begin(all, true);
}

void Recording::MenuRecordChannels() {
  if (Active()) {
    EndTake();
    return;
  }
  const std::optional<std::vector<int>> picked =
      dialogs_.AskChannels(ChannelDialog::kRecord, chosen_list_);
  view_.FocusFrame();
  if (!picked || picked->empty()) return;
  std::array<bool, scenes::kChannelCount> chosen{};
  for (int i : *picked) {
    // Indices outside the channel range are dropped, since they would write past the array.
    if (i >= 0 && i < scenes::kChannelCount) chosen[static_cast<std::size_t>(i)] = true;
  }
  Begin(chosen, false);
}

void Recording::Begin(const std::array<bool, scenes::kChannelCount>& chosen, bool every_channel) {
  const int selected = display_.Selected();
  // A take needs the scene it starts from, and the strips working on it.
  if (!state_.ScenePanelEnabled || !state_.Scenes.InUse(selected)) {
    view_.MenuCheck(ids::kMenuRecord, false);
    return;
  }
  const scenes::SceneTable& table = state_.Scenes.Table();
  const std::vector<std::int64_t> starts = exec::SceneStartUnits(table);
  const double start_s = exec::UnitsSeconds(starts[static_cast<std::size_t>(selected)]);
  const int room = scenes::kSceneCapacity - state_.Scenes.Count();
  // A take over chosen channels may split the scene it ends in as well.
  const int budget = every_channel ? room : room - 1;
  if (budget < 1) {
    view_.MenuCheck(ids::kMenuRecord, false);
    dialogs_.Notice(text::Tr(kNoRoomText), text::Tr(kRecordingCaption));
    return;
  }
  every_channel_ = every_channel;
  chosen_ = chosen;
  chosen_list_.clear();
  for (int i = 0; i < scenes::kChannelCount; ++i) {
    if (chosen[static_cast<std::size_t>(i)]) chosen_list_.push_back(i);
  }
  selected_ = selected;
  start_s_ = start_s;
  // A take of every channel goes in after the selected scene: its first scene stands where the
  // selected one ends.
  const double take_start_s =
      every_channel ? exec::UnitsSeconds(starts[static_cast<std::size_t>(selected) + 1]) : start_s;
  take_clock_ = &StartTimebase(take_start_s);
  began_ = take_clock_->Now();
  take_.emplace(began_, StripPose(), budget,
                every_channel ? std::vector<int>{} : exec::SceneStartSlots(table, start_s));
  display_.SetCapture(this);
  ShowRecording(true);
  view_.FocusFrame();
}

void Recording::Capture() {
  if (!Active()) return;
  // A false result means the budget is used up. `full_` is set before EndTake, which reads it to
  // report the cut.
  if (!take_->Record(take_clock_->Now(), StripPose())) {
    full_ = true;
    EndTake();
  }
}

void Recording::EndTake() {
  if (!Active()) return;
  const exec::Clock::TimePoint now = take_clock_->Now();
  take_->End(now);
  StopTimebase();
  const exec::Take take = std::move(*take_);
  take_.reset();
  display_.SetCapture(nullptr);
  ShowRecording(false);

  const scenes::SceneTable& table = state_.Scenes.Table();
  const int number = exec::NextTakeNumber(table);
  // The live moves went to the controller the address field names.
  const auto address = static_cast<std::uint8_t>(view_.Value(ids::kSceneAddress) & 0xFF);
  const exec::Splice splice =
      every_channel_ ? exec::InsertTake(take, selected_, state_.Scenes.Count(), address, number)
                     : exec::OverdubTake(take, table, start_s_, address, chosen_, number);
  const bool cut = full_ || splice.cut;
  full_ = false;
  last_ = Summary{std::chrono::duration<double>(now - began_).count(), splice.end_slot,
                  static_cast<int>(splice.scenes.size()) - splice.replaced, cut};
  if (take.EndSlot() == 0 || splice.scenes.empty()) {
    // Nothing lasted: the list is as it was, and the strips go back to the selected scene.
    last_.scenes = 0;
    display_.MakeScene(selected_);
    return;
  }
  const int current =
      every_channel_ ? splice.first + static_cast<int>(splice.scenes.size()) - 1 : selected_;
  state_.Project.ReplaceScenes(splice.first, splice.replaced, splice.scenes,
                               text::Fill(text::Tr("nagranie {0}"), {std::to_string(number)}),
                               current);
  // The strips hold the take's last pose: that is the scene shown after a whole take that was
  // not cut, and nothing need be sent again; any other end shows the scene selected.
  ShowList(state_.Scenes.CurrentScene(), every_channel_ && !cut);
  if (cut) dialogs_.Notice(text::Tr(kTakeFullText), text::Tr(kRecordingCaption));
}

void Recording::ShowList(int current, bool strips_hold_it) {
  // The take's splice made `current` the selection.
  display_.ShowSceneList();
  view_.Enable(ids::kDeleteScene, true);
  view_.Enable(ids::kSceneOrderControl, true);
  if (strips_hold_it) {
    const scenes::Scene& scene = state_.Scenes[current];
    view_.SetValue(ids::kSceneAddress, scene.Address);
    view_.SetValue(ids::kSceneDelay, scene.Delay);
    view_.SetText(ids::kScenePanel, SceneDisplay::DisplayName(scene.Name));
  } else {
    display_.MakeScene(current);
  }
  view_.FocusFrame();
}

}  // namespace pelkor::presenter
