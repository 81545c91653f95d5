#pragma once
// The close button of a window the toolkit has disabled. A modeless progress dialog disables the
// window it stands over (wx's progress dialog does, so the window takes no clicks while an upload
// or the closing runs), and wx then drops the window manager's close request without a word: the
// user's close would be refused and nothing would say why.

#include <functional>

class wxTopLevelWindow;

namespace pelkor::platform {

// From now on a close request from the window manager (the title bar's close button, the
// desktop's close shortcut) that reaches `window` while it is disabled calls `close`, from the
// event loop, as one that reaches it enabled reaches its close handler; `close` typically calls
// window.Close(). While `window` is enabled nothing changes. Call once, after the window exists.
void ForwardCloseWhileDisabled(wxTopLevelWindow& window, std::function<void()> close);

}  // namespace pelkor::platform
