#pragma once
// A single-line text field that accepts at most a given number of characters from the user.
//
// GTK's own maximum length also cuts text set from code, so a 2-character speed field could not
// show "---" (a two-state channel) nor a 3-digit value from a foreign project. This field limits
// only what the user types or pastes; text set from code is shown whole.

#include <wx/textctrl.h>

namespace pelkor::ui {

class LimitedTextField : public wxTextCtrl {
 public:
  LimitedTextField(wxWindow* parent, wxWindowID id, const wxString& value, const wxPoint& pos,
                   const wxSize& size, long style, const wxString& name, int max_length);

  int MaxLength() const { return max_length_; }

 private:
  // How many more characters the user may add, counting a selection as replaced.
  long Room() const;
  void OnChar(wxKeyEvent& event);
  void OnPaste(wxClipboardTextEvent& event);

  int max_length_;
};

}  // namespace pelkor::ui
