#include "app/pelkor_frm_app.h"

#include "link/port_list.h"
#include "ui/pelkor_frm.h"

namespace pelkor::app {

bool PelkorFrmApp::OnInit() {
  // The composition root: the real port, clock and port list go to the window here, and only
  // here; everything below takes them as interfaces.
  // wxApp::OnInit is not called: it would parse the command line, and the program takes none.
  auto* frame = new ui::PelkorFrm(port_, clock_, link::GetComs);
  SetTopWindow(frame);
  frame->Start();
  frame->Show(true);
  return true;
}

int PelkorFrmApp::OnExit() {
  return 0;
}

}  // namespace pelkor::app

wxIMPLEMENT_APP(pelkor::app::PelkorFrmApp);
