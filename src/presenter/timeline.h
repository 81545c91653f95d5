#pragma once
// "Przebieg sekwencji" without the toolkit: everything the timeline window decides. The window
// (ui/TimelineFrame) paints the view this model gives, forwards the mouse, the keys and its
// scroll bars here, and shows what the model tells it through TimelineScreen; it decides nothing.
//
// Guarantees:
//  - It follows the project without asking: the show is computed again when the project says it
//    changed (an edit, an undo or redo, New, Open) and when the line speed changes (the upload
//    figures depend on it), once for each such event, and never otherwise. The highlighted block
//    follows the one selection each time it is shown; the waveform follows the soundtrack the
//    project's settings name.
//  - The view: the whole show (the scenes or the sound, whichever ends later) at zoom 1; the
//    zoom goes from 1 to kMaxZoom, kZoomStep a notch, around the time under the pointer
//    (Ctrl+wheel, which keeps that time under the pointer) or the middle (+ and -). The wheel
//    scrolls the lanes, kWheelLanes lanes a notch, when they do not all fit under the axis (and
//    does nothing when they do); Shift+wheel and a sideways wheel move along the time by a tenth
//    of the span a notch. The time shown never leaves the show, the lanes never leave their room.
//  - Keys: + (=, the keypad's +) and - (the keypad's -) zoom; M, without a modifier, puts the
//    start of the scene after the one on air at the playhead's moment (TimelineEdits) while the
//    list plays; Left and Right, without a modifier, select the block before or after the
//    selected one as a click on it does, the keyboard staying on the drawing.
//  - A click on a block selects its scene as a click on its row of the list does; a press on the
//    boundary between two blocks, the drag and the release move that boundary (TimelineEdits).
//    The pointer is a left-right arrow over a boundary that can be dragged; hovering shows time,
//    scene, channel and value (and how late a late move is).
//  - The playhead is the playback's own account of the show on air (Playback::OnAirNow): the
//    start of the scene held plus the time since its frames went out, on the show's clock, never
//    past that scene's end. A scene shown again (each pass of a one-scene list) starts it again
//    from its start, so the playhead keeps moving and an M tap there times the scene. No playhead
//    outside the show proper (a safe start's lead-in, Pause, Stop, the end). While a show is on
//    air the screen is asked to repaint every kPlayheadPeriod.
//  - The figures under the drawing: one line per address (its program size and upload times at
//    the current line speed), then the show's total time; every line whole however many addresses
//    there are, the window showing at most kFigureRows of them at once and scrolling the rest.
//  - The drawing's accessible name counts the scenes and lanes and names the selected scene's
//    block; its description is the figures in one line.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound.h"
#include "draw/timeline_geometry.h"
#include "draw/waveform.h"
#include "exec/show_time.h"
#include "presenter/main_presenter.h"
#include "scenes/publisher.h"

namespace pelkor::presenter {

// What the timeline window shows beside the drawing; the wx frame implements it, tests fake it.
class TimelineScreen {
 public:
  virtual ~TimelineScreen() = default;
  // Paint the drawing again (TimelineModel::Frame); `at_once`: before the next event, so that a
  // drag is followed move by move.
  virtual void Repaint(bool at_once) = 0;
  // The figures under the drawing, one text a line, each whole (never cut short); `rows` of them
  // shown at once, the others reached by scrolling.
  virtual void ShowFigures(const std::vector<std::string>& lines, int rows) = 0;
  // The status bar.
  virtual void ShowStatus(const std::string& text) = 0;
  // The drawing's accessible name and description.
  virtual void Speak(const std::string& name, const std::string& description) = 0;
  // The pointer as a left-right arrow (true) or as usual.
  virtual void ShowDragPointer(bool on) = 0;
  // The time scroll bar: thumb at `position` of `range`, `thumb` long.
  virtual void SetTimeScroll(int position, int thumb, int range) = 0;
  // The lanes' scroll bar: thumb at `position`, `page` long, of `range`; usable or not.
  virtual void SetLanesScroll(int position, int page, int range, bool enabled) = 0;
  // The keyboard stays on the drawing (a block was selected from it, which gives the keyboard to
  // the main window).
  virtual void KeepKeyboard() = 0;
  // Repaint every kPlayheadPeriod while `on`.
  virtual void Animate(bool on) = 0;
};

// A turn of the mouse wheel (or a touchpad's scroll) on the drawing, as the window got it.
struct TimelineWheel {
  double notches = 0;     // positive: away from the user, or to the right on a sideways wheel
  bool sideways = false;  // a horizontal wheel (tilted, or a touchpad's sideways scroll)
  bool ctrl = false;      // Ctrl held
  bool shift = false;     // Shift held
  double x = 0, y = 0;    // the pointer on the drawing, pixels
};

// A key pressed on the drawing, as the model's key map reads it.
struct TimelineKey {
  enum class Named { kNone, kLeft, kRight, kKeypadPlus, kKeypadMinus };
  Named named = Named::kNone;
  int character = 0;       // the key's character, when it has one ('m', '+'); 0 otherwise
  bool modifiers = false;  // a modifier (Ctrl, Alt, Shift, ...) is held
};

class TimelineModel {
 public:
  static constexpr int kScrollRange = 10000;  // the time scroll bar's range
  static constexpr double kZoomStep = 1.5;
  static constexpr double kMaxZoom = 4000;
  static constexpr double kWheelLanes = 1;  // lanes scrolled a notch of the wheel
  static constexpr int kFigureRows = 4;     // figure lines shown at once
  static constexpr std::chrono::milliseconds kPlayheadPeriod{40};

