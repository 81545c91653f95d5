// The window's event bindings and the handlers they reach. Every handler forwards in one line.

#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include "presenter/ids.h"
#include "ui/pelkor_frm.h"
#include "ui/spin_arrows.h"

namespace pelkor::ui {
namespace {

// Every slider answers all nine scroll types with one handler: each drag step, the release and
// the final change alike.
const wxEventTypeTag<wxScrollEvent> kScrollTypes[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

std::string Numbered(const char* stem, int n, const char* tail) {
  return stem + std::to_string(n) + tail;
}

}  // namespace

bool PelkorFrm::Reaches(const std::string& handler) const {
  return !probe_ || probe_(handler);
}

template <class Event, class Handler>
void PelkorFrm::Route(wxEvtHandler& source, const wxEventTypeTag<Event>& type, int id,
                      std::string handler, Handler method) {
  bindings_.push_back({type, id, handler, &source != this});
  source.Bind(
      type,
      [this, handler, method](Event& event) {
        if (Reaches(handler)) method(event);
      },
      id);
}

void PelkorFrm::BindEvents() {
  using E = wxCommandEvent;
  // Plain handlers: a method of this frame taking the event.
  auto to = [this](auto member) { return [this, member](auto& event) { (this->*member)(event); }; };

  Route(*this, wxEVT_CLOSE_WINDOW, wxID_ANY, "OnClose", to(&PelkorFrm::OnClose));
  // GTK sends a frame with children no key-down of its own; the hook sees every key first, and
  // only a key met while the frame itself has the focus is the frame's. Skipped either way, so the
  // focused control still gets its keys.
  bindings_.push_back({wxEVT_CHAR_HOOK, wxID_ANY, "PelkorFrmKeyDown", false});
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (FindFocus() == this && Reaches("PelkorFrmKeyDown")) PelkorFrmKeyDown(event);
    event.Skip();
  });

