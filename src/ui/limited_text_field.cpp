/*
 * Enforces the limit by catching typed characters and pastes before the native control acts on
 * them. Both handlers ask Room(); Skip() lets the native control go on, and returning without it
 * stops the input.
 */
#include "ui/limited_text_field.h"

#include <wx/clipbrd.h>

#include <algorithm>

namespace pelkor::ui {

LimitedTextField::LimitedTextField(wxWindow* parent, wxWindowID id, const wxString& value,
                                   const wxPoint& pos, const wxSize& size, long style,
                                   const wxString& name, int max_length)
    : wxTextCtrl(parent, id, value, pos, size, style, wxDefaultValidator, name),
      max_length_(max_length) {
  Bind(wxEVT_CHAR, &LimitedTextField::OnChar, this);
  Bind(wxEVT_TEXT_PASTE, &LimitedTextField::OnPaste, this);
}

long LimitedTextField::Room() const {
  long from = 0, to = 0;
  GetSelection(&from, &to);
  // With a limit of 3, three characters present and one selected, the room is 3 - (3 - 1) = 1.
  // Longer text set from code makes it negative.
  return max_length_ - (GetLastPosition() - (to - from));
}

void LimitedTextField::OnChar(wxKeyEvent& event) {
  const wxChar ch = event.GetUnicodeKey();
  // Control characters such as Backspace, and Ctrl or Alt combinations, pass even when the field
  // is full.
  const bool inserts = ch != WXK_NONE && ch >= WXK_SPACE && ch != WXK_DELETE &&
                       !event.ControlDown() && !event.AltDown();
  if (inserts && Room() <= 0) return;  // swallowed: the field is full
  event.Skip();
}

void LimitedTextField::OnPaste(wxClipboardTextEvent& event) {
  wxString text;
  // If the clipboard cannot be opened or holds no text, `text` stays empty and the event goes on
  // to the native control.
  if (wxTheClipboard->Open()) {
    if (wxTheClipboard->IsSupported(wxDF_UNICODETEXT)) {
      wxTextDataObject data;
      wxTheClipboard->GetData(data);
      text = data.GetText();
    }
    wxTheClipboard->Close();
  }
  text = text.BeforeFirst('\n');
  const long room = std::max(0L, Room());
  if (static_cast<long>(text.length()) <= room) {
    event.Skip();  // fits: the native paste does it
    return;
  }
  // With room for 2, "1234" goes in as "12".
  WriteText(text.Left(static_cast<std::size_t>(room)));
}

}  // namespace pelkor::ui
