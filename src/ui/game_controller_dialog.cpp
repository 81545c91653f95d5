#include "ui/game_controller_dialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>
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

// The axes and buttons the choices offer (more when the mapping already names a higher one).
constexpr int kAxesOffered = 8;
constexpr int kButtonsOffered = 16;

struct Row {
  wxChoice* axis;
  wxSpinCtrl* min;
  wxSpinCtrl* max;
  wxCheckBox* reversed;
  wxChoice* button;
  wxChoice* mode;
};

}  // namespace

std::optional<scenes::GamepadMapping> AskGameControllerMapping(
    wxWindow& parent, const scenes::GamepadMapping& mapping,
    const std::vector<std::string>& devices) {
  wxDialog dialog(&parent, wxID_ANY, Tx("Kontroler gier"));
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
  column->Add(new wxStaticText(&dialog, wxID_ANY, plugged), 0, wxALL, 10);

  int axes = kAxesOffered;
  int buttons = kButtonsOffered;
  for (const auto& a : mapping.axes) axes = std::max(axes, a.axis + 1);
  for (const auto& b : mapping.buttons) buttons = std::max(buttons, b.button + 1);
  wxArrayString axis_items;
  axis_items.Add(Wx("—"));
  for (int a = 1; a <= axes; ++a) axis_items.Add(Numbered(text::TrNoop("Oś {0}"), a));
  wxArrayString button_items;
  button_items.Add(Wx("—"));
  for (int b = 1; b <= buttons; ++b) button_items.Add(Numbered(text::TrNoop("Przycisk {0}"), b));
  wxArrayString mode_items;
  mode_items.Add(Tx("Przełącza"));
  mode_items.Add(Tx("Gdy wciśnięty"));

  // The eighteen rows scroll on a screen too low for them all.
  auto* rows_area = new wxScrolledWindow(&dialog, wxID_ANY);
  rows_area->SetScrollRate(0, 10);
  wxWindow* area = rows_area;
  auto* grid = new wxFlexGridSizer(7, wxSize(6, 3));
  const std::array<const char*, 7> heads{
      text::TrNoop("Kanał"),     text::TrNoop("Oś"),       text::TrNoop("Od"),  text::TrNoop("Do"),
      text::TrNoop("Odwrotnie"), text::TrNoop("Przycisk"), text::TrNoop("Tryb")};
  for (std::size_t column = 0; column < heads.size(); ++column) {
    // The check box names its own column.
    grid->Add(new wxStaticText(area, wxID_ANY, column == 4 ? wxString() : Tx(heads[column])));
  }
  std::array<Row, channels::kChannelCount> rows{};
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    Row& row = rows[static_cast<std::size_t>(channel - 1)];
    const wxString label = Numbered(text::TrNoop("Kanał {0}"), channel);
    grid->Add(new wxStaticText(area, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    row.axis = new wxChoice(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, axis_items);
    row.min = new wxSpinCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                             wxSP_ARROW_KEYS, channels::kMinPosition, channels::kMaxPosition,
                             channels::kMinPosition);
    row.max = new wxSpinCtrl(area, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                             wxSP_ARROW_KEYS, channels::kMinPosition, channels::kMaxPosition,
                             channels::kMaxPosition);
    row.reversed = new wxCheckBox(area, wxID_ANY, Tx("Odwrotnie"));
    row.button = new wxChoice(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, button_items);
    row.mode = new wxChoice(area, wxID_ANY, wxDefaultPosition, wxDefaultSize, mode_items);
    row.axis->SetSelection(0);
    row.button->SetSelection(0);
    row.mode->SetSelection(0);
    // Eighteen rows of alike controls: a screen reader names each by its channel and column.
    std::size_t column = 1;
    for (wxWindow* w : std::initializer_list<wxWindow*>{row.axis, row.min, row.max, row.reversed,
                                                        row.button, row.mode}) {
      platform::SetAccessibleName(*w, label + ": " + Tx(heads[column++]));
      grid->Add(w, 0, wxALIGN_CENTER_VERTICAL);
    }
  }
  // What the project holds, the first mapping of each channel.
  std::array<bool, channels::kChannelCount> axis_set{};
  std::array<bool, channels::kChannelCount> button_set{};
  for (const scenes::AxisMapping& a : mapping.axes) {
    const auto i = static_cast<std::size_t>(a.channel - 1);
    if (i >= rows.size() || axis_set[i]) continue;
    axis_set[i] = true;
    rows[i].axis->SetSelection(a.axis + 1);
    rows[i].min->SetValue(a.min);
    rows[i].max->SetValue(a.max);
    rows[i].reversed->SetValue(a.reversed);
  }
  for (const scenes::ButtonMapping& b : mapping.buttons) {
    const auto i = static_cast<std::size_t>(b.channel - 1);
    if (i >= rows.size() || button_set[i]) continue;
    button_set[i] = true;
    rows[i].button->SetSelection(b.button + 1);
    rows[i].mode->SetSelection(b.mode == scenes::ButtonMapping::Mode::kHold ? 1 : 0);
  }
  rows_area->SetSizer(grid);
  const wxSize whole = grid->CalcMin();
  const int screen = wxGetDisplaySize().GetHeight();
  rows_area->SetMinSize(wxSize(whole.x + 20, std::min(whole.y, std::max(screen - 220, 200))));
  column->Add(rows_area, 1, wxLEFT | wxRIGHT | wxEXPAND, 10);
  auto* sizer_buttons = new wxStdDialogButtonSizer();
  sizer_buttons->AddButton(new wxButton(&dialog, wxID_OK, Tx("OK")));
  sizer_buttons->AddButton(new wxButton(&dialog, wxID_CANCEL, Tx("Anuluj")));
  sizer_buttons->Realize();
  column->Add(sizer_buttons, 0, wxALL | wxALIGN_RIGHT, 10);
  dialog.SetSizerAndFit(column);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;

  scenes::GamepadMapping chosen;
  for (int channel = 1; channel <= channels::kChannelCount; ++channel) {
    const Row& row = rows[static_cast<std::size_t>(channel - 1)];
    if (row.axis->GetSelection() > 0) {
      chosen.axes.push_back({row.axis->GetSelection() - 1, channel, row.min->GetValue(),
                             row.max->GetValue(), row.reversed->GetValue()});
    }
    if (row.button->GetSelection() > 0) {
      chosen.buttons.push_back({row.button->GetSelection() - 1, channel,
                                row.mode->GetSelection() == 1
                                    ? scenes::ButtonMapping::Mode::kHold
                                    : scenes::ButtonMapping::Mode::kToggle});
    }
  }
  return chosen;
}

}  // namespace pelkor::ui
