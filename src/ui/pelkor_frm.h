#pragma once
// The main window. It builds every control, menu, dialog and the scene timer from the layout
// tables, shows the presenter's state through WidgetView, and forwards each bound event in one
// line to the presenter. It decides nothing.
//
// Guarantees:
//  - After the constructor the window is in its start-up state: the first serial port found is
//    open at 9600 bit/s and the first scene's 18 commands have been sent; the caller shows it.
//  - Every one of the window's 436 bindings names its event type and id together, so menu items
//    and controls that share an id never reach each other's handler. The arrows of
//    SceneOrderControl are bound on the control itself (their wxEVT_SPIN equals a slider's
//    thumb-track type).
//  - A key reaches PelkorFrmKeyDown exactly when the frame itself holds the keyboard focus, never
//    while a text field or any other control has it.
//  - Closing: when the presenter lets the window close, the port is closed before the window is
//    destroyed; otherwise the window and the port stay as they are.

#include <wx/frame.h>
#include <wx/timer.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "link/port_list.h"
#include "link/serial_port.h"
#include "presenter/main_presenter.h"
#include "ui/widget_view.h"

class wxCheckBox;
class wxFileDialog;
class wxMenu;
class wxMultiChoiceDialog;
class wxScrollEvent;
class wxSlider;
class wxSpinEvent;
class wxTextCtrl;
class wxTextEntryDialog;

namespace pelkor::ui {

class SpinArrows;

class PelkorFrm : public wxFrame {
 public:
  static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX;
  static constexpr int kChannels = 18;

  // Builds the window and runs the start-up actions with the ports `enumerate` lists.
  explicit PelkorFrm(link::PortEnumerator enumerate = link::GetComs, wxWindow* parent = nullptr,
                     wxWindowID id = 1, const wxString& title = "Pelkor",
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = kStyle);
  ~PelkorFrm() override;

  // ---- Wiring, as tests and tools see it.
  // --------------------------------------------------------

  // One entry per binding, in binding order: the event type, the id (wxID_ANY for the window's own
  // events) and the handler's name ("WxSlider5Scroll", "MenuChangeBoudRate0", ...).
  struct Binding {
    wxEventType type;
    int id;
    std::string handler;
    bool on_control;  // bound on the source control rather than on the frame
  };
  const std::vector<Binding>& Bindings() const { return bindings_; }

  // Called with the handler's name each time an event reaches its handler; returning false keeps
  // the event from the presenter. Empty (the default): every event goes through.
  using HandlerProbe = std::function<bool(const std::string& handler)>;
  void SetHandlerProbe(HandlerProbe probe) { probe_ = std::move(probe); }

  // The control with this id (not a menu item), or nullptr.
  wxWindow* Control(int id) const;
  presenter::MainPresenter& Presenter() { return presenter_; }
  const link::SerialPort& Port() const { return port_; }

  // The eight dialogs, created once and kept for the handlers that show them.
  wxTextEntryDialog* RenameDialog = nullptr;
  wxTextEntryDialog* AddressDialog = nullptr;
  wxTextEntryDialog* NewSceneDialog = nullptr;
  wxTextEntryDialog* RepeatDialog = nullptr;
  wxFileDialog* OpenDialog = nullptr;
  wxFileDialog* SaveDialog = nullptr;
  wxMultiChoiceDialog* InvertedDialog = nullptr;
  wxMultiChoiceDialog* BinaryDialog = nullptr;

  wxMenuBar* MenuBar = nullptr;
  wxMenu* BaudRateMenu = nullptr;
  wxTimer SceneTimer;

  // The strips by channel index (channel - 1).
  std::array<wxSlider*, kChannels> PositionSliders{};
  std::array<wxSlider*, kChannels> SpeedSliders{};
  std::array<wxCheckBox*, kChannels> ChannelChecks{};
  std::array<wxTextCtrl*, kChannels> PositionEdits{};
  std::array<wxTextCtrl*, kChannels> SpeedEdits{};

 private:
  void CreateGUIControls();
  void CreateTextDialogs();
  void CreateControls();
  void CreateChoiceDialogs();
  void FillStripArrays();
  void SizeToControls();
  void BindEvents();
  // True when the probe (if any) lets the event on to `handler`.
  bool Reaches(const std::string& handler) const;
  template <class Event, class Handler>
  void Route(wxEvtHandler& source, const wxEventTypeTag<Event>& type, int id, std::string handler,
             Handler method);

  // ---- Handlers: where the bound events land; each forwards to the presenter. ----------------
  void OnClose(wxCloseEvent& event);
  void PelkorFrmKeyDown(wxKeyEvent& event);
  void MenuNewFile(wxCommandEvent& event);
  void MenuOpenFile(wxCommandEvent& event);
  void MenuSaveFileAs(wxCommandEvent& event);
  void MenuSaveFile(wxCommandEvent& event);
  void MenuEraseMemory(wxCommandEvent& event);
  void MenuEraseAndProgramMemory(wxCommandEvent& event);
  void MenuEraseROM(wxCommandEvent& event);
  void MenuEraseAndProgramROM(wxCommandEvent& event);
  void MenuOpenCOM(wxCommandEvent& event, int k);            // MenuOpenCOM0 .. MenuOpenCOM9
  void MenuChangeBoudRate(wxCommandEvent& event, int code);  // MenuChangeBoudRate .. 5
  void MenuDafaultBoudRate(wxCommandEvent& event);
  void MenuSetDeviceAddress(wxCommandEvent& event);
  void MenuUserButtonRAM(wxCommandEvent& event);
  void MenuUserButtonROM(wxCommandEvent& event);
  void MenuUserButtonRepeat(wxCommandEvent& event);
  void MenuInvertChannel(wxCommandEvent& event);
  void MenuBinChannel(wxCommandEvent& event);
  void SceneTimerTimer(wxTimerEvent& event);
  void ForAllScenesSelected(wxCommandEvent& event);
  void LoopEnableButtonClick(wxCommandEvent& event);
  void StopButtonClick(wxCommandEvent& event);
  void PauseButtonClick(wxCommandEvent& event);
  void PlayButtonClick(wxCommandEvent& event);
  void SourceChoiceSelected(wxCommandEvent& event);
  void GlobalSpeedScroll(wxScrollEvent& event);
  void DeleteSceneClick(wxCommandEvent& event);
  void AddSceneClick(wxCommandEvent& event);
  void SceneOrderControlUp(wxSpinEvent& event);
  void SceneOrderControlDown(wxSpinEvent& event);
  void SignalEnableClick(wxCommandEvent& event);
  void OnOffAllClick(wxCommandEvent& event);
  void SceneListSelected(wxCommandEvent& event);
  void SceneListDoubleClicked(wxCommandEvent& event);
  void WxEditEnter(wxCommandEvent& event, int n);      // WxEdit1Enter .. WxEdit36Enter
  void WxSliderScroll(wxScrollEvent& event, int n);    // WxSlider1Scroll .. WxSlider36Scroll
  void WxCheckBoxClick(wxCommandEvent& event, int n);  // WxCheckBox1Click .. WxCheckBox18Click

  std::unordered_map<int, wxWindow*> controls_;
  std::vector<Binding> bindings_;
  HandlerProbe probe_;
  link::SerialPort port_;
  WidgetView view_;
  presenter::MainPresenter presenter_;
};

}  // namespace pelkor::ui
