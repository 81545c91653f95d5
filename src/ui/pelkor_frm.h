#pragma once
// The main window. It builds every control, menu, dialog and the scene timer from the layout
// tables, shows the presenter's state through WidgetView, and hands each bound event's command
// (the row's, presenter/command.h) to the presenter's one command path. It decides nothing.
//
// Guarantees:
//  - The constructor builds the window and touches no I/O; Start() runs the start-up actions
//    (the first serial port found opened at 9600 bit/s, the first scene's 18 commands sent). The
//    caller shows the window after Start().
//  - Every binding names its event type and id together, so menu items and controls that share
//    an id never reach each other's handler. The bindings are the handlers of the window's rows
//    (presenter/window_table.h), made in one loop (pelkor_frm_events.cpp).
//  - A key reaches PelkorFrmKeyDown exactly when the frame itself holds the keyboard focus, never
//    while a text field or any other control has it, nor while a menu, a pop-up list or a dialog
//    takes the keys; the key that opens the menu bar does not reach it either.
//  - Closing: when the presenter lets the window close, the port is closed before the window is
//    destroyed; otherwise the window and the port stay as they are (the presenter, when it only
//    waits to close, asks for the close again once it is ready).

#include <wx/frame.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/output.h"
#include "exec/clock.h"
#include "input/game_controllers.h"
#include "link/live_line.h"
#include "link/port.h"
#include "link/port_list.h"
#include "presenter/main_presenter.h"
#include "ui/timeline_frame.h"
#include "ui/widget_dialogs.h"
#include "ui/widget_view.h"
#include "ui/wx_timer.h"

class wxCheckBox;
class wxMenu;
class wxScrollEvent;
class wxSlider;
class wxSpinEvent;
class wxTextCtrl;

namespace pelkor::ui {

class SpinArrows;

class PelkorFrm : public wxFrame {
 public:
  static constexpr long kStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX;
  static constexpr int kChannels = 18;

  // Builds the window; `port` and `clock` must outlive it, `enumerate` lists the serial ports
  // at Start().
  // `audio`, when given, plays a show's soundtrack and must outlive the window too.
  PelkorFrm(link::Port& port, exec::Clock& clock, link::PortEnumerator enumerate,
            audio::Output* audio = nullptr, wxWindow* parent = nullptr, wxWindowID id = 1, const wxString& title = "Pelkor",
            const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
            long style = kStyle);
  ~PelkorFrm() override;

  // The start-up actions, once, before the window is shown.
  void Start() { presenter_.Start(); }
  // Opens the project at `path` as "Otwórz" does after its dialog (the open error when it cannot).
  void OpenAtStartup(const std::string& path) { presenter_.OpenAtStartup(path); }

  // ---- Wiring, as tests and tools see it. ------------------------------------------------------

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
  const presenter::MainPresenter& Presenter() const { return presenter_; }
  presenter::MainView& View() { return view_; }
  // The eight dialogs (four text-entry, two file, two channel choices), each made on first use.
  WidgetDialogs& Dialogs() { return dialogs_; }

  // The game controllers the window reads from now on, every kControllerPollMs on its own
  // thread (the window stays single-threaded: a stick's moves are live moves like a slider's);
  // `controllers` must outlive the window.
  void UseGameControllers(input::GameControllers& controllers);
  static constexpr int kControllerPollMs = 10;

  // "Przebieg sekwencji": opens the timeline window, or raises it; nullptr until first opened.
  void ShowTimeline();
  TimelineFrame* Timeline() const { return timeline_.get(); }

  wxMenuBar* MenuBar = nullptr;
  wxMenu* BaudRateMenu = nullptr;
  // The playback's one-shot timer, id 1178.
  WxTimer SceneTimer;
  // Steps long work (an upload) from the event loop.
  WxTimer WorkTimer;
  // Steps a soundtrack's decoding from the event loop.
  WxTimer SoundTimer;
  // Steps the closing while the window waits to close (the figure parking).
  WxTimer CloseTimer;
  // Wakes the live line when it holds moves back for a slow serial line.
  WxTimer LineTimer;
  // Reads the game controllers.
  wxTimer ControllerTimer;

  // The strips by channel index (channel - 1).
  std::array<wxSlider*, kChannels> PositionSliders{};
  std::array<wxSlider*, kChannels> SpeedSliders{};
  std::array<wxCheckBox*, kChannels> ChannelChecks{};
  std::array<wxTextCtrl*, kChannels> PositionEdits{};
  std::array<wxTextCtrl*, kChannels> SpeedEdits{};

 private:
  void CreateGUIControls();
  void CreateControls();
  void FillStripArrays();
  void SizeToControls();
  void BindEvents();
  // True when the probe (if any) lets the event on to `handler`.
  bool Reaches(const std::string& handler) const;
  // Gives the focus to the next control of the tab order that can take it (the previous one when
  // not `forward`); past either end, to the frame itself.
  void MoveFocus(bool forward);

  // The close request: the one handler that decides something of the toolkit's (the veto).
  void OnClose(wxCloseEvent& event);

  std::unordered_map<int, wxWindow*> controls_;
  std::vector<Binding> bindings_;
  HandlerProbe probe_;
  WidgetView view_;
  WidgetDialogs dialogs_;
  // Everything the window sends goes through it; live moves that a slow line cannot take yet
  // wait there and merge (link/live_line.h).
  link::LiveLine line_;
  presenter::MainPresenter presenter_;
  wxWeakRef<TimelineFrame> timeline_;
  input::GameControllers* controllers_ = nullptr;
};

}  // namespace pelkor::ui
