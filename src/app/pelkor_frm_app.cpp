#include "app/pelkor_frm_app.h"

#include <glib-unix.h>
#include <gtk/gtk.h>
#include <wx/dialog.h>

#include <csignal>
#include <utility>

#include "link/port_list.h"
#include "ui/app_icon.h"
#include "ui/language.h"
#include "ui/pelkor_frm.h"

namespace pelkor::app {
namespace {

// SIGTERM (the session ending, `kill`), SIGHUP (the terminal it runs in gone) and SIGINT (Ctrl-C
// there) close the window as a close that may not be refused: the program asks nothing, keeps an
// unsaved project, closes the port and ends with status 0, rather than being cut off. GLib calls
// this from the event loop, not in the signal handler, so it may do anything the window does.
gboolean CloseOnSignal(gpointer) {
  // An open dialog's loop would hold the program until someone answered it: each is cancelled,
  // and the close follows once the code that opened it has gone on. wx's own dialogs run wx's
  // modal loop; message boxes run GTK's, which a response ends.
  for (wxWindow* window : wxTopLevelWindows) {
    auto* dialog = dynamic_cast<wxDialog*>(window);
    if (dialog != nullptr && dialog->IsModal()) dialog->EndModal(wxID_CANCEL);
  }
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* widget = static_cast<GtkWidget*>(item->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget)) {
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free(windows);
  wxTheApp->CallAfter([] {
    if (wxWindow* top = wxTheApp->GetTopWindow()) top->Close(true);
  });
  return G_SOURCE_CONTINUE;
}

}  // namespace

PelkorFrmApp::PelkorFrmApp(std::string startup_file) : startup_file_(std::move(startup_file)) {}

bool PelkorFrmApp::OnInit() {
  // The composition root: the real port, clock and port list go to the window here, and only
  // here; everything below takes them as interfaces.
  // wxApp::OnInit is not called: it would parse the command line, which main() has read already.
  // Before the port opens: from here on these signals close the window (once the event loop runs).
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) {
    g_unix_signal_add(signal, CloseOnSignal, nullptr);
  }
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
