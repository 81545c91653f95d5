#include "app/pelkor_frm_app.h"

#include <utility>

#include "ui/app_icon.h"
#include "ui/pelkor_frm.h"

namespace pelkor::app {

PelkorFrmApp::PelkorFrmApp(std::string startup_file) : startup_file_(std::move(startup_file)) {}

bool PelkorFrmApp::OnInit() {
  // wxApp::OnInit is not called: it would parse the command line, which main() has read already.
  auto* frame = new ui::PelkorFrm();
  frame->SetIcons(ui::AppIconBundle());
  SetTopWindow(frame);
  frame->Show(true);
  return true;
}

int PelkorFrmApp::OnExit() {
  return 0;
}

}  // namespace pelkor::app
