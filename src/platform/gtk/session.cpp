// The program in a GTK desktop session (platform/session.h says what holds). GLib's main loop is
// the event loop wx runs on GTK, so a signal watched there reaches the program between events.

#include "platform/session.h"

#include <glib-unix.h>
#include <gtk/gtk.h>

#include <csignal>
#include <utility>

namespace pelkor::platform {
namespace {

gboolean CallClose(gpointer data) {
  (*static_cast<std::function<void()>*>(data))();
  return G_SOURCE_CONTINUE;
}

}  // namespace

void NameProgram(const char* id, const char* name) {
  g_set_prgname(id);
  g_set_application_name(name);
}

void CloseOnEndRequest(std::function<void()> close) {
  // GLib's watches hold it for the rest of the process.
  auto* held = new std::function<void()>(std::move(close));
  for (const int signal : {SIGTERM, SIGHUP, SIGINT}) g_unix_signal_add(signal, CallClose, held);
}

void CancelNativeDialogs() {
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    auto* widget = static_cast<GtkWidget*>(item->data);
    if (GTK_IS_DIALOG(widget) && gtk_widget_get_visible(widget)) {
      gtk_dialog_response(GTK_DIALOG(widget), GTK_RESPONSE_DELETE_EVENT);
    }
  }
  g_list_free(windows);
}

std::string UserStateFolder() {
  return g_get_user_state_dir();
}

}  // namespace pelkor::platform
