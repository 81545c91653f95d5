#include "ui/timeline_frame.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "draw/timeline_texts.h"
#include "scenes/project_settings.h"
#include "text/translate.h"
#include "platform/accessible.h"

namespace pelkor::ui {
namespace {

constexpr int kScrollRange = 10000;
constexpr double kZoomStep = 1.5;
constexpr double kMaxZoom = 4000;
constexpr int kPlayheadMs = 40;

}  // namespace

// The drawing surface: paints through the frame and forwards the mouse and the keys.
class TimelineCanvas : public wxWindow {
 public:
  TimelineCanvas(TimelineFrame* frame)
      : wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 520), wxWANTS_CHARS),
        frame_(frame) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { frame_->Paint(*this); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      Refresh();
      e.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      SetFocus();
      frame_->Press(e.GetX(), e.GetY());
      if (frame_->presenter_.TimelineDragging() && !HasCapture()) CaptureMouse();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      if (HasCapture()) ReleaseMouse();
      frame_->Release();
    });
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { frame_->Release(); });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
      frame_->Motion(e.GetX(), e.GetY(), e.LeftIsDown());
    });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
      const int steps = e.GetWheelRotation() / std::max(1, e.GetWheelDelta());
      if (e.ControlDown()) {
        frame_->Zoom(steps > 0 ? kZoomStep : 1 / kZoomStep, e.GetX());
      } else {
        const double move = frame_->Span() / 10 * (steps > 0 ? -1 : 1);
        frame_->ScrollTo(frame_->view_.from_s + move);
      }
    });
    Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
      const int key = e.GetKeyCode();
      const double middle = GetClientSize().GetWidth() / 2.0;
      if (key == '+' || key == '=' || key == WXK_NUMPAD_ADD) {
        frame_->Zoom(kZoomStep, middle);
      } else if (key == '-' || key == WXK_NUMPAD_SUBTRACT) {
        frame_->Zoom(1 / kZoomStep, middle);
      } else if ((key == 'm' || key == 'M') && !e.HasAnyModifiers()) {
        frame_->Tap();
      } else if ((key == WXK_LEFT || key == WXK_RIGHT) && !e.HasAnyModifiers()) {
        frame_->StepBlock(key == WXK_LEFT ? -1 : 1);
      } else {
        e.Skip();
      }
    });
  }

 private:
  TimelineFrame* frame_;
};

TimelineFrame::TimelineFrame(wxWindow* parent, presenter::MainPresenter& presenter,
                             exec::Clock& clock, std::function<void(int)> select_scene)
    : wxFrame(parent, wxID_ANY, wxString::FromUTF8(text::Tr("Przebieg sekwencji"))),
      presenter_(presenter),
      clock_(clock),
      select_scene_(std::move(select_scene)),
      canvas_(new TimelineCanvas(this)),
      playhead_timer_(this) {
  auto* scroll = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
  scroll->SetName("TimelineScroll");
  figures_ = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxST_ELLIPSIZE_END);
  figures_->SetName("TimelineFigures");
  auto* lanes_scroll =
      new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
  lanes_scroll->SetName("TimelineLanesScroll");
  platform::SetAccessibleName(
      *scroll, wxString::FromUTF8(text::Tr("Przebieg sekwencji: przewijanie w czasie")));
  platform::SetAccessibleName(
      *lanes_scroll, wxString::FromUTF8(text::Tr("Przebieg sekwencji: przewijanie kanałów")));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(canvas_, 1, wxEXPAND);
  row->Add(lanes_scroll, 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 1, wxEXPAND);
  sizer->Add(scroll, 0, wxEXPAND);
  sizer->Add(figures_, 0, wxEXPAND | wxALL, 4);
  SetSizerAndFit(sizer);
  CreateStatusBar();
  scroll->Bind(wxEVT_SCROLL_CHANGED, [this, scroll](wxScrollEvent&) {
    ScrollTo(scroll->GetThumbPosition() * End() / kScrollRange);
  });
  scroll->Bind(wxEVT_SCROLL_THUMBTRACK, [this, scroll](wxScrollEvent&) {
    ScrollTo(scroll->GetThumbPosition() * End() / kScrollRange);
  });
  const auto follow_lanes = [this, lanes_scroll](wxScrollEvent&) {
    ScrollLanes(lanes_scroll->GetThumbPosition());
  };
  lanes_scroll->Bind(wxEVT_SCROLL_CHANGED, follow_lanes);
  lanes_scroll->Bind(wxEVT_SCROLL_THUMBTRACK, follow_lanes);
  lanes_scroll->Bind(wxEVT_SCROLL_LINEUP, follow_lanes);
  lanes_scroll->Bind(wxEVT_SCROLL_LINEDOWN, follow_lanes);
  lanes_scroll->Bind(wxEVT_SCROLL_PAGEUP, follow_lanes);
  lanes_scroll->Bind(wxEVT_SCROLL_PAGEDOWN, follow_lanes);
  Bind(wxEVT_IDLE, [this](wxIdleEvent& e) {
    Follow();
    e.Skip();
  });
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { canvas_->Refresh(); });
  Recompute();
}

