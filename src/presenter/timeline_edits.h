#pragma once
// The timeline window's edits: timing scenes to the show's time (and so to the music) by moving
// the boundary between two scenes, with the mouse or, while the list plays, with the M key. The
// timeline's model (timeline.h) hands over where the mouse is and what the playhead shows; what
// moves is decided here.
//
// Guarantees:
//  - Delays come from absolute moments (exec::MoveBoundary): a boundary put at a moment starts
//    the next scene within half a delay unit of it, every other scene keeps its start, and
//    rounding never adds up along the list however many boundaries are moved.
//  - A drag is one undo step from the press to the release, however many motions it has; each
//    motion already changes the delays, so the timeline follows the mouse. Where several
//    boundaries coincide (scenes without delay), the drag's first move picks the one that can go
//    that way: the last of them to the right, the first to the left.
//  - A tap puts the start of the scene after the one on air at the playhead's moment, as one
//    undo step; it does nothing unless the list plays.
//  - The scene delay field shows the selected scene's delay again when an edit changed it, so a
//    later store of the strips keeps the new delay.

#include "presenter/main_view.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// The gesture control of a boundary drag (the sliders' ids are positive).
inline constexpr int kBoundaryDragControl = -1;

class TimelineEdits {
 public:
  TimelineEdits(WindowState& state, MainView& view) : state_(state), view_(view) {}

  // The mouse went down on the boundaries first..last (see draw::BoundaryAt) at `t_s`.
  void Press(int first, int last, double t_s);
  // The mouse is at `t_s` with the button held: the grabbed boundary goes there.
  void DragTo(double t_s);
  // The button was released (or the mouse lost): the drag is over.
  void Release();
  bool Dragging() const { return first_ >= 0; }

  // M at the playhead's moment `t_s`, the list playing.
  void Tap(double t_s);

 private:
  void MoveTo(int boundary, double t_s);

  WindowState& state_;
  MainView& view_;
  int first_ = -1, last_ = -1;  // the boundaries grabbed; first_ == last_ once one is picked
  double pressed_s_ = 0;
};

}  // namespace pelkor::presenter
