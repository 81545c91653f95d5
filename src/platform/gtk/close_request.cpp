// The close button of a disabled window, on GTK 3 (platform/close_request.h says what holds).
// GTK emits a widget's generic "event" signal before the specific one ("delete-event", where wx
// drops the request of a disabled window); a handler there sees the request first.

#include "platform/close_request.h"

#include <gtk/gtk.h>
#include <wx/toplevel.h>

namespace pelkor::platform {
namespace {

struct Forward {
  wxTopLevelWindow* window;
  std::function<void()> close;
};

gboolean OnEvent(GtkWidget*, GdkEvent* event, gpointer data) {
  auto* forward = static_cast<Forward*>(data);
  if (event->type != GDK_DELETE || forward->window->IsEnabled()) return FALSE;
  forward->close();
  return TRUE;
}

void Release(gpointer data, GClosure*) {
  delete static_cast<Forward*>(data);
}

}  // namespace

void ForwardCloseWhileDisabled(wxTopLevelWindow& window, std::function<void()> close) {
  GtkWidget* widget = window.GetHandle();
  if (widget == nullptr) return;
  g_signal_connect_data(widget, "event", G_CALLBACK(OnEvent),
                        new Forward{&window, std::move(close)}, Release,
                        static_cast<GConnectFlags>(0));
}

}  // namespace pelkor::platform
