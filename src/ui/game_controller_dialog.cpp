#include "ui/game_controller_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "channels/channel_options.h"
#include "text/translate.h"
#include "platform/accessible.h"

namespace pelkor::ui {
namespace {

wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(utf8);
}

wxString Tx(const char* source) {
  return wxString::FromUTF8(text::Tr(source));
}

// `pattern` (a Polish source text with "{0}") in the chosen language, filled with `n`.
wxString Numbered(const char* pattern, int n) {
  return Wx(text::Fill(text::Tr(pattern), {std::to_string(n)}));
}

// The axes and buttons the choices offer (more when the mapping names a higher one).
constexpr int kAxesOffered = 8;
constexpr int kButtonsOffered = 16;
// What the title bar and the desktop's panel may take of the screen's height beyond its work
// area, so the whole dialog stays on screen.
constexpr int kDecorations = 60;
// The rows' area is never lower than this, however low the screen.
constexpr int kLeastRowsHeight = 120;

wxArrayString NumberedItems(const char* pattern, int count) {
  wxArrayString items;
  for (int n = 1; n <= count; ++n) items.Add(Numbered(pattern, n));
  return items;
}

wxSpinCtrl* PositionSpin(wxWindow* parent, int value) {
  auto* spin =
      new wxSpinCtrl(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                     wxSP_ARROW_KEYS, channels::kMinPosition, channels::kMaxPosition, value);
  // GTK draws both buttons beside the digits and cuts them off when the control is narrower than
  // its theme asks; the width for three digits is asked of the toolkit, so it grows with the
  // text scale.
  spin->SetMinSize(spin->GetSizeFromTextSize(spin->GetTextExtent("999").x));
  return spin;
}

wxStaticText* Heading(wxWindow* parent, const char* text) {
  auto* heading = new wxStaticText(parent, wxID_ANY, Tx(text));
  heading->SetFont(heading->GetFont().Bold());
  return heading;
}

// The column heads of a list; a column whose control names itself (a check box, a button) has
// none.
void AddHeads(wxWindow* parent, wxFlexGridSizer* grid, std::initializer_list<const char*> heads) {
  for (const char* head : heads) {
    grid->Add(new wxStaticText(parent, wxID_ANY, head != nullptr ? Tx(head) : wxString()));
  }
}

// The wheel over a row's control scrolls the rows, as it does between them: GTK would turn it
// into a new value of a field or choice that lies under the pointer while the user only scrolls.
void WheelScrolls(wxWindow* control, wxScrolledWindow* area) {
  control->Bind(wxEVT_MOUSEWHEEL, [area](wxMouseEvent& event) {
    int unit_x = 0;
    int unit_y = 0;
    area->GetScrollPixelsPerUnit(&unit_x, &unit_y);
    if (unit_y <= 0 || event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) return;
    const double lines = static_cast<double>(event.GetWheelRotation()) / event.GetWheelDelta() *
                         event.GetLinesPerAction();
    const int text_line = area->GetCharHeight();
    int view_x = 0;
    int view_y = 0;
    area->GetViewStart(&view_x, &view_y);
    area->Scroll(-1, view_y - static_cast<int>(std::lround(lines * text_line / unit_y)));
  });
}

// Names each control of a row for a screen reader by its row (`label`) and column, adds it to
// the grid, keeps it before `next` when the keyboard walks the dialog, and lets the wheel over it
// scroll `area`.
void AddRow(wxScrolledWindow* area, wxFlexGridSizer* grid, const wxString& label,
            std::initializer_list<std::pair<wxWindow*, const char*>> cells, wxWindow* next) {
  for (const auto& [control, column] : cells) {
    platform::SetAccessibleName(*control, label + ": " + Tx(column));
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
    WheelScrolls(control, area);
    // The rows are made after the Dodaj buttons; the keyboard still meets them first.
    control->MoveBeforeInTabOrder(next);
  }
}

}  // namespace

