#pragma once
// A number field with arrows in one rectangle as small as 50 x 24: the stand-in for wxSpinCtrl,
// whose GTK version needs 54-62 px however the theme is tuned.
//
// Guarantees, as the native control gives them:
//  - The value stays within [min, max]; the arrows (repeating while held), Up/Down (by 1) and
//    Page Up/Page Down (by 10) step it and stop at the ends, never wrapping.
//  - Typing is free. GetValue() reads the text as a number rounded to an integer and held within
//    the range; text that is no number leaves the last value. The text is rewritten to the value
//    when the field loses the focus or Enter is pressed.
//  - A change made by the user (arrows, keys, a committed edit that changes the value) raises a
//    wxEVT_SPINCTRL wxSpinEvent from this control with its id; typing raises wxEVT_TEXT with its
//    id. SetValue and SetRange raise nothing.
//  - The field holds the keyboard focus the way a text field does.
//  - A tooltip, font or colour set on the control reaches its field and arrows.

#include <wx/compositewin.h>
#include <wx/control.h>
#include <wx/textctrl.h>

#include "ui/spin_arrows.h"

namespace pelkor::ui {

class SpinField : public wxCompositeWindowSettersOnly<wxControl> {
 public:
  SpinField(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, int min,
            int max, int value, const wxString& name);
  ~SpinField() override;

  int GetValue() const;
  void SetValue(int value);
  void SetRange(int min, int max);
  int GetMin() const { return min_; }
  int GetMax() const { return max_; }

  wxTextCtrl* Field() const { return field_; }
  SpinArrows* Arrows() const { return arrows_; }

  bool AcceptsFocus() const override { return false; }

 protected:
  wxSize DoGetBestSize() const override { return wxSize(50, 24); }

 private:
  wxWindowList GetCompositeWindowParts() const override;

  // The value the text stands for, or `fallback` when it is no number.
  int Parse(int fallback) const;
  void Display(int value);
  // Takes the typed text as the value; raises wxEVT_SPINCTRL when it changed.
  void Commit();
  void StepBy(int delta);
  void Notify();
  void OnKey(wxKeyEvent& event);
  void OnFieldKillFocus(wxFocusEvent& event);

  int min_;
  int max_;
  int value_;
  wxTextCtrl* field_ = nullptr;
  SpinArrows* arrows_ = nullptr;
};

}  // namespace pelkor::ui
