#include "ui/pelkor_frm.h"

#include <wx/bitmap.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "presenter/first_states.h"
#include "presenter/ids.h"
#include "ui/gtk_style.h"
#include "ui/layout.h"
#include "ui/limited_text_field.h"
#include "ui/menus.h"
#include "ui/pictures.h"
#include "ui/spin_arrows.h"
#include "ui/spin_field.h"

namespace pelkor::ui {
namespace {

wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(utf8);
}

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

wxBitmap MakePicture(Picture picture) {
  const char* const* data = PictureData(picture);
  return data == nullptr ? wxNullBitmap : wxBitmap(data);
}

wxWindow* CreateControl(wxWindow* parent, const ControlRow& row) {
  const wxPoint pos(row.x, row.y);
  const wxSize size(row.width, row.height);
  const wxString name = Wx(row.name);
  switch (row.kind) {
    case Kind::kChoice: {
      wxArrayString items;
      for (const std::string& item : row.items) items.Add(Wx(item));
      auto* choice =
          new wxChoice(parent, row.id, pos, size, items, row.style, wxDefaultValidator, name);
      choice->SetSelection(row.selection);
      return choice;
    }
    case Kind::kStaticText:
      // Measured once, when placed, in the client area's pixel font (see UseCompactStyle); the
      // window never changes these texts.
      return new wxStaticText(parent, row.id, Wx(row.text), pos, size,
                              row.style | wxST_NO_AUTORESIZE, name);
    case Kind::kStaticBitmap:
      return new wxStaticBitmap(parent, row.id, MakePicture(row.picture), pos, size, row.style,
                                name);
    case Kind::kBitmapButton:
      return new wxBitmapButton(parent, row.id, MakePicture(row.picture), pos, size, row.style,
                                wxDefaultValidator, name);
    case Kind::kSlider:
      return new wxSlider(parent, row.id, row.value, row.min, row.max, pos, size, row.style,
                          wxDefaultValidator, name);
    case Kind::kButton:
      return new wxButton(parent, row.id, Wx(row.text), pos, size, row.style, wxDefaultValidator,
                          name);
    case Kind::kSpinField:
      return new SpinField(parent, row.id, pos, size, row.min, row.max, row.value, name);
    case Kind::kSpinArrows:
      return new SpinArrows(parent, row.id, pos, size, row.min, row.max, row.value, name);
    case Kind::kCheckBox: {
      auto* box = new wxCheckBox(parent, row.id, Wx(row.text), pos, size, row.style,
                                 wxDefaultValidator, name);
      box->SetValue(presenter::FirstChecked(row.id));
      return box;
    }
    case Kind::kListBox:
      return new wxListBox(parent, row.id, pos, size, 0, nullptr, row.style, wxDefaultValidator,
                           name);
    case Kind::kStaticBox:
      return new wxStaticBox(parent, row.id, Wx(row.text), pos, size, row.style, name);
    case Kind::kTextField: {
      // Enter must reach the field's text-enter binding, so the field asks GTK for it.
      return new LimitedTextField(parent, row.id, Wx(row.text), pos, size,
                                  row.style | wxTE_PROCESS_ENTER, name, row.max_length);
    }
  }
  return nullptr;
}

}  // namespace

PelkorFrm::PelkorFrm(link::Port& port, exec::Clock& clock, link::PortEnumerator enumerate,
                     wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                     const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style),
      SceneTimer(this, ids::kSceneTimer),
      WorkTimer(this, ids::kWorkTimer),
      LineTimer(this, ids::kLineTimer),
      view_(*this, controls_),
      dialogs_(*this),
      line_(port, [this](int ms) { LineTimer.StartOnce(ms); }),
      presenter_(presenter::Services{view_, dialogs_, line_, SceneTimer, WorkTimer, clock},
                 std::move(enumerate)) {
  CreateGUIControls();
}

PelkorFrm::~PelkorFrm() {
  // Controls go first, while everything they could report to still exists; whatever they raise
  // on the way out reaches no handler.
  SceneTimer.Stop();
  LineTimer.Stop();
  probe_ = [](const std::string&) { return false; };
  DestroyChildren();
  // Live moves still held back were sent by the user: they go to the port, which outlives us.
  line_.Flush();
}

wxWindow* PelkorFrm::Control(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

void PelkorFrm::CreateGUIControls() {
  // The style must be in place before the first control measures itself.
  UseCompactStyle(*this);

  // The eight dialogs are made on first use (WidgetDialogs) and kept from then on.
  MenuBar = BuildMenuBar();
  SetMenuBar(MenuBar);
  CreateControls();

  SetTitle("Pelkor");
  FillStripArrays();
  if (wxMenuItem* item = MenuBar->FindItem(ids::kMenuBaudRate)) BaudRateMenu = item->GetSubMenu();

  SizeToControls();
  Centre(wxBOTH);
  SetBackgroundColour(wxColour(240, 240, 240));
  // GTK hands a frame's focus to its first child unless the frame itself may hold it; the key map
  // needs the frame to hold it.
  SetCanFocus(true);
  SetFocus();

  BindEvents();
}

void PelkorFrm::CreateControls() {
  const wxFont field_font = FieldFont();
  for (const ControlRow& row : ControlTable()) {
    wxWindow* control = CreateControl(this, row);
    controls_[row.id] = control;
    if (!row.tooltip.empty()) control->SetToolTip(Wx(row.tooltip));
    if (row.field_font) control->SetFont(field_font);
    if (row.key_label) control->SetForegroundColour(wxColour(128, 128, 128));
    if (!presenter::FirstEnabled(row.id)) control->Disable();
    if (row.hidden) control->Hide();
  }
}

void PelkorFrm::FillStripArrays() {
  for (int channel = 1; channel <= kChannels; ++channel) {
    const auto j = static_cast<std::size_t>(channel - 1);
    PositionSliders[j] = static_cast<wxSlider*>(Control(ids::PositionSliderId(channel)));
    SpeedSliders[j] = static_cast<wxSlider*>(Control(ids::SpeedSliderId(channel)));
    ChannelChecks[j] = static_cast<wxCheckBox*>(Control(ids::CheckBoxId(channel)));
    PositionEdits[j] = static_cast<wxTextCtrl*>(Control(ids::PositionEditId(channel)));
    SpeedEdits[j] = static_cast<wxTextCtrl*>(Control(ids::SpeedEditId(channel)));
  }
}

void PelkorFrm::SizeToControls() {
  // The smallest client area that holds every shown control (hidden ones do not count), with
  // 3 px to spare on both axes.
  wxSize best(0, 0);
  for (const auto& [id, control] : controls_) {
    if (!control->IsShown()) continue;
    const wxRect rect = control->GetRect();
    best.x = std::max(best.x, rect.GetRight() + 1);
    best.y = std::max(best.y, rect.GetBottom() + 1);
  }
  const wxSize client = best + wxSize(3, 3);
  SetClientSize(client);
  // No resize border and no maximise box; the size hints keep window managers from resizing.
  SetSizeHints(GetSize(), GetSize());
}

}  // namespace pelkor::ui
