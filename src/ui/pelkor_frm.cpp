#include "ui/pelkor_frm.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <algorithm>

#include "presenter/ids.h"
#include "text/translate.h"
#include "platform/accessible.h"
#include "platform/style.h"
#include "ui/layout.h"
#include "ui/menus.h"

namespace pelkor::ui {
namespace {

wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(utf8);
}

}  // namespace

PelkorFrm::PelkorFrm(link::Port& port, exec::Clock& clock, link::PortEnumerator enumerate,
                     audio::Output* audio, wxWindow* parent, wxWindowID id, const wxString& title,
                     const wxPoint& pos, const wxSize& size, long style)
    : wxFrame(parent, id, title, pos, size, style),
      SceneTimer(this, ids::kSceneTimer),
      WorkTimer(this, ids::kWorkTimer),
      SoundTimer(this, ids::kSoundTimer),
      CloseTimer(this, ids::kCloseTimer),
      LineTimer(this, ids::kLineTimer),
      ControllerTimer(this, ids::kControllerTimer),
      view_(*this, controls_),
      dialogs_(*this),
      line_(port, [this](int ms) { LineTimer.StartOnce(ms); }),
      presenter_(presenter::Services{view_, dialogs_, line_, SceneTimer, WorkTimer, SoundTimer,
                                     CloseTimer,
                                     clock, audio},
                 std::move(enumerate)) {
  CreateGUIControls();
  view_.SetShowTimeline([this] { ShowTimeline(); });
}

void PelkorFrm::UseGameControllers(input::GameControllers& controllers) {
  controllers_ = &controllers;
  ControllerTimer.Start(kControllerPollMs);
}

void PelkorFrm::ShowTimeline() {
  if (!timeline_) {
    // A click on a block is a click on its row of the scene list.
    timeline_ = new TimelineFrame(this, presenter_, [this](int scene) {
      if (Reaches("SceneListSelected")) presenter_.SelectScene(scene);
    });
  }
  timeline_->Show();
  timeline_->Raise();
}

PelkorFrm::~PelkorFrm() {
  // Controls go first, while everything they could report to still exists; whatever they raise
  // on the way out reaches no handler.
  SceneTimer.Stop();
  SoundTimer.Stop();
  CloseTimer.Stop();
  LineTimer.Stop();
  ControllerTimer.Stop();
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
  platform::UseCompactStyle(*this);

  // The eight dialogs are made on first use (WidgetDialogs) and kept from then on.
  MenuBar = BuildMenuBar();
  SetMenuBar(MenuBar);
  SetAcceleratorTable(ExtraShortcuts());
  CreateControls();

  SetTitle("Pelkor");
  FillStripArrays();
  if (wxMenuItem* item = MenuBar->FindItem(ids::kMenuBaudRate)) BaudRateMenu = item->GetSubMenu();

  // Tab follows the window's reading order, not the order the controls were made in.
  wxWindow* previous = nullptr;
  for (const int id : presenter::TabOrder()) {
    wxWindow* control = Control(id);
    if (control == nullptr) continue;
    if (previous != nullptr) control->MoveAfterInTabOrder(previous);
    previous = control;
  }

  SizeToControls();
  Centre(wxBOTH);
  SetBackgroundColour(wxColour(240, 240, 240));
  // GTK hands a frame's focus to its first child unless the frame itself may hold it; the key map
  // needs the frame to hold it.
  SetCanFocus(true);
  SetFocus();
  // The frame holds the focus for the channel keys: a screen reader says so when it lands there.
  platform::SetAccessibleName(*this, Wx(text::Tr("Pelkor: klawisze kanałów")),
                    Wx(text::Tr("Klawisze 1–0 i A–K podnoszą kanały 1–18, klawisze Q–P i Z–, "
                                "obniżają je; Tab przechodzi do kontrolek, Escape wraca tutaj")));

  BindEvents();
}

void PelkorFrm::CreateControls() {
  const wxFont field_font = platform::FieldFont();
  for (const presenter::ControlRow& row : presenter::ControlTable()) {
    wxWindow* control = CreateControl(this, row);
    if (control == nullptr) continue;  // the timer, which the frame holds as a member
    controls_[row.id] = control;
    if (!row.tooltip.empty()) control->SetToolTip(Wx(text::Tr(row.tooltip)));
    if (row.field_font) control->SetFont(field_font);
    if (row.key_label) control->SetForegroundColour(wxColour(128, 128, 128));
    if (!row.enabled) control->Disable();
    if (row.hidden) control->Hide();
    const std::string name = presenter::AccessibleName(row);
    if (!name.empty()) {
      platform::SetAccessibleName(*control, Wx(name), Wx(presenter::AccessibleDescription(row)));
    }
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
