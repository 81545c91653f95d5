#pragma once
// "Przebieg sekwencji": the show's timeline in a resizable window of its own, drawn by the
// toolkit-free renderer into the cairo context wx uses on GTK. It decides nothing: a click on a
// scene block selects that scene through the same path as a click in the scene list; a press on
// the boundary between two blocks, the drag and the release, and M while the list plays, go to
// the presenter (TimelineEdits), which moves the boundary.
//
// Guarantees:
//  - It follows every edit: on each idle pass it compares the project's revision, the channel
//    names, the motion rate, the line speed, the selected scene and whether the list is playing
//    with what it drew last, and recomputes the show only when the revision or a setting changed.
//  - Lanes that do not fit under the axis scroll vertically with a scroll bar beside them.
//  - While the list plays, a playhead moves from the start of the scene on air, in step with the
//    frames the presenter sends (a 40 ms timer runs only then).
//  - Ctrl+wheel or +/- zoom (around the pointer / the middle), the wheel, Shift+wheel and the
//    scroll bar move along the time; hovering shows time, scene, channel and value (and how late
//    a late move is) in the status bar.
//  - With a soundtrack's waveform given (SetWaveform) it is drawn under the axis, and the time
//    the window shows and scrolls covers the scenes and the sound.
//  - The pointer becomes a left-right arrow over a boundary that can be dragged.
//  - A line under the drawing gives each address's compiled size and upload times at the current
//    line speed, and the show's total time.

#include <wx/frame.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "audio/sound.h"
#include "draw/timeline_renderer.h"
#include "exec/clock.h"
#include "exec/show_time.h"
#include "presenter/main_presenter.h"
#include "scenes/project_settings.h"

namespace pelkor::ui {

class TimelineCanvas;

class TimelineFrame : public wxFrame {
 public:
  // `select_scene(k)` selects scene k as a click in the scene list does.
  TimelineFrame(wxWindow* parent, presenter::MainPresenter& presenter, exec::Clock& clock,
                std::function<void(int)> select_scene);

  // The soundtrack's waveform to draw; null: none. The window keeps it until the next call.
  void SetWaveform(std::shared_ptr<const draw::Waveform> waveform);
  // Builds the waveform again when the project's soundtrack or its offset changed.
  void FollowSoundtrack();
  // Left and Right: selects the scene before or after the selected one, as a click on its block.
  void StepBlock(int delta);
  // The moment the playhead shows while the list plays: the music's position when the show
  // plays to its soundtrack, else the time since the scene went on air; < 0 when it is not
  // playing.
  double PlayheadSeconds() const;

  // ---- As tests see it. -------------------------------------------------------------------
  const exec::ShowTime& Show() const { return show_; }
  const draw::TimelineView& View() const { return view_; }
  const draw::TimelineTexts& Texts() const { return texts_; }
  wxWindow* Canvas() const;
  // How many times the show was recomputed and the canvas painted.
  int Computed() const { return computed_; }
  int Painted() const { return painted_; }

 private:
  friend class TimelineCanvas;
  void Follow();
  void Recompute();
  void Paint(wxWindow& canvas);
  void Press(double x, double y);
  void Motion(double x, double y, bool button_down);
  void Release();
  void Tap();
  // Names the canvas for a screen reader: the summary and the selected scene's block.
  void SpeakBlock();
  void Hover(double x, double y);
  void Zoom(double factor, double around_x);
  void ScrollTo(double from_s);
  void UpdateScrollBar();
  void ScrollLanes(double px);
  void UpdateLanesScrollBar();
  // Whether the settings the drawing depends on (names, motion rate, line speed) are those it was
  // computed with; they change without a new project revision.
  bool SameSettings() const;
  double Span() const;
  // The end of what the window shows: the scenes' or the sound's, the later.
  double End() const;

  presenter::MainPresenter& presenter_;
  exec::Clock& clock_;
  std::function<void(int)> select_scene_;
  TimelineCanvas* canvas_;
  wxStaticText* figures_ = nullptr;  // per address: bytes, records, upload times; the show's time
  wxTimer playhead_timer_;

  exec::ShowTime show_;
  draw::TimelineTexts texts_;
  draw::TimelineView view_;
  std::shared_ptr<const draw::Waveform> waveform_;
  std::string summary_;  // the canvas's accessible name without the selected block
  // The project's soundtrack the waveform was built from, and its offset.
  std::shared_ptr<const audio::Sound> drawn_sound_;
  double drawn_offset_s_ = 0;
  bool over_boundary_ = false;  // the pointer shows the drag arrow
  std::uint64_t revision_ = ~std::uint64_t{0};
  scenes::ProjectSettings settings_;  // the part the drawing was computed with
  int baud_ = 0;
  std::size_t lanes_drawn_ = 0;  // lanes when the lanes' scroll bar was last set
  int scene_ = -1;
  bool playing_ = false;
  exec::Clock::TimePoint scene_since_{};
  double zoom_ = 1;  // 1: the whole show; 2: half of it; ...
  int computed_ = 0;
  int painted_ = 0;
};

}  // namespace pelkor::ui
