// The window's event bindings: the rows of the binding table, bound in one loop, and the two
// events the frame handles itself (the close request and the key hook).

#include <wx/datetime.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "presenter/ids.h"
#include "text/translate.h"
#include "platform/close_request.h"
#include "platform/key_source.h"
#include "platform/session.h"
#include "ui/binding_table.h"
#include "ui/pelkor_frm.h"
#include "ui/spin_arrows.h"

namespace pelkor::ui {
namespace {

// Where a close that may not be refused keeps an unsaved project:
// ${XDG_STATE_HOME:-~/.local/state}/pelkor/unsaved.
std::string UnsavedProjectsFolder() {
  return platform::UserStateFolder() + "/pelkor/unsaved";
}

}  // namespace

void PelkorFrm::MoveFocus(bool forward) {
  std::vector<int> order;
  for (const int id : presenter::TabOrder()) {
    wxWindow* control = Control(id);
    if (control != nullptr && control->IsShown() && control->IsEnabled()) order.push_back(id);
  }
  if (!forward) std::reverse(order.begin(), order.end());
  // The control that holds the focus, or one of its parts (a spin field's entry).
  int current = -1;
  for (wxWindow* w = FindFocus(); w != nullptr && w != this && current == -1; w = w->GetParent()) {
    for (const auto& [id, control] : controls_) {
      if (control == w) current = id;
    }
  }
  const auto at = std::find(order.begin(), order.end(), current);
  if (current == -1 || at == order.end()) {
    if (!order.empty()) Control(order.front())->SetFocus();
  } else if (at + 1 == order.end()) {
    SetFocus();
  } else {
    Control(*(at + 1))->SetFocus();
  }
}

bool PelkorFrm::Reaches(const std::string& handler) const {
  return !probe_ || probe_(handler);
}

void PelkorFrm::BindEvents() {
  bindings_.push_back({wxEVT_CLOSE_WINDOW, wxID_ANY, "OnClose", false});
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (Reaches("OnClose")) OnClose(event);
  });
  // While a progress dialog stands over the window (an upload, the closing), the window is
  // disabled and wx would drop its close button's request unheard: it comes as any close does.
  platform::ForwardCloseWhileDisabled(*this, [this] { CallAfter([this] { Close(); }); });
  // GTK sends a frame with children no key-down of its own; the hook sees every key first, also
  // the keys of an open menu, a pop-up list or a dialog. Only a key pressed in the frame while it
  // holds the focus itself is the frame's. Skipped either way, so the focused control, menu or
  // dialog still gets its keys.
  bindings_.push_back({wxEVT_CHAR_HOOK, wxID_ANY, "PelkorFrmKeyDown", false});
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    // Escape in one of the window's controls hands the focus back to the frame, where the channel
    // keys act again; an open menu, pop-up list or dialog keeps its own Escape.
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE &&
        FindFocus() != this && IsDescendant(FindFocus()) && platform::KeyBelongsToFrame(*this)) {
      SetFocus();
      return;
    }
    // Tab and Shift+Tab walk the window's tab order (TabOrder()), the frame itself standing at
    // both its ends: from there the keys act on the channels again.
    if (event.GetKeyCode() == WXK_TAB && (event.GetModifiers() & ~wxMOD_SHIFT) == wxMOD_NONE &&
        (FindFocus() == this || IsDescendant(FindFocus())) && platform::KeyBelongsToFrame(*this)) {
      MoveFocus(!event.ShiftDown());
      return;
    }
    const bool frames_own = FindFocus() == this && platform::KeyBelongsToFrame(*this);
    if (frames_own && Reaches("PelkorFrmKeyDown")) {
      // With Ctrl or Alt the key is a shortcut, never a channel step; Shift changes nothing.
      const bool command =
          (event.GetModifiers() & (wxMOD_RAW_CONTROL | wxMOD_CONTROL | wxMOD_ALT)) != 0;
      presenter_.PelkorFrmKeyDown(event.GetKeyCode(), command);
    }
    event.Skip();
  });

  // GTK's list takes the keyboard at the end of every press, after the selection handler has
  // handed it to the frame, and a click on the scene already selected raises no selection event
  // at all: the frame takes the keyboard back once the click is done, so the channel keys act on
  // the scene shown.
  if (wxWindow* list = Control(ids::kSceneList)) {
    list->Bind(wxEVT_LEFT_UP, [this, list](wxMouseEvent& event) {
      CallAfter([this, list] {
        if (FindFocus() == list) SetFocus();
      });
      event.Skip();
    });
  }

  for (const presenter::Command* command : presenter::Commands()) {
    auto call = [this, command](wxEvent&) {
      if (Reaches(command->name)) presenter_.Run(*command);
    };
    BindKind(command->event, command->id, *this, Control(command->id), call,
             [&](wxEventType type, bool on_control) {
               bindings_.push_back({type, command->id, command->name, on_control});
             });
  }

  // A drag is one undo step up to the thumb's release. Bound after the sliders' own handlers, so
  // it runs first (the toolkit calls the handlers bound last first) and skips on to them; the
  // release is told after they have run, so the drag's last scroll still belongs to it.
  for (const auto& type : {wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
    Bind(type, [this](wxScrollEvent& event) {
      CallAfter([this] { presenter_.ScrollReleased(); });
      event.Skip();
    });
  }

  // Long work steps from the event loop; this timer is the window's own, not one of its controls.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { presenter_.StepWork(); }, ids::kWorkTimer);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { presenter_.StepSound(); }, ids::kSoundTimer);
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { presenter_.StepClosing(); }, ids::kCloseTimer);
  // Live moves held back for a slow line go on when it has room.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { line_.Pump(); }, ids::kLineTimer);
  // A poll that finds nothing costs the presenter nothing; a device plugged in or out is named
  // to it before its first move arrives.
  Bind(
      wxEVT_TIMER,
      [this](wxTimerEvent&) {
        if (controllers_ == nullptr) return;
        const std::vector<input::ControllerEvent> events = controllers_->Poll();
        for (const input::ControllerEvent& e : events) {
          if (e.kind == input::ControllerEvent::Kind::kAdded ||
              e.kind == input::ControllerEvent::Kind::kRemoved) {
            presenter_.ControllersPlugged(controllers_->Names());
            break;
          }
        }
        if (!events.empty() && Reaches("ControllerEvents")) presenter_.ControllerEvents(events);
      },
      ids::kControllerTimer);
}

void PelkorFrm::OnClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    if (presenter_.OnClose()) {
      Destroy();
    } else {
      event.Veto();
    }
    return;
  }
  // A close that may not be refused (the session ends, the program is told to stop) asks
  // nothing; unsaved work goes to a file of its own, and the terminal or the session's log says
  // where.
  const std::string folder = UnsavedProjectsFolder();
  std::error_code ignored;  // a folder that cannot be made shows as the file's write error
  std::filesystem::create_directories(folder, ignored);
  const auto closed =
      presenter_.OnForcedClose(folder, wxDateTime::Now().Format("%Y%m%d-%H%M%S").ToStdString());
  if (!closed.kept_in.empty()) {
    const std::string said =
        text::Fill(text::Tr("niezapisany projekt zachowano w pliku {0}"), {closed.kept_in});
    std::fprintf(stderr, "pelkor: %s\n", said.c_str());
  }
  if (!closed.error.empty()) {
    const std::string said = text::Fill(
        text::Tr("nie udało się zachować niezapisanego projektu: {0}"), {closed.error});
    std::fprintf(stderr, "pelkor: %s\n", said.c_str());
  }
  Destroy();
}

}  // namespace pelkor::ui