GameControllerDialog::GameControllerDialog(wxWindow& parent, const scenes::GamepadMapping& mapping,
                                           const std::vector<std::string>& devices)
    : wxDialog(&parent, wxID_ANY, Tx("Kontroler gier")) {
  auto* column = new wxBoxSizer(wxVERTICAL);
  wxString plugged;
  if (devices.empty()) {
    plugged = Tx("Nie podłączono kontrolera gier. Można go podłączyć w każdej chwili.");
  } else {
    std::string names;
    for (std::size_t i = 0; i < devices.size(); ++i) {
      names += (i > 0 ? ", " : "") + (devices[i].empty() ? std::string("?") : devices[i]);
    }
    plugged = Wx(text::Fill(text::Tr("Podłączone: {0}"), {names}));
  }
  column->Add(new wxStaticText(this, wxID_ANY, plugged), 0, wxALL, 10);

  area_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxVSCROLL);
  area_->SetScrollRate(0, 10);
  auto* inside = new wxBoxSizer(wxVERTICAL);
  inside->Add(Heading(area_, text::TrNoop("Osie")), 0, wxBOTTOM, 4);
  axis_grid_ = new wxFlexGridSizer(6, wxSize(6, 3));
  inside->Add(axis_grid_);
  add_axis_ = new wxButton(area_, wxID_ANY, Tx("Dodaj oś"));
  inside->Add(add_axis_, 0, wxTOP | wxBOTTOM, 6);
  inside->Add(Heading(area_, text::TrNoop("Przyciski")), 0, wxTOP | wxBOTTOM, 4);
  button_grid_ = new wxFlexGridSizer(4, wxSize(6, 3));
  inside->Add(button_grid_);
  add_button_ = new wxButton(area_, wxID_ANY, Tx("Dodaj przycisk"));
  inside->Add(add_button_, 0, wxTOP | wxBOTTOM, 6);
  area_->SetSizer(inside);
  add_axis_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CallAfter([this] { AddAxis(); }); });
  add_button_->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CallAfter([this] { AddButton(); }); });
  column->Add(area_, 1, wxLEFT | wxRIGHT | wxEXPAND, 10);

  auto* buttons = new wxStdDialogButtonSizer();
  buttons->AddButton(new wxButton(this, wxID_OK, Tx("OK")));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, Tx("Anuluj")));
  buttons->Realize();
  column->Add(buttons, 0, wxALL | wxALIGN_RIGHT, 10);
  SetSizer(column);
  ShowRows(mapping);
  CentreOnParent();
}

void GameControllerDialog::ShowRows(const scenes::GamepadMapping& mapping) {
  axes_offered_ = std::max(axes_offered_, kAxesOffered);
  buttons_offered_ = std::max(buttons_offered_, kButtonsOffered);
  for (const auto& a : mapping.axes) axes_offered_ = std::max(axes_offered_, a.axis + 1);
  for (const auto& b : mapping.buttons) buttons_offered_ = std::max(buttons_offered_, b.button + 1);
  const wxArrayString channel_items =
      NumberedItems(text::TrNoop("Kanał {0}"), channels::kChannelCount);
  const wxArrayString axis_items = NumberedItems(text::TrNoop("Oś {0}"), axes_offered_);
  const wxArrayString button_items = NumberedItems(text::TrNoop("Przycisk {0}"), buttons_offered_);
  wxArrayString mode_items;
  mode_items.Add(Tx("Przełącza"));
  mode_items.Add(Tx("Gdy wciśnięty"));

  area_->Freeze();
  axis_grid_->Clear(true);
  button_grid_->Clear(true);
  axis_rows_.clear();
  button_rows_.clear();
  auto choice = [this](const wxArrayString& items, int selection) {
    auto* c = new wxChoice(area_, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
    c->SetSelection(selection);
    return c;
  };

  const char* const channel_head = text::TrNoop("Kanał");
  const char* const remove_text = text::TrNoop("Usuń");
  AddHeads(
      area_, axis_grid_,
      {channel_head, text::TrNoop("Oś"), text::TrNoop("Od"), text::TrNoop("Do"), nullptr, nullptr});
  for (std::size_t r = 0; r < mapping.axes.size(); ++r) {
    const scenes::AxisMapping& a = mapping.axes[r];
    AxisRow row{};
    row.channel = choice(channel_items, a.channel - 1);
    row.axis = choice(axis_items, a.axis);
    row.min = PositionSpin(area_, a.min);
    row.max = PositionSpin(area_, a.max);
    row.reversed = new wxCheckBox(area_, wxID_ANY, Tx("Odwrotnie"));
    row.reversed->SetValue(a.reversed);
    row.remove = new wxButton(area_, wxID_ANY, Tx(remove_text));
    row.remove->Bind(wxEVT_BUTTON,
                     [this, r](wxCommandEvent&) { CallAfter([this, r] { RemoveAxis(r); }); });
    AddRow(area_, axis_grid_, Numbered(text::TrNoop("Osie, wiersz {0}"), static_cast<int>(r) + 1),
           {{row.channel, channel_head},
            {row.axis, text::TrNoop("Oś")},
            {row.min, text::TrNoop("Od")},
            {row.max, text::TrNoop("Do")},
            {row.reversed, text::TrNoop("Odwrotnie")},
            {row.remove, remove_text}},
           add_axis_);
    axis_rows_.push_back(row);
  }

  AddHeads(area_, button_grid_,
           {channel_head, text::TrNoop("Przycisk"), text::TrNoop("Tryb"), nullptr});
  for (std::size_t r = 0; r < mapping.buttons.size(); ++r) {
    const scenes::ButtonMapping& b = mapping.buttons[r];
    ButtonRow row{};
    row.channel = choice(channel_items, b.channel - 1);
    row.button = choice(button_items, b.button);
    row.mode = choice(mode_items, b.mode == scenes::ButtonMapping::Mode::kHold ? 1 : 0);
    row.remove = new wxButton(area_, wxID_ANY, Tx(remove_text));
    row.remove->Bind(wxEVT_BUTTON,
                     [this, r](wxCommandEvent&) { CallAfter([this, r] { RemoveButton(r); }); });
    AddRow(area_, button_grid_,
           Numbered(text::TrNoop("Przyciski, wiersz {0}"), static_cast<int>(r) + 1),
           {{row.channel, channel_head},
            {row.button, text::TrNoop("Przycisk")},
            {row.mode, text::TrNoop("Tryb")},
            {row.remove, remove_text}},
           add_button_);
    button_rows_.push_back(row);
  }
  area_->Thaw();
  FitRows();
}

void GameControllerDialog::FitRows() {
  wxSizer* inside = area_->GetSizer();
  const wxSize whole = inside->CalcMin();
  // Room for a scroll bar that does not draw over the rows.
  const int bar = std::max(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, area_), 0) + 4;
  area_->SetMinSize(wxSize(whole.x + bar, 0));
  const int others = GetSizer()->CalcMin().y;
  const int screen = wxDisplay(GetParent() != nullptr ? GetParent() : this).GetClientArea().height;
  const int most = std::min(kMostHeight, screen - kDecorations);
  area_->SetMinSize(
      wxSize(whole.x + bar, std::min(whole.y, std::max(most - others, kLeastRowsHeight))));
  area_->FitInside();
  const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
  if (!IsShown()) {
    SetSize(fitting);
  } else {
    // A row added may make the dialog larger, a row taken away leaves it as the user sees it.
    SetSize(wxSize(std::max(GetSize().x, fitting.x), std::max(GetSize().y, fitting.y)));
  }
  Layout();
}

