/*
 * Draws a two-part arrow control and turns mouse presses into spin events. A press records its
 * part in pressed_, captures the mouse, arms the one-shot timer and calls Step; each timer tick
 * steps again and re-arms while the press lasts. Pointer moves only update hover_, which decides
 * whether a tick steps and how the parts are painted. Step asks the handlers first, and stores and
 * announces the new value only if they do not veto it.
 */
#include "ui/spin_arrows.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/spinbutt.h>

#include <algorithm>

namespace pelkor::ui {
namespace {

// Held arrows repeat as GTK 3's own spin buttons do: the first repeat after 500 ms, then one every
// 50 ms. GTK fixes these in the spin button itself; the gtk-timeout-* settings that once tuned
// them are ignored since GTK 3.10.
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 50;

}  // namespace

SpinArrows::SpinArrows(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                       int min, int max, int value, const wxString& name)
    : min_(std::min(min, max)), max_(std::max(min, max)), value_(min_), repeat_(this) {
  wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE,
                    wxDefaultValidator, name);
  // wxAutoBufferedPaintDC requires this style; OnPaint therefore fills the whole background
  // itself.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  value_ = std::clamp(value, min_, max_);
  Bind(wxEVT_PAINT, &SpinArrows::OnPaint, this);
  Bind(wxEVT_LEFT_DOWN, &SpinArrows::OnLeftDown, this);
  // The second press of a quick pair arrives as a double click, so without this binding it would
  // not step.
  Bind(wxEVT_LEFT_DCLICK, &SpinArrows::OnLeftDown, this);
  Bind(wxEVT_LEFT_UP, &SpinArrows::OnLeftUp, this);
  Bind(wxEVT_MOTION, &SpinArrows::OnMotion, this);
  Bind(wxEVT_LEAVE_WINDOW, &SpinArrows::OnLeave, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &SpinArrows::OnCaptureLost, this);
  // The timer reports to its owner, this control; it is the control's only timer.
  Bind(wxEVT_TIMER, &SpinArrows::OnRepeat, this);
}

void SpinArrows::SetValue(int value) {
  value_ = std::clamp(value, min_, max_);
  Refresh();
}

void SpinArrows::SetRange(int min, int max) {
  min_ = std::min(min, max);
  max_ = std::max(min, max);
  value_ = std::clamp(value_, min_, max_);
  Refresh();
}

void SpinArrows::Step(int direction) {
  if (direction == 0 || !IsEnabled()) return;
  const int moved = std::clamp(value_ + (direction > 0 ? 1 : -1), min_, max_);
  wxSpinEvent arrow(direction > 0 ? wxEVT_SPIN_UP : wxEVT_SPIN_DOWN, GetId());
  arrow.SetEventObject(this);
  arrow.SetPosition(moved);
  // A veto counts only if the handler does not skip the event. SpinField vetoes each arrow event
  // and sets the value itself through SetValue.
  if (HandleWindowEvent(arrow) && !arrow.IsAllowed()) return;
  // With a range of 0 to 10 and the value at 10, an up step has sent wxEVT_SPIN_UP by now but
  // sends no wxEVT_SPIN.
  if (moved == value_) return;
  value_ = moved;
  Refresh();
  wxSpinEvent changed(wxEVT_SPIN, GetId());
  changed.SetEventObject(this);
  changed.SetPosition(value_);
  HandleWindowEvent(changed);
}

SpinArrows::Part SpinArrows::PartAt(const wxPoint& point) const {
  if (!GetClientRect().Contains(point)) return Part::kNone;
  // Must split where PartRect does: at height 25 the up part has rows 0 to 11 and the down part
  // rows 12 to 24.
  return point.y < GetClientSize().y / 2 ? Part::kUp : Part::kDown;
}

wxRect SpinArrows::PartRect(Part part) const {
  const wxSize size = GetClientSize();
  const int half = size.y / 2;
  return part == Part::kUp ? wxRect(0, 0, size.x, half) : wxRect(0, half, size.x, size.y - half);
}

