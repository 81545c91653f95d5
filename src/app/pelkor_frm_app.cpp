#include "app/pelkor_frm_app.h"

#include <wx/dialog.h>

#include <utility>

#include "link/port_list.h"
#include "platform/session.h"
#include "ui/app_icon.h"
#include "ui/language.h"
#include "ui/pelkor_frm.h"

namespace pelkor::app {
namespace {

// A request from outside to end the program (the session ending, `kill`, Ctrl-C in its
// terminal, the terminal gone) closes the window as a close that may not be refused: the program
// asks nothing, keeps an unsaved project, closes the port and ends with status 0, rather than
// being cut off. It comes from the event loop, so it may do anything the window does.
void CloseOnRequest() {
  // An open dialog's loop would hold the program until someone answered it: each is cancelled,
  // and the close follows once the code that opened it has gone on. wx's own dialogs run wx's
  // modal loop; the toolkit's message boxes run a loop of their own.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  }
  platform::CancelNativeDialogs();
  wxTheApp->CallAfter([] {
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close(true);
  });
}

}  // namespace

PelkorFrmApp::PelkorFrmApp(std::string startup_file) : startup_file_(std::move(startup_file)) {}

bool PelkorFrmApp::OnInit() {
  // The composition root: the real port, clock and port list go to the window here, and only
  // here; everything below takes them as interfaces.
  // wxApp::OnInit is not called: it would parse the command line, which main() has read already.
  // Before the port opens: from here on a request to end closes the window (once the event loop
  // runs).
  platform::CloseOnEndRequest(CloseOnRequest);
  ui::UseWindowLanguage();
  auto* frame = new ui::PelkorFrm(port_, clock_, link::GetComs, audio_.get());
  frame->SetIcons(ui::AppIconBundle());
  SetTopWindow(frame);
  frame->Start();
  controllers_ = std::make_unique<input::SdlGameControllers>();
  frame->UseGameControllers(*controllers_);
  frame->Show(true);
  // A project named on the command line opens as "Otwórz" opens it, once the window is up and its
  // start-up frames have gone, so an open error's message stands over the shown window.
  if (!startup_file_.empty()) {
    frame->CallAfter([frame, path = startup_file_] { frame->OpenAtStartup(path); });
  }
  return true;
}

int PelkorFrmApp::OnExit() {
  return 0;
}

}  // namespace pelkor::app