scenes::GamepadMapping GameControllerDialog::Mapping() const {
  scenes::GamepadMapping mapping;
  for (const AxisRow& row : axis_rows_) {
    mapping.axes.push_back({row.axis->GetSelection(), row.channel->GetSelection() + 1,
                            row.min->GetValue(), row.max->GetValue(), row.reversed->GetValue()});
  }
  for (const ButtonRow& row : button_rows_) {
    mapping.buttons.push_back({row.button->GetSelection(), row.channel->GetSelection() + 1,
                               row.mode->GetSelection() == 1
                                   ? scenes::ButtonMapping::Mode::kHold
                                   : scenes::ButtonMapping::Mode::kToggle});
  }
  return mapping;
}

void GameControllerDialog::RemoveAxis(std::size_t row) {
  scenes::GamepadMapping mapping = Mapping();
  if (row >= mapping.axes.size()) return;
  mapping.axes.erase(mapping.axes.begin() + static_cast<std::ptrdiff_t>(row));
  ShowRows(mapping);
  // The keyboard stays where the row was: on the next row's Usuń, else the one before, else Dodaj.
  if (row < axis_rows_.size()) {
    axis_rows_[row].remove->SetFocus();
  } else if (!axis_rows_.empty()) {
    axis_rows_.back().remove->SetFocus();
  } else {
    add_axis_->SetFocus();
  }
}

void GameControllerDialog::RemoveButton(std::size_t row) {
  scenes::GamepadMapping mapping = Mapping();
  if (row >= mapping.buttons.size()) return;
  mapping.buttons.erase(mapping.buttons.begin() + static_cast<std::ptrdiff_t>(row));
  ShowRows(mapping);
  if (row < button_rows_.size()) {
    button_rows_[row].remove->SetFocus();
  } else if (!button_rows_.empty()) {
    button_rows_.back().remove->SetFocus();
  } else {
    add_button_->SetFocus();
  }
}

void GameControllerDialog::AddAxis() {
  scenes::GamepadMapping mapping = Mapping();
  mapping.axes.push_back({});
  ShowRows(mapping);
  axis_rows_.back().channel->SetFocus();
}

void GameControllerDialog::AddButton() {
  scenes::GamepadMapping mapping = Mapping();
  mapping.buttons.push_back({});
  ShowRows(mapping);
  button_rows_.back().channel->SetFocus();
}

std::optional<scenes::GamepadMapping> AskGameControllerMapping(
    wxWindow& parent, const scenes::GamepadMapping& mapping,
    const std::vector<std::string>& devices) {
  GameControllerDialog dialog(parent, mapping, devices);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.Mapping();
}

}  // namespace pelkor::ui