wxWindow* TimelineFrame::Canvas() const {
  return canvas_;
}

double TimelineFrame::End() const {
  return draw::ShowEnd(show_, waveform_.get());
}

double TimelineFrame::Span() const {
  return std::max(End(), 1e-3) / zoom_;
}

void TimelineFrame::SetWaveform(std::shared_ptr<const draw::Waveform> waveform) {
  waveform_ = std::move(waveform);
  view_.waveform = waveform_.get();
  // The lanes' room changed: their scroll bar is set again at the next paint.
  lanes_drawn_ = ~std::size_t{0};
  ScrollTo(view_.from_s);
}

double TimelineFrame::PlayheadSeconds() const {
  if (!playing_ || scene_ < 0 || static_cast<std::size_t>(scene_) >= show_.scenes.size()) {
    return -1;
  }
  const exec::SceneSpan& span = show_.scenes[static_cast<std::size_t>(scene_)];
  if (const auto heard = presenter_.MusicShowTime()) {
    return std::clamp(std::chrono::duration<double>(*heard).count(), span.start_s, span.end_s);
  }
  const double since = std::chrono::duration<double>(clock_.Now() - scene_since_).count();
  return std::min(span.start_s + since, span.end_s);
}

void TimelineFrame::FollowSoundtrack() {
  std::shared_ptr<const audio::Sound> sound = presenter_.SoundtrackSound();
  const double offset_s = presenter_.Soundtrack() ? presenter_.Soundtrack()->offset_s : 0.0;
  if (sound == drawn_sound_ && offset_s == drawn_offset_s_) return;
  drawn_sound_ = std::move(sound);
  drawn_offset_s_ = offset_s;
  if (!drawn_sound_) {
    SetWaveform(nullptr);
    return;
  }
  const std::vector<float> mono = drawn_sound_->Mono();
  SetWaveform(std::make_shared<const draw::Waveform>(draw::BuildWaveform(
      mono.data(), mono.size(), drawn_sound_->sample_rate, offset_s)));
}

void TimelineFrame::Follow() {
  FollowSoundtrack();
  const scenes::Project::Revision revision = presenter_.State().Project.CurrentRevision();
  const int scene = presenter_.State().Scenes.CurrentScene();
  const bool playing = presenter_.ListPlaying();
  const bool drawn_settings = SameSettings();
  if (revision == revision_ && drawn_settings && scene == scene_ && playing == playing_) return;
  if (revision != revision_ || !drawn_settings) Recompute();
  // The playhead runs from the moment the scene went on air: a new scene, or Play on the scene
  // already selected.
  if (scene != scene_ || (playing && !playing_)) scene_since_ = clock_.Now();
  const bool moved = scene != scene_;
  scene_ = scene;
  view_.selected_scene = scene_;  // the view says what the next paint shows, painted or not yet
  if (moved) SpeakBlock();
  playing_ = playing;
  if (playing_ && !playhead_timer_.IsRunning()) playhead_timer_.Start(kPlayheadMs);
  if (!playing_) playhead_timer_.Stop();
  canvas_->Refresh();
}

bool TimelineFrame::SameSettings() const {
  const scenes::ProjectSettings& now = presenter_.State().Settings;
  return now.channel_names == settings_.channel_names &&
         now.units_per_second_per_speed == settings_.units_per_second_per_speed &&
         presenter_.BaudRate() == baud_;
}

void TimelineFrame::Recompute() {
  revision_ = presenter_.State().Project.CurrentRevision();
  const scenes::ProjectSettings& settings = presenter_.State().Settings;
  settings_.channel_names = settings.channel_names;
  settings_.units_per_second_per_speed = settings.units_per_second_per_speed;
  baud_ = presenter_.BaudRate();
  exec::MotionModel model;
  model.units_per_second_per_speed = settings.units_per_second_per_speed;
  show_ = exec::ComputeShow(presenter_.Table(), presenter_.Options(), model, presenter_.BaudRate());
  texts_ = draw::TextsFor(presenter_.Table(), settings);
  const wxString figures = wxString::FromUTF8(draw::FiguresText(show_));
  figures_->SetLabel(figures);
  figures_->SetToolTip(figures);
  const std::string summary = text::Fill(
      text::Tr("Przebieg sekwencji: {0}, {1}"),
      {text::TrCount(presenter_.Table().CountInUse(), "{0} scena", "{0} sceny", "{0} scen"),
       text::TrCount(static_cast<long long>(show_.lanes.size()), "{0} kanał", "{0} kanały",
                     "{0} kanałów")});
  summary_ = summary;
  SpeakBlock();
  ++computed_;
  ScrollTo(view_.from_s);
}

void TimelineFrame::ScrollTo(double from_s) {
  const double span = Span();
  view_.from_s = std::clamp(from_s, 0.0, std::max(0.0, End() - span));
  view_.to_s = view_.from_s + span;
  UpdateScrollBar();
  canvas_->Refresh();
}