  // `select_scene(k)` selects scene k as a click on its row of the scene list does. The
  // presenter and the screen must outlive the model.
  TimelineModel(MainPresenter& presenter, TimelineScreen& screen,
                std::function<void(int)> select_scene);

  // What to paint now on a drawing of `width` x `height` pixels: the view, with the playhead at
  // this moment.
  const draw::TimelineView& Frame(double width, double height);

  // ---- Input from the window. ---------------------------------------------------------------
  void Press(double x, double y);
  void Motion(double x, double y, bool button_down);
  // The button was released, or the window lost the mouse.
  void Release();
  // A boundary is being dragged: the window keeps the mouse meanwhile.
  bool Dragging() const;
  // The wheel turned on the drawing.
  void Wheel(const TimelineWheel& wheel);
  // False: not a key of the timeline's (the window passes it on).
  bool Key(const TimelineKey& key);
  // The time scroll bar's thumb was moved to `position` (0..kScrollRange).
  void TimeScrolled(int position);
  // The lanes' scroll bar's thumb was moved to `position` pixels.
  void LanesScrolled(int position);
  // The soundtrack's waveform to draw (null: none) until the project's soundtrack changes.
  void SetWaveform(std::shared_ptr<const draw::Waveform> waveform);

  // ---- What the window shows, and tests read. -----------------------------------------------
  const exec::ShowTime& Show() const { return show_; }
  const draw::TimelineTexts& Texts() const { return texts_; }
  const draw::TimelineView& View() const { return view_; }
  // The moment the playhead shows; < 0: none.
  double PlayheadSeconds();
  // How many times the show was computed.
  int Computed() const { return computed_; }

 private:
  void Recompute();
  void FollowSoundtrack();
  void StepBlock(int delta);
  void Tap();
  void Speak();
  void Hover(double x, double y);
  void Zoom(double factor, double around_x);
  void ScrollTo(double from_s);
  void UpdateTimeScroll();
  void UpdateLanesScroll();
  void ScrollLanes(double by);
  double Span() const;
  // The end of what the window shows: the scenes' or the sound's, the later.
  double End() const;

  MainPresenter& presenter_;
  TimelineScreen& screen_;
  std::function<void(int)> select_scene_;

  exec::ShowTime show_;
  draw::TimelineTexts texts_;
  draw::TimelineView view_;
  std::shared_ptr<const draw::Waveform> waveform_;
  // The project's soundtrack the waveform was built from, and its offset.
  std::shared_ptr<const audio::Sound> drawn_sound_;
  double drawn_offset_s_ = 0;
  std::string summary_;  // the accessible name without the selected block
  std::string figures_;
  bool over_boundary_ = false;
  std::size_t lanes_set_ = ~std::size_t{0};  // lanes when the lanes' scroll bar was last set
  double zoom_ = 1;                          // 1: the whole show; 2: half of it; ...
  int computed_ = 0;

  // Last: they end before what their callbacks use.
  scenes::Subscription project_;
  scenes::Subscription selection_;
  scenes::Subscription on_air_;
  scenes::Subscription baud_;
};

}  // namespace pelkor::presenter
