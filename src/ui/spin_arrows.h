#pragma once
// A vertical pair of arrows drawn in any rectangle, down to 10 px wide: the stand-in for a
// vertical wxSpinButton, which GTK cannot draw narrower than a full entry.
//
// Guarantees:
//  - The upper half is the up arrow, the lower half the down arrow. A press on an arrow (and each
//    repeat while it is held) raises, from this control with its id, a wxSpinEvent of type
//    wxEVT_SPIN_UP or wxEVT_SPIN_DOWN (the same values as wxEVT_SCROLL_LINEUP / LINEDOWN), then,
//    when the value moved, wxEVT_SPIN. The arrow events come at the range ends too: an arrow is a
//    request to move, and a held value at an end must not swallow it. A vetoed arrow event leaves
//    the value as it was.
//  - A held arrow repeats as GTK's spin buttons do: first after 500 ms, then every 50 ms, while
//    the pointer stays on it; releasing the button or losing the mouse capture stops it.
//  - The value stays within [min, max] and never wraps. SetValue and SetRange raise no event.
//  - The arrows never take the keyboard focus: a click leaves it where it was.
//  - wxEVT_SPIN equals wxEVT_SCROLL_THUMBTRACK, so handlers belong on this control, not the frame.

#include <wx/control.h>
#include <wx/timer.h>

namespace pelkor::ui {

class SpinArrows : public wxControl {
 public:
  SpinArrows(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int min,
             int max, int value, const wxString& name);

  int GetValue() const { return value_; }
  void SetValue(int value);
  void SetRange(int min, int max);
  int GetMin() const { return min_; }
  int GetMax() const { return max_; }

  // What one press on an arrow does (+1 up, -1 down): for keyboard use by a containing control.
  void Step(int direction);

  bool AcceptsFocus() const override { return false; }
  bool AcceptsFocusFromKeyboard() const override { return false; }

 protected:
  wxSize DoGetBestSize() const override { return wxSize(12, 24); }
  // Repaints in the disabled colours when this control or its parent is switched.
  void DoEnable(bool enable) override {
    wxControl::DoEnable(enable);
    Refresh();
  }

 private:
  enum class Part { kNone, kUp, kDown };

  Part PartAt(const wxPoint& point) const;
  wxRect PartRect(Part part) const;
  void OnPaint(wxPaintEvent& event);
  void OnLeftDown(wxMouseEvent& event);
  void OnLeftUp(wxMouseEvent& event);
  void OnMotion(wxMouseEvent& event);
  void OnLeave(wxMouseEvent& event);
  void OnCaptureLost(wxMouseCaptureLostEvent& event);
  void OnRepeat(wxTimerEvent& event);
  void Release();

  int min_;
  int max_;
  int value_;
  Part pressed_ = Part::kNone;
  Part hover_ = Part::kNone;
  wxTimer repeat_;
};

}  // namespace pelkor::ui
