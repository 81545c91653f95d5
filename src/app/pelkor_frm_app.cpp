#include "app/pelkor_frm_app.h"

#include <utility>

#include "link/port_list.h"
#include "ui/app_icon.h"
#include "ui/pelkor_frm.h"

namespace pelkor::app {

PelkorFrmApp::PelkorFrmApp(std::string startup_file) : startup_file_(std::move(startup_file)) {}

bool PelkorFrmApp::OnInit() {
  // The composition root: the real port, clock and port list go to the window here, and only
  // here; everything below takes them as interfaces.
  // wxApp::OnInit is not called: it would parse the command line, which main() has read already.
  auto* frame = new ui::PelkorFrm(port_, clock_, link::GetComs);
  frame->SetIcons(ui::AppIconBundle());
  SetTopWindow(frame);
  frame->Start();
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
