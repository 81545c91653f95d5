/*
 * Turns mouse drags and taps into new scene delays. Press stores a range of boundaries, DragTo
 * narrows it to one, and MoveTo writes the resulting delays to the project. DragTo does nothing
 * until Press has set first_, and again after Release.
 */
#include "presenter/timeline_edits.h"

#include "exec/scene_timing.h"
#include "presenter/ids.h"

namespace pelkor::presenter {

void TimelineEdits::Press(int first, int last, double t_s) {
  first_ = first;
  last_ = last < first ? first : last;
  pressed_s_ = t_s;
}

void TimelineEdits::DragTo(double t_s) {
  if (first_ < 0) return;
  if (first_ != last_) {
    // No direction yet: the range stays open until a motion leaves the pressed moment.
    if (t_s == pressed_s_) return;
    if (t_s > pressed_s_) {
      first_ = last_;
    } else {
      last_ = first_;
    }
  }
  MoveTo(first_, t_s);
}

void TimelineEdits::Release() {
  first_ = last_ = -1;
}

void TimelineEdits::Tap(double t_s) {
  const int on_air = state_.Scenes.CurrentScene();
  if (on_air < 0) return;
  MoveTo(on_air + 1, t_s);
}

void TimelineEdits::MoveTo(int boundary, double t_s) {
  const std::vector<exec::DelayChange> changes =
      exec::MoveBoundary(state_.Scenes.Table(), boundary, t_s);
  const int selected = state_.Scenes.CurrentScene();
  for (const exec::DelayChange& c : changes) {
    state_.Project.SetDelay(c.index, c.delay);
    if (c.index == selected) view_.SetValue(ids::kSceneDelay, c.delay);
  }
}

}  // namespace pelkor::presenter
