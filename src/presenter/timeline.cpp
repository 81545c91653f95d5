/*
 * Keeps what a show's timeline draws and turns pointer, wheel and key input into view changes,
 * scene selections and boundary drags. Project, soundtrack and baud rate changes end in Recompute,
 * which rebuilds the timed show and its texts; zooming and time scrolling end in ScrollTo, which
 * holds the visible window inside the show. Drawing goes through Frame, which brings the size,
 * lane scroll and playhead up to date first. Hit tests read the same show and view, so a pointer
 * position means what the drawing shows there.
 */
#include "presenter/timeline.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "draw/timeline_texts.h"
#include "exec/motion_model.h"
#include "text/translate.h"

namespace pelkor::presenter {

TimelineModel::TimelineModel(MainPresenter& presenter, TimelineScreen& screen,
                             std::function<void(int)> select_scene)
    : presenter_(presenter), screen_(screen), select_scene_(std::move(select_scene)) {
  // Set before Recompute, whose Speak names this scene's block.
  view_.selected_scene = presenter_.SelectedScene();
  FollowSoundtrack();
  Recompute();
  project_ = presenter_.SubscribeProject([this](const scenes::ProjectEvent& event) {
    // A save changes nothing that is drawn.
    if (event.kind == scenes::ProjectEvent::Kind::kSaved) return;
    // Runs before Recompute, whose closing ScrollTo then fits the window to both the new waveform
    // and the new show.
    if (event.settings) FollowSoundtrack();
    Recompute();
  });
  selection_ = presenter_.SubscribeSelection([this](const int& scene) {
    // The selection may be published again unchanged; nothing is spoken or repainted then.
    if (scene == view_.selected_scene) return;
    view_.selected_scene = scene;
    Speak();
    screen_.Repaint(false);
  });
  on_air_ = presenter_.SubscribeOnAir([this](const bool& on_air) {
    screen_.Animate(on_air);
    screen_.Repaint(false);
  });
  // The baud rate is an input of ComputeShow, so a new rate can move every block.
  baud_ = presenter_.SubscribeBaudRate([this](const int&) { Recompute(); });
  // Covers a show already on air when the model is built.
  screen_.Animate(presenter_.OnAir().has_value());
}

double TimelineModel::End() const {
  return draw::ShowEnd(show_, waveform_.get());
}

// The seconds visible at once: a 60 s show at zoom 4 gives 15. The floor keeps an empty show's
// span above zero, since Zoom divides by it.
double TimelineModel::Span() const {
  return std::max(End(), 1e-3) / zoom_;
}

void TimelineModel::SetWaveform(std::shared_ptr<const draw::Waveform> waveform) {
  waveform_ = std::move(waveform);
  // A plain pointer into waveform_, so the two must change together or the view would point at a
  // released waveform.
  view_.waveform = waveform_.get();
  // The lanes' room changed: their scroll bar is set again at the next frame.
  lanes_set_ = ~std::size_t{0};
  ScrollTo(view_.from_s);
}

void TimelineModel::FollowSoundtrack() {
  std::shared_ptr<const audio::Sound> sound = presenter_.SoundtrackSound();
  const double offset_s = presenter_.Soundtrack() ? presenter_.Soundtrack()->offset_s : 0.0;
  // Other settings changes stop here and spare rebuilding the waveform. Comparing pointers is
  // enough because drawn_sound_ keeps the old sound alive, so a new one cannot take its address.
  if (sound == drawn_sound_ && offset_s == drawn_offset_s_) return;
  drawn_sound_ = std::move(sound);
  drawn_offset_s_ = offset_s;
  if (!drawn_sound_) {
    SetWaveform(nullptr);
    return;
  }
  const std::vector<float> mono = drawn_sound_->Mono();
  SetWaveform(std::make_shared<const draw::Waveform>(
      draw::BuildWaveform(mono.data(), mono.size(), drawn_sound_->sample_rate, offset_s)));
}

void TimelineModel::Recompute() {
  const scenes::ProjectSettings& settings = presenter_.Settings();
  exec::MotionModel model;
  model.units_per_second_per_speed = settings.units_per_second_per_speed;
  show_ = exec::ComputeShow(presenter_.Table(), presenter_.Options(), model, presenter_.BaudRate());
  texts_ = draw::TextsFor(presenter_.Table(), settings);
  const std::vector<std::string> figures = draw::FiguresLines(show_);
  figures_ = draw::FiguresText(show_);
  screen_.ShowFigures(figures, std::min(kFigureRows, static_cast<int>(figures.size())));
  summary_ = text::Fill(
      text::Tr("Przebieg sekwencji: {0}, {1}"),
      {text::TrCount(presenter_.Table().CountInUse(), "{0} scena", "{0} sceny", "{0} scen"),
       text::TrCount(static_cast<long long>(show_.lanes.size()), "{0} kanał", "{0} kanały",
                     "{0} kanałów")});
  Speak();
  ++computed_;
  // The show may have become shorter, so the old start is clamped again.
  ScrollTo(view_.from_s);
}

void TimelineModel::Speak() {
  // The drawing says nothing to a screen reader by itself: its name counts scenes and lanes and
  // names the selected scene's block, which Left and Right move along.
  const std::string block = draw::BlockText(show_, texts_, view_.selected_scene);
  screen_.Speak(block.empty() ? summary_ : summary_ + " · " + block, figures_);
}

const draw::TimelineView& TimelineModel::Frame(double width, double height) {
  // The lane scroll bar is set again only when the size or lane count differs from the last frame;
  // the playhead is read for each frame.
  if (view_.width != width || view_.height != height || lanes_set_ != show_.lanes.size()) {
    view_.width = width;
    view_.height = height;
    lanes_set_ = show_.lanes.size();
    UpdateLanesScroll();
  }
  view_.playhead_s = PlayheadSeconds();
  return view_;
}

// The on-air scene's start plus the time it has been held, or -1 with nothing on air or a scene
// outside the computed show. A scene drawn from 10 to 14 s and held for 5 s gives 14: the playhead
// waits at the block's end.
double TimelineModel::PlayheadSeconds() {
  const std::optional<Playback::OnAir> on_air = presenter_.OnAir();
  if (!on_air || on_air->scene < 0 ||
      static_cast<std::size_t>(on_air->scene) >= show_.scenes.size()) {
    return -1;
  }
  const exec::SceneSpan& span = show_.scenes[static_cast<std::size_t>(on_air->scene)];
  const double held = std::chrono::duration<double>(on_air->held).count();
  return std::clamp(span.start_s + held, span.start_s, span.end_s);
}

void TimelineModel::ScrollTo(double from_s) {
  const double span = Span();
  // With a 60 s show and a 15 s span, a start of 50 becomes 45. When the span covers the whole
  // show the upper limit is 0, so the start stays at 0.
  view_.from_s = std::clamp(from_s, 0.0, std::max(0.0, End() - span));
  view_.to_s = view_.from_s + span;
  UpdateTimeScroll();
  screen_.Repaint(false);
}

void TimelineModel::UpdateTimeScroll() {
  // An empty show would divide by zero below.
  if (End() <= 0) return;
  const int thumb = std::max(1, static_cast<int>(kScrollRange / zoom_));
  const int position = static_cast<int>(view_.from_s / End() * kScrollRange);
  screen_.SetTimeScroll(position, thumb, kScrollRange);
}

void TimelineModel::TimeScrolled(int position) {
  ScrollTo(position * End() / kScrollRange);
}

void TimelineModel::LanesScrolled(int position) {
  view_.lanes_scroll = position;
  screen_.Repaint(false);
}

void TimelineModel::UpdateLanesScroll() {
  const draw::TimelineGeometry g(show_, view_);
  // Rounded up so the last fraction of a lane can be reached. With 130.4 hidden and a page of 200,
  // the bar gets 131 + 200 = 331, which leaves the thumb 131 steps to travel.
  const int range = static_cast<int>(std::ceil(g.MaxLanesScroll()));
  view_.lanes_scroll = g.LanesScroll();
  const int page = std::max(1, static_cast<int>(g.height() - g.LanesTop()));
  // The thumb's size is the visible part of the lanes; the range what is below it.
  screen_.SetLanesScroll(static_cast<int>(view_.lanes_scroll), page, range + page, range > 0);
}

void TimelineModel::Zoom(double factor, double around_x) {
  const draw::TimelineGeometry before(show_, view_);
  const double t = before.T(std::max(around_x, before.PlotLeft()));
  // Taken before zoom_ changes, because Span depends on it. The time under the pointer keeps its
  // place: in a 60 s show at zoom 1, doubling around 30 s gives a span of 30 and a start of 30 -
  // 0.5 * 30 = 15. Near either end ScrollTo's clamp wins and that time shifts.
  const double fraction = (t - view_.from_s) / Span();
  zoom_ = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
  ScrollTo(t - fraction * Span());
}

void TimelineModel::ScrollLanes(double by) {
  const draw::TimelineGeometry g(show_, view_);
  const double to = std::clamp(view_.lanes_scroll + by, 0.0, g.MaxLanesScroll());
  if (to == view_.lanes_scroll) return;
  view_.lanes_scroll = to;
  UpdateLanesScroll();
  screen_.Repaint(false);
}

void TimelineModel::Wheel(const TimelineWheel& wheel) {
  if (wheel.notches == 0) return;
  if (wheel.ctrl) {
    // The power makes two notches equal two single steps, and negative notches undo them, short of
    // the zoom limits.
    Zoom(std::pow(kZoomStep, wheel.notches), wheel.x);
  } else if (wheel.sideways || wheel.shift) {
    // Away from the user goes back in time, as a vertical scroll goes up; a sideways wheel goes
    // the way it is pushed.
    const double later = wheel.sideways ? wheel.notches : -wheel.notches;
    ScrollTo(view_.from_s + Span() / 10 * later);
  } else {
    const draw::TimelineGeometry g(show_, view_);
    ScrollLanes(-wheel.notches * kWheelLanes * g.LaneHeight());
  }
}

// Returns false for a key it does not use, so the caller can tell. Zoom keys work with modifiers
// held; M and the arrows do not.
bool TimelineModel::Key(const TimelineKey& key) {
  using Named = TimelineKey::Named;
  const int c = key.character;
  const double middle = view_.width / 2;
  if (c == '+' || c == '=' || key.named == Named::kKeypadPlus) {
    Zoom(kZoomStep, middle);
  } else if (c == '-' || key.named == Named::kKeypadMinus) {
    Zoom(1 / kZoomStep, middle);
  } else if ((c == 'm' || c == 'M') && !key.modifiers) {
    Tap();
  } else if ((key.named == Named::kLeft || key.named == Named::kRight) && !key.modifiers) {
    StepBlock(key.named == Named::kLeft ? -1 : 1);
  } else {
    return false;
  }
  return true;
}

void TimelineModel::Press(double x, double y) {
  const draw::BoundaryHit boundary = draw::BoundaryAt(show_, view_, x, y);
  if (boundary.first >= 0) {
    presenter_.TimelineBoundaryPress(boundary.first, boundary.last, boundary.t_s);
    // The presenter may decline the drag; the press then falls through and can select the block
    // under it.
    if (presenter_.TimelineDragging()) return;
  }
  const draw::TimelineHit hit = draw::HitTest(show_, view_, x, y);
  if (hit.area == draw::TimelineHit::Area::kBlock && hit.scene >= 0) select_scene_(hit.scene);
}

void TimelineModel::Motion(double x, double y, bool button_down) {
  if (button_down && presenter_.TimelineDragging()) {
    const draw::TimelineGeometry g(show_, view_);
    presenter_.TimelineBoundaryDrag(g.T(x));
    // The drawing follows the boundary move by move.
    screen_.Repaint(true);
    Hover(x, y);
    return;
  }
  const bool over = draw::BoundaryAt(show_, view_, x, y).first >= 0;
  // The screen is told only when the pointer enters or leaves a boundary, not on each move.
  if (over != over_boundary_) {
    over_boundary_ = over;
    screen_.ShowDragPointer(over);
  }
  Hover(x, y);
}

void TimelineModel::Release() {
  // A release also follows a plain click, which has no drag to end.
  if (presenter_.TimelineDragging()) presenter_.TimelineBoundaryRelease();
}

bool TimelineModel::Dragging() const {
  return presenter_.TimelineDragging();
}

void TimelineModel::Hover(double x, double y) {
  screen_.ShowStatus(draw::HoverText(show_, texts_, draw::HitTest(show_, view_, x, y)));
}

void TimelineModel::StepBlock(int delta) {
  if (show_.scenes.empty()) return;
  const int last = static_cast<int>(show_.scenes.size()) - 1;
  const int selected = view_.selected_scene;
  // With nothing selected either arrow starts at scene 0. The walk stops at the ends: with three
  // scenes, Right on scene 2 selects 2 again.
  select_scene_(selected < 0 ? 0 : std::clamp(selected + delta, 0, last));
  // Selecting hands the keyboard to the main window; the walk along the blocks goes on here.
  screen_.KeepKeyboard();
}

void TimelineModel::Tap() {
  const double t = PlayheadSeconds();
  // A negative time means no playhead, so the tap is dropped.
  if (t >= 0) presenter_.TimelineTap(t);
}

}  // namespace pelkor::presenter