  Route(*this, wxEVT_MENU, ids::kMenuNewFile, "MenuNewFile", to(&PelkorFrm::MenuNewFile));
  Route(*this, wxEVT_MENU, ids::kMenuOpenFile, "MenuOpenFile", to(&PelkorFrm::MenuOpenFile));
  Route(*this, wxEVT_MENU, ids::kMenuSaveFileAs, "MenuSaveFileAs", to(&PelkorFrm::MenuSaveFileAs));
  Route(*this, wxEVT_MENU, ids::kMenuSaveFile, "MenuSaveFile", to(&PelkorFrm::MenuSaveFile));
  Route(*this, wxEVT_MENU, ids::kMenuEraseMemory, "MenuEraseMemory",
        to(&PelkorFrm::MenuEraseMemory));
  Route(*this, wxEVT_MENU, ids::kMenuEraseAndProgramMemory, "MenuEraseAndProgramMemory",
        to(&PelkorFrm::MenuEraseAndProgramMemory));
  Route(*this, wxEVT_MENU, ids::kMenuEraseROM, "MenuEraseROM", to(&PelkorFrm::MenuEraseROM));
  Route(*this, wxEVT_MENU, ids::kMenuEraseAndProgramROM, "MenuEraseAndProgramROM",
        to(&PelkorFrm::MenuEraseAndProgramROM));
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    Route(*this, wxEVT_MENU, ids::PortMenuId(k), Numbered("MenuOpenCOM", k, ""),
          [this, k](E& event) { MenuOpenCOM(event, k); });
  }
  const int rate_ids[] = {ids::kMenuBaud2400,  ids::kMenuBaud4800,  ids::kMenuBaud9600,
                          ids::kMenuBaud19200, ids::kMenuBaud38400, ids::kMenuBaud57600,
                          ids::kMenuBaud115200};
  for (int code = 0; code < 7; ++code) {
    // The first rate's handler carries no number; the others count from 0.
    const std::string name =
        code == 0 ? "MenuChangeBoudRate" : Numbered("MenuChangeBoudRate", code - 1, "");
    Route(*this, wxEVT_MENU, rate_ids[code], name,
          [this, code](E& event) { MenuChangeBoudRate(event, code); });
  }
  Route(*this, wxEVT_MENU, ids::kMenuDefaultBaudRate, "MenuDafaultBoudRate",
        to(&PelkorFrm::MenuDafaultBoudRate));
  Route(*this, wxEVT_MENU, ids::kMenuSetDeviceAddress, "MenuSetDeviceAddress",
        to(&PelkorFrm::MenuSetDeviceAddress));
  Route(*this, wxEVT_MENU, ids::kMenuUserButtonRAM, "MenuUserButtonRAM",
        to(&PelkorFrm::MenuUserButtonRAM));
  Route(*this, wxEVT_MENU, ids::kMenuUserButtonROM, "MenuUserButtonROM",
        to(&PelkorFrm::MenuUserButtonROM));
  Route(*this, wxEVT_MENU, ids::kMenuUserButtonRepeat, "MenuUserButtonRepeat",
        to(&PelkorFrm::MenuUserButtonRepeat));
  Route(*this, wxEVT_MENU, ids::kMenuInvertChannel, "MenuInvertChannel",
        to(&PelkorFrm::MenuInvertChannel));
  Route(*this, wxEVT_MENU, ids::kMenuBinChannel, "MenuBinChannel", to(&PelkorFrm::MenuBinChannel));

  Route(*this, wxEVT_TIMER, ids::kSceneTimer, "SceneTimerTimer", to(&PelkorFrm::SceneTimerTimer));
  Route(*this, wxEVT_CHOICE, ids::kForAllScenes, "ForAllScenesSelected",
        to(&PelkorFrm::ForAllScenesSelected));
  Route(*this, wxEVT_BUTTON, ids::kLoopEnableButton, "LoopEnableButtonClick",
        to(&PelkorFrm::LoopEnableButtonClick));
  Route(*this, wxEVT_BUTTON, ids::kStopButton, "StopButtonClick", to(&PelkorFrm::StopButtonClick));
  Route(*this, wxEVT_BUTTON, ids::kPauseButton, "PauseButtonClick",
        to(&PelkorFrm::PauseButtonClick));
  Route(*this, wxEVT_BUTTON, ids::kPlayButton, "PlayButtonClick", to(&PelkorFrm::PlayButtonClick));
  Route(*this, wxEVT_CHOICE, ids::kSourceChoice, "SourceChoiceSelected",
        to(&PelkorFrm::SourceChoiceSelected));
  for (const auto& type : kScrollTypes) {
    Route(*this, type, ids::kGlobalSpeed, "GlobalSpeedScroll", to(&PelkorFrm::GlobalSpeedScroll));
  }
  Route(*this, wxEVT_BUTTON, ids::kDeleteScene, "DeleteSceneClick",
        to(&PelkorFrm::DeleteSceneClick));
  Route(*this, wxEVT_BUTTON, ids::kAddScene, "AddSceneClick", to(&PelkorFrm::AddSceneClick));
  // On the control itself: its wxEVT_SPIN has the value of wxEVT_SCROLL_THUMBTRACK.
  wxWindow& order = *Control(ids::kSceneOrderControl);
  Route(order, wxEVT_SPIN_UP, ids::kSceneOrderControl, "SceneOrderControlUp",
        to(&PelkorFrm::SceneOrderControlUp));
  Route(order, wxEVT_SPIN_DOWN, ids::kSceneOrderControl, "SceneOrderControlDown",
        to(&PelkorFrm::SceneOrderControlDown));
  Route(*this, wxEVT_CHECKBOX, ids::kSignalEnable, "SignalEnableClick",
        to(&PelkorFrm::SignalEnableClick));
  Route(*this, wxEVT_BUTTON, ids::kOnOffAll, "OnOffAllClick", to(&PelkorFrm::OnOffAllClick));
  Route(*this, wxEVT_LISTBOX, ids::kSceneList, "SceneListSelected",
        to(&PelkorFrm::SceneListSelected));
  Route(*this, wxEVT_LISTBOX_DCLICK, ids::kSceneList, "SceneListDoubleClicked",
        to(&PelkorFrm::SceneListDoubleClicked));

  // The strips, in the order of the table: fields, speed sliders, check boxes, position sliders,
  // each from the highest number down.
  for (int n = 2 * kChannels; n >= 1; --n) {
    const int channel = n > kChannels ? n - kChannels : n;
    const int id = n > kChannels ? ids::SpeedEditId(channel) : ids::PositionEditId(channel);
    Route(*this, wxEVT_TEXT_ENTER, id, Numbered("WxEdit", n, "Enter"),
          [this, n](E& event) { WxEditEnter(event, n); });
  }
  for (int channel = kChannels; channel >= 1; --channel) {
    const int n = kChannels + channel;
    for (const auto& type : kScrollTypes) {
      Route(*this, type, ids::SpeedSliderId(channel), Numbered("WxSlider", n, "Scroll"),
            [this, n](wxScrollEvent& event) { WxSliderScroll(event, n); });
    }
  }
  for (int n = kChannels; n >= 1; --n) {
    Route(*this, wxEVT_CHECKBOX, ids::CheckBoxId(n), Numbered("WxCheckBox", n, "Click"),
          [this, n](E& event) { WxCheckBoxClick(event, n); });
  }
  for (int n = kChannels; n >= 1; --n) {
    for (const auto& type : kScrollTypes) {
      Route(*this, type, ids::PositionSliderId(n), Numbered("WxSlider", n, "Scroll"),
            [this, n](wxScrollEvent& event) { WxSliderScroll(event, n); });
    }
  }
}

