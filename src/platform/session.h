#pragma once
// The windowed program in the desktop session: the name it goes by, the requests from outside
// that end it (the session ending, `kill`, Ctrl-C in its terminal, the terminal closed), and the
// folder where per-user state is kept (where a close that cannot wait keeps an unsaved project).
//
// Guarantees:
//  - After NameProgram(), the desktop matches the program's windows to its menu entry by `id`.
//  - After CloseOnEndRequest(close), a request to end the program no longer ends the process by
//    itself: `close` runs instead, from the toolkit's event loop (never inside a signal handler),
//    so it may do anything an event handler does. It runs once for each request, also while a
//    dialog is open (a dialog's loop is an event loop too).
//  - CancelNativeDialogs() ends every dialog the toolkit runs in a loop that wx does not own, as
//    if its window was closed: the code that opened it goes on with the cancel answer.

#include <functional>
#include <string>

namespace pelkor::platform {

// Names the program for the desktop: `id` is the name of its desktop entry (without ".desktop"),
// `name` what the desktop shows. Call first in main(), before the toolkit starts (which would
// take the name from argv[0]).
void NameProgram(const char* id, const char* name);

// From now on the requests to end the program (on POSIX: SIGTERM, SIGHUP and SIGINT) call
// `close` as above. Call once, after the toolkit is initialised and before the event loop runs;
// a request that comes before the loop runs is handled once it does.
void CloseOnEndRequest(std::function<void()> close);

// Ends the dialogs the toolkit runs outside wx's modal loop (on GTK: the message boxes, which run
// GTK's own loop). wx's own modal dialogs are the caller's to end (wxDialog::EndModal).
void CancelNativeDialogs();

// The folder the desktop keeps per-user state in: on freedesktop desktops
// ${XDG_STATE_HOME:-~/.local/state}. It may not exist yet; never empty.
std::string UserStateFolder();

}  // namespace pelkor::platform
