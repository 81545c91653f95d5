// The window's event bindings: the rows of the binding table, bound in one loop, and the two
// events the frame handles itself (the close request and the key hook).

#include <glib.h>
#include <wx/datetime.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "presenter/ids.h"
#include "ui/binding_table.h"
#include "ui/pelkor_frm.h"
#include "ui/spin_arrows.h"

namespace pelkor::ui {
namespace {

// Where a close that may not be refused keeps an unsaved project:
// ${XDG_STATE_HOME:-~/.local/state}/pelkor/unsaved.
std::string UnsavedProjectsFolder() {
  return std::string(g_get_user_state_dir()) + "/pelkor/unsaved";
}

// Every slider answers all nine scroll types with one handler: each drag step, the release and
// the final change alike.
const wxEventTypeTag<wxScrollEvent> kScrollTypes[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

}  // namespace

bool PelkorFrm::Reaches(const std::string& handler) const {
  return !probe_ || probe_(handler);
}

void PelkorFrm::BindEvents() {
  bindings_.push_back({wxEVT_CLOSE_WINDOW, wxID_ANY, "OnClose", false});
  Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
    if (Reaches("OnClose")) OnClose(event);
  });
  // GTK sends a frame with children no key-down of its own; the hook sees every key first, and
  // only a key met while the frame itself has the focus is the frame's. Skipped either way, so the
  // focused control still gets its keys.
  bindings_.push_back({wxEVT_CHAR_HOOK, wxID_ANY, "PelkorFrmKeyDown", false});
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
    if (FindFocus() == this && Reaches("PelkorFrmKeyDown")) {
      presenter_.PelkorFrmKeyDown(event.GetKeyCode());
    }
    event.Skip();
  });

  for (const BindingRow& row : BindingTable()) {
    for (int id = row.first_id; id < row.first_id + row.count; ++id) {
      const std::string handler = row.HandlerFor(id);
      const int arg = row.first_arg + (id - row.first_id);
      auto call = [this, handler, arg, plain = row.plain, indexed = row.indexed](wxEvent&) {
        if (!Reaches(handler)) return;
        if (plain != nullptr) {
          (presenter_.*plain)();
        } else {
          (presenter_.*indexed)(arg);
        }
      };
      auto bind = [&](wxEvtHandler& source, auto type) {
        bindings_.push_back({type, id, handler, &source != this});
        source.Bind(type, call, id);
      };
      switch (row.kind) {
        case EventKind::kMenu:
          bind(*this, wxEVT_MENU);
          break;
        case EventKind::kButton:
          bind(*this, wxEVT_BUTTON);
          break;
        case EventKind::kChoice:
          bind(*this, wxEVT_CHOICE);
          break;
        case EventKind::kCheckBox:
          bind(*this, wxEVT_CHECKBOX);
          break;
        case EventKind::kListBox:
          bind(*this, wxEVT_LISTBOX);
          break;
        case EventKind::kListBoxDouble:
          bind(*this, wxEVT_LISTBOX_DCLICK);
          break;
        case EventKind::kTextEnter:
          bind(*this, wxEVT_TEXT_ENTER);
          break;
        case EventKind::kTimer:
          bind(*this, wxEVT_TIMER);
          break;
        case EventKind::kScroll:
          for (const auto& type : kScrollTypes) bind(*this, type);
          break;
        // On the control itself: its wxEVT_SPIN has the value of wxEVT_SCROLL_THUMBTRACK.
        case EventKind::kSpinUp:
          bind(*Control(id), wxEVT_SPIN_UP);
          break;
        case EventKind::kSpinDown:
          bind(*Control(id), wxEVT_SPIN_DOWN);
          break;
      }
    }
  }

  // Long work steps from the event loop; this timer is the window's own, not one of its controls.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { presenter_.StepWork(); }, ids::kWorkTimer);
  // Live moves held back for a slow line go on when it has room.
  Bind(
      wxEVT_TIMER, [this](wxTimerEvent&) { line_.Pump(); }, ids::kLineTimer);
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
    std::fprintf(stderr, "pelkor: the unsaved project was kept in %s\n", closed.kept_in.c_str());
  }
  if (!closed.error.empty()) {
    std::fprintf(stderr, "pelkor: the unsaved project could not be kept: %s\n",
                 closed.error.c_str());
  }
  Destroy();
}

}  // namespace pelkor::ui