void PelkorFrm::OnClose(wxCloseEvent& event) {
  // A close that may not be refused (the session ends) closes whatever the presenter says.
  if (presenter_.OnClose() || !event.CanVeto()) {
    Destroy();
  } else {
    event.Veto();
  }
}
void PelkorFrm::PelkorFrmKeyDown(wxKeyEvent& event) {
  presenter_.PelkorFrmKeyDown(event.GetKeyCode());
}
void PelkorFrm::MenuNewFile(wxCommandEvent&) {
  presenter_.MenuNewFile();
}
void PelkorFrm::MenuOpenFile(wxCommandEvent&) {
  presenter_.MenuOpenFile();
}
void PelkorFrm::MenuSaveFileAs(wxCommandEvent&) {
  presenter_.MenuSaveFileAs();
}
void PelkorFrm::MenuSaveFile(wxCommandEvent&) {
  presenter_.MenuSaveFile();
}
void PelkorFrm::MenuEraseMemory(wxCommandEvent&) {
  presenter_.MenuEraseMemory();
}
void PelkorFrm::MenuEraseAndProgramMemory(wxCommandEvent&) {
  presenter_.MenuEraseAndProgramMemory();
}
void PelkorFrm::MenuEraseROM(wxCommandEvent&) {
  presenter_.MenuEraseROM();
}
void PelkorFrm::MenuEraseAndProgramROM(wxCommandEvent&) {
  presenter_.MenuEraseAndProgramROM();
}
void PelkorFrm::MenuOpenCOM(wxCommandEvent&, int k) {
  presenter_.MenuOpenCOM(k);
}
void PelkorFrm::MenuChangeBoudRate(wxCommandEvent&, int code) {
  presenter_.MenuChangeBoudRate(code);
}
void PelkorFrm::MenuDafaultBoudRate(wxCommandEvent&) {
  presenter_.MenuDafaultBoudRate();
}
void PelkorFrm::MenuSetDeviceAddress(wxCommandEvent&) {
  presenter_.MenuSetDeviceAddress();
}
void PelkorFrm::MenuUserButtonRAM(wxCommandEvent&) {
  presenter_.MenuUserButtonRAM();
}
void PelkorFrm::MenuUserButtonROM(wxCommandEvent&) {
  presenter_.MenuUserButtonROM();
}
void PelkorFrm::MenuUserButtonRepeat(wxCommandEvent&) {
  presenter_.MenuUserButtonRepeat();
}
void PelkorFrm::MenuInvertChannel(wxCommandEvent&) {
  presenter_.MenuInvertChannel();
}
void PelkorFrm::MenuBinChannel(wxCommandEvent&) {
  presenter_.MenuBinChannel();
}
void PelkorFrm::SceneTimerTimer(wxTimerEvent&) {
  presenter_.SceneTimerTimer();
}
void PelkorFrm::ForAllScenesSelected(wxCommandEvent&) {
  presenter_.ForAllScenesSelected();
}
void PelkorFrm::LoopEnableButtonClick(wxCommandEvent&) {
  presenter_.LoopEnableButtonClick();
}
void PelkorFrm::StopButtonClick(wxCommandEvent&) {
  presenter_.StopButtonClick();
}
void PelkorFrm::PauseButtonClick(wxCommandEvent&) {
  presenter_.PauseButtonClick();
}
void PelkorFrm::PlayButtonClick(wxCommandEvent&) {
  presenter_.PlayButtonClick();
}
void PelkorFrm::SourceChoiceSelected(wxCommandEvent&) {
  presenter_.SourceChoiceSelected();
}
void PelkorFrm::GlobalSpeedScroll(wxScrollEvent&) {
  presenter_.GlobalSpeedScroll();
}
void PelkorFrm::DeleteSceneClick(wxCommandEvent&) {
  presenter_.DeleteSceneClick();
}
void PelkorFrm::AddSceneClick(wxCommandEvent&) {
  presenter_.AddSceneClick();
}
void PelkorFrm::SceneOrderControlUp(wxSpinEvent&) {
  presenter_.SceneOrderControlUp();
}
void PelkorFrm::SceneOrderControlDown(wxSpinEvent&) {
  presenter_.SceneOrderControlDown();
}
void PelkorFrm::SignalEnableClick(wxCommandEvent&) {
  presenter_.SignalEnableClick();
}
void PelkorFrm::OnOffAllClick(wxCommandEvent&) {
  presenter_.OnOffAllClick();
}
void PelkorFrm::SceneListSelected(wxCommandEvent&) {
  presenter_.SceneListSelected();
}
void PelkorFrm::SceneListDoubleClicked(wxCommandEvent&) {
  presenter_.SceneListDoubleClicked();
}
void PelkorFrm::WxEditEnter(wxCommandEvent&, int n) {
  presenter_.WxEditEnter(n);
}
void PelkorFrm::WxSliderScroll(wxScrollEvent&, int n) {
  presenter_.WxSliderScroll(n);
}
void PelkorFrm::WxCheckBoxClick(wxCommandEvent&, int n) {
  presenter_.WxCheckBoxClick(n);
}

}  // namespace pelkor::ui