void TimelineFrame::UpdateScrollBar() {
  auto* scroll = dynamic_cast<wxScrollBar*>(FindWindow("TimelineScroll"));
  if (scroll == nullptr || End() <= 0) return;
  const int thumb = std::max(1, static_cast<int>(kScrollRange / zoom_));
  const int position = static_cast<int>(view_.from_s / End() * kScrollRange);
  scroll->SetScrollbar(position, thumb, kScrollRange, thumb);
}

void TimelineFrame::ScrollLanes(double px) {
  view_.lanes_scroll = px;
  canvas_->Refresh();
}

void TimelineFrame::UpdateLanesScrollBar() {
  auto* scroll = dynamic_cast<wxScrollBar*>(FindWindow("TimelineLanesScroll"));
  if (scroll == nullptr) return;
  const draw::TimelineGeometry g(show_, view_);
  const int range = static_cast<int>(std::ceil(g.MaxLanesScroll()));
  view_.lanes_scroll = g.LanesScroll();
  const int page = std::max(1, static_cast<int>(g.height() - g.LanesTop()));
  // The thumb's size is the visible part of the lanes; the range what is below it.
  scroll->SetScrollbar(static_cast<int>(view_.lanes_scroll), page, range + page, page);
  scroll->Enable(range > 0);
}

void TimelineFrame::Zoom(double factor, double around_x) {
  const draw::TimelineGeometry before(show_, view_);
  const double t = before.T(std::max(around_x, before.PlotLeft()));
  const double fraction = (t - view_.from_s) / Span();
  zoom_ = std::clamp(zoom_ * factor, 1.0, kMaxZoom);
  ScrollTo(t - fraction * Span());
}

void TimelineFrame::Paint(wxWindow& canvas) {
  wxPaintDC dc(&canvas);
  const wxSize size = canvas.GetClientSize();
  if (view_.width != size.GetWidth() || view_.height != size.GetHeight() ||
      lanes_drawn_ != show_.lanes.size()) {
    view_.width = size.GetWidth();
    view_.height = size.GetHeight();
    lanes_drawn_ = show_.lanes.size();
    UpdateLanesScrollBar();
  }
  view_.selected_scene = scene_;
  view_.playhead_s = PlayheadSeconds();
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (cr == nullptr) return;
  draw::DrawTimeline(cr, show_, texts_, view_);
  ++painted_;
}

void TimelineFrame::Press(double x, double y) {
  const draw::BoundaryHit boundary = draw::BoundaryAt(show_, view_, x, y);
  if (boundary.first >= 0) {
    presenter_.TimelineBoundaryPress(boundary.first, boundary.last, boundary.t_s);
    if (presenter_.TimelineDragging()) return;
  }
  const draw::TimelineHit hit = draw::HitTest(show_, view_, x, y);
  if (hit.area == draw::TimelineHit::Area::kBlock && hit.scene >= 0) select_scene_(hit.scene);
}

void TimelineFrame::Motion(double x, double y, bool button_down) {
  if (button_down && presenter_.TimelineDragging()) {
    const draw::TimelineGeometry g(show_, view_);
    presenter_.TimelineBoundaryDrag(g.T(x));
    // The drawing follows at once, not at the next idle pass.
    Follow();
    canvas_->Update();
    Hover(x, y);
    return;
  }
  const bool over = draw::BoundaryAt(show_, view_, x, y).first >= 0;
  if (over != over_boundary_) {
    over_boundary_ = over;
    canvas_->SetCursor(over ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
  }
  Hover(x, y);
}

void TimelineFrame::Release() {
  if (presenter_.TimelineDragging()) presenter_.TimelineBoundaryRelease();
}

void TimelineFrame::StepBlock(int delta) {
  if (show_.scenes.empty()) return;
  const int last = static_cast<int>(show_.scenes.size()) - 1;
  select_scene_(scene_ < 0 ? 0 : std::clamp(scene_ + delta, 0, last));
  // Selecting hands the keyboard to the main window; the walk along the blocks goes on here.
  Raise();
  canvas_->SetFocus();
}

void TimelineFrame::SpeakBlock() {
  // The drawing says nothing to a screen reader by itself: its name counts scenes and lanes and
  // names the selected scene's block, which Left and Right move along; its description carries
  // the figures under it.
  const std::string block = draw::BlockText(show_, texts_, scene_);
  const std::string name = block.empty() ? summary_ : summary_ + " · " + block;
  platform::SetAccessibleName(*canvas_, wxString::FromUTF8(name), figures_->GetLabel());
}

void TimelineFrame::Tap() {
  const double t = PlayheadSeconds();
  if (t >= 0) presenter_.TimelineTap(t);
}

void TimelineFrame::Hover(double x, double y) {
  const draw::TimelineHit hit = draw::HitTest(show_, view_, x, y);
  SetStatusText(wxString::FromUTF8(draw::HoverText(show_, texts_, hit)));
}

}  // namespace pelkor::ui
