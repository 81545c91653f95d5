/*
 * Builds one wx control from one table row. CreateControl converts the row's place, size and name
 * once, asks StyleOf for the wx flags, and then switches on the kind to pick the class and the
 * starting state. Visible texts and names pass through Wx(), so the table keeps source texts and
 * the translation happens as the control is made. Bitmaps come from compiled-in XPM data by way of
 * MakePicture.
 */
#include "ui/layout.h"

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "ui/limited_text_field.h"
#include "ui/pictures.h"
#include "ui/spin_arrows.h"
#include "ui/spin_field.h"
#include "text/translate.h"

namespace pelkor::ui {
namespace {

using presenter::ControlKind;
using presenter::Picture;

// A table's text as shown: in the chosen language.
wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(text::Tr(utf8));
}

// Returns borrowed pointers to compiled-in data, or null for kNone; MakePicture turns that null
// into an empty bitmap.
const char* const* PictureData(Picture picture) {
  switch (picture) {
    case Picture::kPlay:
      return PelkorFrm_PlayButton_XPM;
    case Picture::kPause:
      return PelkorFrm_PauseButton_XPM;
    case Picture::kStop:
      return PelkorFrm_StopButton_XPM;
    case Picture::kLoopButton:
      return PelkorFrm_LoopEnableButton_XPM;
    case Picture::kLoopOn:
      return PelkorFrm_WxStaticBitmapLoopEnable_XPM;
    case Picture::kLoopOff:
      return PelkorFrm_WxStaticBitmapLoopDisable_XPM;
    case Picture::kNone:
      break;
  }
  return nullptr;
}

// The null test has to come first, as wxBitmap would read the XPM lines through the pointer.
wxBitmap MakePicture(Picture picture) {
  const char* const* data = PictureData(picture);
  return data == nullptr ? wxNullBitmap : wxBitmap(data);
}

}  // namespace

long StyleOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStripSlider:
      // wxSL_INVERSE swaps the ends, so the minimum is at the bottom and pushing the knob up
      // raises the value.
      return wxSL_VERTICAL | wxSL_BOTH | wxSL_INVERSE;
    case ControlKind::kWideSlider:
      // wxSL_SELRANGE lets the slider have a selected range; the range itself is not set here.
      return wxSL_HORIZONTAL | wxSL_BOTH | wxSL_SELRANGE;
    case ControlKind::kBitmapButton:
      return wxBU_AUTODRAW;
    case ControlKind::kListBox:
      return wxLB_SINGLE;
    // Measured once, when placed, in the client area's pixel font (see UseCompactStyle); the
    // window never changes these texts.
    case ControlKind::kStaticText:
      return wxST_NO_AUTORESIZE;
    // Enter must reach the field's text-enter binding, so the field asks GTK for it.
    case ControlKind::kTextField:
      return wxTE_PROCESS_ENTER;
    // The remaining kinds need no flags of their own. CreateControl passes no style at all to
    // SpinField and SpinArrows, so a flag added here for those kinds would have no effect.
    default:
      return 0;
  }
}

// The parent owns the returned control and destroys it along with itself, so callers must not
// delete it.
wxWindow* CreateControl(wxWindow* parent, const presenter::ControlRow& row) {
  const wxPoint pos(row.x, row.y);
  const wxSize size(row.width, row.height);
  const wxString name = Wx(row.name);
  const long style = StyleOf(row.kind);
  switch (row.kind) {
    case ControlKind::kChoice: {
      wxArrayString items;
      for (const std::string& item : row.items) items.Add(Wx(item));
      auto* choice =
          new wxChoice(parent, row.id, pos, size, items, style, wxDefaultValidator, name);
      // The wxChoice constructor takes items but no initial selection, so the row's index is
      // applied afterwards and must refer to the items just added.
      choice->SetSelection(row.selection);
      return choice;
    }
    case ControlKind::kStaticText:
      return new wxStaticText(parent, row.id, Wx(row.text), pos, size, style, name);
    case ControlKind::kStaticBitmap:
      return new wxStaticBitmap(parent, row.id, MakePicture(row.picture), pos, size, style, name);
    case ControlKind::kBitmapButton:
      return new wxBitmapButton(parent, row.id, MakePicture(row.picture), pos, size, style,
                                wxDefaultValidator, name);
    case ControlKind::kStripSlider:
    case ControlKind::kWideSlider:
      return new wxSlider(parent, row.id, row.value, row.min, row.max, pos, size, style,
                          wxDefaultValidator, name);
    case ControlKind::kButton:
      return new wxButton(parent, row.id, Wx(row.text), pos, size, style, wxDefaultValidator,
                          name);
    case ControlKind::kSpinField:
      return new SpinField(parent, row.id, pos, size, row.min, row.max, row.value, name);
    case ControlKind::kSpinArrows:
      return new SpinArrows(parent, row.id, pos, size, row.min, row.max, row.value, name);
    case ControlKind::kCheckBox: {
      auto* box =
          new wxCheckBox(parent, row.id, Wx(row.text), pos, size, style, wxDefaultValidator, name);
      // Set after construction, because the constructor has no argument for the check mark.
      box->SetValue(row.checked);
      return box;
    }
    case ControlKind::kListBox:
      // Zero items and a null array: the list starts empty and is filled later through the
      // control.
      return new wxListBox(parent, row.id, pos, size, 0, nullptr, style, wxDefaultValidator, name);
    case ControlKind::kStaticBox:
      return new wxStaticBox(parent, row.id, Wx(row.text), pos, size, style, name);
    case ControlKind::kTextField:
      // The row's starting text may be longer than `max_length`; the limit applies to what the
      // user adds.
      return new LimitedTextField(parent, row.id, Wx(row.text), pos, size, style, name,
                                  row.max_length);
    case ControlKind::kTimer:
      // A timer has an id but no window, so it leaves the switch for the null return below.
      break;
  }
  return nullptr;
}

}  // namespace pelkor::ui
