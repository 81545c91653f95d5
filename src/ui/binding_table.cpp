/*
 * Turns one kind of handler row into wx bindings: the switch picks the event types and the object
 * to bind on, and a local helper reports each binding and then makes it.
 */
#include "ui/binding_table.h"

#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

namespace pelkor::ui {
namespace {

const wxEventTypeTag<wxScrollEvent> kScrollTypes[] = {
    wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
    wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
    wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED,
};

}  // namespace

void BindKind(presenter::EventKind kind, int id, wxEvtHandler& frame, wxEvtHandler* control,
              const std::function<void(wxEvent&)>& call,
              const std::function<void(wxEventType, bool on_control)>& noted) {
  // A generic lambda, since wx event tags differ in C++ type. `on_control` comes from comparing
  // addresses, so it is true just when the source is some object other than `frame`.
  auto bind = [&](wxEvtHandler& source, auto type) {
    noted(type, &source != &frame);
    source.Bind(type, call, id);
  };
  using E = presenter::EventKind;
  switch (kind) {
    case E::kMenu:
      bind(frame, wxEVT_MENU);
      break;
    case E::kButton:
      bind(frame, wxEVT_BUTTON);
      break;
    case E::kChoice:
      bind(frame, wxEVT_CHOICE);
      break;
    case E::kCheckBox:
      bind(frame, wxEVT_CHECKBOX);
      break;
    case E::kListBox:
      bind(frame, wxEVT_LISTBOX);
      break;
    case E::kListBoxDouble:
      bind(frame, wxEVT_LISTBOX_DCLICK);
      break;
    case E::kTextEnter:
      bind(frame, wxEVT_TEXT_ENTER);
      break;
    case E::kTimer:
      bind(frame, wxEVT_TIMER);
      break;
    case E::kScroll:
      for (const auto& type : kScrollTypes) bind(frame, type);
      break;
    case E::kSpinUp:
      // The spin kinds are the ones that dereference `control`: it must be non-null for them and
      // may be null for the others.
      bind(*control, wxEVT_SPIN_UP);
      break;
    case E::kSpinDown:
      bind(*control, wxEVT_SPIN_DOWN);
      break;
  }
}

}  // namespace pelkor::ui
