#include "app/pelkor_frm_app.h"

#include "ui/pelkor_frm.h"

namespace pelkor::app {

bool PelkorFrmApp::OnInit() {
  // wxApp::OnInit is not called: it would parse the command line, and the program takes none.
  auto* frame = new ui::PelkorFrm();
  SetTopWindow(frame);
  frame->Show(true);
  return true;
}

int PelkorFrmApp::OnExit() {
  return 0;
}

}  // namespace pelkor::app

wxIMPLEMENT_APP(pelkor::app::PelkorFrmApp);