void SpinArrows::OnPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(wxBrush(GetParent()->GetBackgroundColour()));
  dc.Clear();
  wxRendererNative& renderer = wxRendererNative::Get();
  const bool enabled = IsEnabled();
  const wxColour ink =
      wxSystemSettings::GetColour(enabled ? wxSYS_COLOUR_BTNTEXT : wxSYS_COLOUR_GRAYTEXT);
  dc.SetPen(wxPen(ink));
  dc.SetBrush(wxBrush(ink));
  for (Part part : {Part::kUp, Part::kDown}) {
    const wxRect rect = PartRect(part);
    int flags = 0;
    if (!enabled) flags |= wxCONTROL_DISABLED;
    if (enabled && pressed_ == part && hover_ == part) flags |= wxCONTROL_PRESSED;
    if (enabled && hover_ == part) flags |= wxCONTROL_CURRENT;
    renderer.DrawPushButton(this, dc, rect, flags);
    // A triangle as wide as the part allows, at most 7 px, centred.
    const int width = std::max(3, std::min(7, rect.width - 4)) | 1;
    // The "| 1" keeps the width odd, so the tip sits on a middle pixel: a 10 px part gives 6, then
    // 7, with height 4 and the tip 3 px from the left.
    const int height = (width + 1) / 2;
    const int left = rect.x + (rect.width - width) / 2;
    const int top = rect.y + (rect.height - height) / 2;
    wxPoint points[3];
    if (part == Part::kUp) {
      points[0] = wxPoint(left, top + height - 1);
      points[1] = wxPoint(left + width - 1, top + height - 1);
      points[2] = wxPoint(left + width / 2, top);
    } else {
      points[0] = wxPoint(left, top);
      points[1] = wxPoint(left + width - 1, top);
      points[2] = wxPoint(left + width / 2, top + height - 1);
    }
    dc.DrawPolygon(3, points);
  }
}

void SpinArrows::OnLeftDown(wxMouseEvent& event) {
  const Part part = PartAt(event.GetPosition());
  if (part == Part::kNone || !IsEnabled()) return;
  pressed_ = part;
  hover_ = part;
  if (!HasCapture()) CaptureMouse();
  Refresh();
  // Armed before Step, so that a capture lost while a handler runs can still stop it.
  repeat_.StartOnce(kFirstRepeatMs);
  Step(part == Part::kUp ? +1 : -1);
}

void SpinArrows::OnLeftUp(wxMouseEvent&) {
  Release();
}

void SpinArrows::OnMotion(wxMouseEvent& event) {
  // While the mouse is captured, moves outside the control arrive too and give kNone.
  const Part part = PartAt(event.GetPosition());
  if (part != hover_) {
    hover_ = part;
    Refresh();
  }
}

void SpinArrows::OnLeave(wxMouseEvent&) {
  if (hover_ != Part::kNone) {
    hover_ = Part::kNone;
    Refresh();
  }
}

void SpinArrows::OnCaptureLost(wxMouseCaptureLostEvent&) {
  // The capture is already gone here, so ReleaseMouse must not be called as Release does.
  repeat_.Stop();
  pressed_ = Part::kNone;
  Refresh();
}

void SpinArrows::OnRepeat(wxTimerEvent&) {
  // Repeats only while the pointer stays on the arrow that was pressed, as native arrows do.
  if (pressed_ == Part::kNone || !IsEnabled()) return;
  // Off the pressed arrow the ticks go on without stepping, so returning to it resumes the
  // repeats.
  if (pressed_ == hover_) Step(pressed_ == Part::kUp ? +1 : -1);
  // Checked again because a handler run by Step may have ended the press.
  if (pressed_ != Part::kNone) repeat_.StartOnce(kRepeatMs);
}

void SpinArrows::Release() {
  repeat_.Stop();
  pressed_ = Part::kNone;
  // A button-up can come without a press here, and releasing a capture not held is an error in
  // wxWidgets.
  if (HasCapture()) ReleaseMouse();
  Refresh();
}

}  // namespace pelkor::ui
