/*
 * Builds the timeline window and carries events between wx and the model in both directions.
 * Mouse, key and scroll events go from the widgets into the model, and the model answers through
 * the TimelineScreen methods, which move scroll bars, set texts or ask for a repaint. Drawing
 * happens in paint events: requests only invalidate the canvas, and Paint then fetches the view
 * for the current client size. The widgets and the status bar must exist before the model is
 * created, since it may call back into them.
 */
#include "ui/timeline_frame.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/sizer.h>

#include <algorithm>
#include <string>
#include <vector>

#include "draw/timeline_renderer.h"
#include "text/translate.h"
#include "platform/accessible.h"

namespace pelkor::ui {
namespace {

// The figures' text control around its lines: its frame and margins, pixels.
constexpr int kFiguresPadding = 12;
// The smallest the drawing gets when the window is made smaller or the figures take more rows.
constexpr int kMinCanvasWidth = 300;
constexpr int kMinCanvasHeight = 120;

// The key as the model's key map reads it.
presenter::TimelineKey KeyOf(const wxKeyEvent& e) {
  using Named = presenter::TimelineKey::Named;
  presenter::TimelineKey key;
  const int code = e.GetKeyCode();
  switch (code) {
    case WXK_LEFT:
      key.named = Named::kLeft;
      break;
    case WXK_RIGHT:
      key.named = Named::kRight;
      break;
    case WXK_NUMPAD_ADD:
      key.named = Named::kKeypadPlus;
      break;
    case WXK_NUMPAD_SUBTRACT:
      key.named = Named::kKeypadMinus;
      break;
    default:
      // Only plain character codes pass: zero (no code) and the special keys from WXK_START up
      // leave both `named` and `character` at their defaults.
      if (code > 0 && code < WXK_START) key.character = code;
      break;
  }
  // Shift counts here as well as Ctrl and Alt, so a character typed with Shift arrives with
  // `modifiers` true.
  key.modifiers = e.HasAnyModifiers();
  return key;
}

}  // namespace

// The drawing surface: paints through the frame and forwards the mouse and the keys.
class TimelineCanvas : public wxWindow {
 public:
  // The canvas is constructed before the frame's model_ is filled, so the handlers look the model
  // up through Model() when an event comes instead of keeping a reference from here.
  explicit TimelineCanvas(TimelineFrame* frame)
      : wxWindow(frame, wxID_ANY, wxDefaultPosition, wxSize(900, 520), wxWANTS_CHARS),
        frame_(frame) {
    // wx leaves the background unerased with this style, which avoids flicker but makes the paint
    // handler responsible for the whole surface.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) { frame_->Paint(*this); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
      Refresh();
      e.Skip();
    });
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
      SetFocus();
      Model().Press(e.GetX(), e.GetY());
      // The capture keeps moves and the release coming when the pointer leaves the canvas. It is
      // taken only if the press began a drag, and never twice.
      if (Model().Dragging() && !HasCapture()) CaptureMouse();
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
      // A press that began no drag took no capture, and releasing one that is not held is an error
      // in wx; the model hears of the release in both cases.
      if (HasCapture()) ReleaseMouse();
      Model().Release();
    });
    // The capture is already gone here, so only the model's drag is ended.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { Model().Release(); });
    Bind(wxEVT_MOTION,
         [this](wxMouseEvent& e) { Model().Motion(e.GetX(), e.GetY(), e.LeftIsDown()); });
    Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& e) {
      presenter::TimelineWheel wheel;
      // Rotation is counted in fractions of a notch: with a delta of 120, a rotation of 60 gives
      // 0.5 and -120 gives -1. The lower bound of 1 prevents division by zero.
      wheel.notches = static_cast<double>(e.GetWheelRotation()) / std::max(1, e.GetWheelDelta());
      wheel.sideways = e.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL;
      wheel.ctrl = e.ControlDown();
      wheel.shift = e.ShiftDown();
      wheel.x = e.GetX();
      wheel.y = e.GetY();
      Model().Wheel(wheel);
    });
    Bind(wxEVT_CHAR, [this](wxKeyEvent& e) {
      // Keys the model does not take are skipped, so wx can go on handling them.
      if (!Model().Key(KeyOf(e))) e.Skip();
    });
  }

 private:
  presenter::TimelineModel& Model() { return *frame_->model_; }
  TimelineFrame* frame_;
};

