#include "playback_schedule.h"

#include <algorithm>

#include "exec/scene_frames.h"
#include "exec/uploader.h"

namespace pelkor::exec {

PlaybackSchedule::PlaybackSchedule(const scenes::SceneTable& table) : table_(table) {}

bool PlaybackSchedule::Play(int scene, Clock::TimePoint now) {
  if (scene < 0 || scene > LastScene()) return false;
  state_ = PlaybackState::kPlaying;
  current_ = scene;
  held_since_ = now;
  due_ = now + SceneHoldTime(table_[scene]);
  return true;
}

void PlaybackSchedule::Pause() {
  if (state_ == PlaybackState::kPlaying) state_ = PlaybackState::kReady;
}

void PlaybackSchedule::Stop() {
  state_ = PlaybackState::kStopped;
  current_ = -1;
}

void PlaybackSchedule::Rehold() {
  if (state_ != PlaybackState::kPlaying || current_ < 0) return;
  due_ = held_since_ + SceneHoldTime(table_[current_]);
}

PlaybackStep PlaybackSchedule::Step(Clock::TimePoint now, const PlaybackSettings& settings) {
  PlaybackStep step;
  if (state_ != PlaybackState::kPlaying) return step;
  if (now < due_) {
    step.next = PlaybackNext::kWait;
    step.due = due_;
    return step;
  }
  // The moment the scenes of this step count as shown: the deadline, unless the caller stalled.
  const Clock::TimePoint shown_at = now - due_ > kStallLimit ? now : due_;
  const int last = LastScene();
  int repeat_count = settings.repeat_count;
  int budget = last + 1;
  for (;;) {
    const bool at_end = current_ >= last;
    if (last < 0 || (at_end && !settings.loop && repeat_count <= 1)) {
      state_ = PlaybackState::kReady;
      step.next = PlaybackNext::kEnded;
      return step;
    }
    if (budget == 0) {
      // A pass's worth shown without a wait: the next one waits until these frames could have
      // left the line, which also gives the caller's event loop its turn.
      due_ = shown_at + LineTime(step.show.size() * SceneFrameBytes(), settings.baud);
      step.next = PlaybackNext::kWait;
      step.due = due_;
      return step;
    }
    if (at_end) {
      if (!settings.loop) step.repeat_count = --repeat_count;
      step.new_pass = true;
      current_ = 0;
    } else {
      ++current_;
    }
    step.show.push_back(current_);
    --budget;
    const Clock::Duration hold = SceneHoldTime(table_[current_]);
    if (hold > Clock::Duration::zero()) {
      held_since_ = shown_at;
      due_ = shown_at + hold;
      step.next = PlaybackNext::kWait;
      step.due = due_;
      return step;
    }
  }
}

std::optional<Clock::Duration> PlaybackSchedule::TimeLeft(Clock::TimePoint now,
                                                          const PlaybackSettings& settings) const {
  if (state_ != PlaybackState::kPlaying || settings.loop) return std::nullopt;
  const std::vector<std::int64_t> starts = SceneStartUnits(table_);
  const Clock::Duration this_hold = std::max(due_ - now, Clock::Duration::zero());
  // While playing, current_ is a scene of the list.
  const std::size_t after = std::min(static_cast<std::size_t>(current_ + 1), starts.size() - 1);
  // The current pass is at most kSceneCapacity holds of 65535 units (some 152 days), so it fits;
  // the further passes may not: a long pass times a repeat count near ten million is far past the
  // roughly 292 years a Duration holds.
  const Clock::Duration this_pass = this_hold + UnitsDuration(starts.back() - starts[after]);
  const Clock::Duration pass = UnitsDuration(starts.back());
  const long long further_passes = std::max(settings.repeat_count, 1) - 1;
  if (further_passes > 0 &&
      pass.count() > (Clock::Duration::max() - this_pass).count() / further_passes) {
    return Clock::Duration::max();
  }
  return this_pass + pass * further_passes;
}

int PlaybackSchedule::LastScene() const {
  return std::min(table_.LastScene, scenes::kSceneCapacity - 1);
}

}  // namespace pelkor::exec
