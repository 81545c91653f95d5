#pragma once
// The toolkit's side of the handler rows (presenter/window_table.h): which wx event types each
// EventKind stands for and where they are bound. The rows own which id reaches which handler;
// this file owns only the translation to wx.

#include <wx/event.h>

#include <functional>

#include "presenter/window_table.h"

namespace pelkor::ui {

// Binds `call` for `id` to every wx event type of `kind`: on the source control itself for the
// spin kinds (their wxEVT_SPIN shares its value with a slider's thumb-track type, so a frame-wide
// binding would take slider events), on `frame` for every other kind. A slider's kScroll is all
// nine scroll types, so each drag step, the release and the final change alike reach it.
// `noted(type, on_control)` hears of each binding made, in order.
void BindKind(presenter::EventKind kind, int id, wxEvtHandler& frame, wxEvtHandler* control,
              const std::function<void(wxEvent&)>& call,
              const std::function<void(wxEventType, bool on_control)>& noted);

}  // namespace pelkor::ui