TimelineFrame::TimelineFrame(wxWindow* parent, presenter::MainPresenter& presenter,
                             std::function<void(int)> select_scene)
    : wxFrame(parent, wxID_ANY, wxString::FromUTF8(text::Tr("Przebieg sekwencji"))),
      canvas_(new TimelineCanvas(this)),
      time_scroll_(
          new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL)),
      lanes_scroll_(
          new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL)),
      figures_(new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                              wxTE_MULTILINE | wxTE_READONLY)),
      playhead_timer_(this) {
  time_scroll_->SetName("TimelineScroll");
  figures_->SetName("TimelineFigures");
  lanes_scroll_->SetName("TimelineLanesScroll");
  platform::SetAccessibleName(*time_scroll_,
                    wxString::FromUTF8(text::Tr("Przebieg sekwencji: przewijanie w czasie")));
  platform::SetAccessibleName(*lanes_scroll_,
                    wxString::FromUTF8(text::Tr("Przebieg sekwencji: przewijanie kanałów")));
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->Add(canvas_, 1, wxEXPAND);
  row->Add(lanes_scroll_, 0, wxEXPAND);
  auto* sizer = new wxBoxSizer(wxVERTICAL);
  sizer->Add(row, 1, wxEXPAND);
  sizer->Add(time_scroll_, 0, wxEXPAND);
  sizer->Add(figures_, 0, wxEXPAND | wxALL, 4);
  SetSizer(sizer);
  CreateStatusBar();
  const auto follow_time = [this](wxScrollEvent&) {
    model_->TimeScrolled(time_scroll_->GetThumbPosition());
  };
  time_scroll_->Bind(wxEVT_SCROLL_CHANGED, follow_time);
  time_scroll_->Bind(wxEVT_SCROLL_THUMBTRACK, follow_time);
  const auto follow_lanes = [this](wxScrollEvent&) {
    model_->LanesScrolled(lanes_scroll_->GetThumbPosition());
  };
  for (const auto type : {wxEVT_SCROLL_CHANGED, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_LINEUP,
                          wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN}) {
    lanes_scroll_->Bind(type, follow_lanes);
  }
  // A tick moves nothing itself; the repaint makes Paint ask the model for a fresh view.
  Bind(wxEVT_TIMER, [this](wxTimerEvent&) { canvas_->Refresh(); });
  // TimelineScreen is a private base, so the conversion has to be made here, inside the class;
  // emplace could not make it itself.
  model_.emplace(presenter, static_cast<presenter::TimelineScreen&>(*this),
                 std::move(select_scene));
  // Opened at the drawing's first size with the figures' rows under it; afterwards the drawing
  // gives way when the figures take more rows, so they always fit the window.
  Fit();
  canvas_->SetMinSize(wxSize(kMinCanvasWidth, kMinCanvasHeight));
}

wxWindow* TimelineFrame::Canvas() const {
  return canvas_;
}

void TimelineFrame::Paint(wxWindow& canvas) {
  // A paint handler must create its wxPaintDC even if it then draws nothing, so this comes before
  // the early returns.
  wxPaintDC dc(&canvas);
  const wxSize size = canvas.GetClientSize();
  const draw::TimelineView& view = model_->Frame(size.GetWidth(), size.GetHeight());
  std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
  if (!gc) return;
  auto* cr = static_cast<cairo_t*>(gc->GetNativeContext());
  if (cr == nullptr) return;
  draw::DrawTimeline(cr, model_->Show(), model_->Texts(), view);
  ++painted_;
}

void TimelineFrame::Repaint(bool at_once) {
  canvas_->Refresh();
  // Refresh only queues the repaint; Update runs it before this call returns, so Paint can be
  // entered from within the model's own call.
  if (at_once) canvas_->Update();
}

void TimelineFrame::ShowFigures(const std::vector<std::string>& lines, int rows) {
  wxString figures;
  for (const std::string& line : lines) {
    if (!figures.empty()) figures += '\n';
    figures += wxString::FromUTF8(line);
  }
  // ChangeValue, unlike SetValue, raises no text event.
  figures_->ChangeValue(figures);
  // Room for `rows` lines; the text control scrolls to the others.
  const int height = rows * figures_->GetCharHeight() + kFiguresPadding;
  // The layout is redone only when the height differs. With 3 rows and a character height of 16
  // the box gets 3 * 16 + 12 = 60 pixels, and the stretching canvas row absorbs the change.
  if (figures_->GetMinSize().GetHeight() != height) {
    figures_->SetMinSize(wxSize(-1, height));
    Layout();
  }
}

void TimelineFrame::ShowStatus(const std::string& text) {
  SetStatusText(wxString::FromUTF8(text));
}

void TimelineFrame::Speak(const std::string& name, const std::string& description) {
  platform::SetAccessibleName(*canvas_, wxString::FromUTF8(name), wxString::FromUTF8(description));
}

void TimelineFrame::ShowDragPointer(bool on) {
  canvas_->SetCursor(on ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
}

void TimelineFrame::SetTimeScroll(int position, int thumb, int range) {
  // The page size equals the thumb, so a click beside the thumb moves by one visible span.
  time_scroll_->SetScrollbar(position, thumb, range, thumb);
}

void TimelineFrame::SetLanesScroll(int position, int page, int range, bool enabled) {
  lanes_scroll_->SetScrollbar(position, page, range, page);
  lanes_scroll_->Enable(enabled);
}

void TimelineFrame::KeepKeyboard() {
  Raise();
  // The key handler is bound to the canvas, so raising the window alone would not bring keys to
  // the model.
  canvas_->SetFocus();
}

void TimelineFrame::Animate(bool on) {
  // Starting a running timer would restart its period, so repeated calls with `on` leave it alone.
  if (on && !playhead_timer_.IsRunning()) {
    playhead_timer_.Start(static_cast<int>(presenter::TimelineModel::kPlayheadPeriod.count()));
  }
  if (!on) playhead_timer_.Stop();
}

}  // namespace pelkor::ui
