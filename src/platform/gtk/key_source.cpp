// Where a key comes from, as GTK 3 knows it (platform/key_source.h says what holds).

#include "platform/key_source.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace pelkor::platform {
namespace {

// The desktop's menu-bar key (the "gtk-menu-bar-accel" setting), compared on the key and the
// modifiers it names.
bool OpensTheMenuBar(const GdkEventKey& key) {
  gchar* accel = nullptr;
  g_object_get(gtk_settings_get_default(), "gtk-menu-bar-accel", &accel, nullptr);
  guint keyval = 0;
  GdkModifierType mods = static_cast<GdkModifierType>(0);
  if (accel != nullptr) gtk_accelerator_parse(accel, &keyval, &mods);
  g_free(accel);
  const guint relevant = gtk_accelerator_get_default_mod_mask();
  return keyval != 0 && gdk_keyval_to_lower(key.keyval) == gdk_keyval_to_lower(keyval) &&
         (key.state & relevant) == (static_cast<guint>(mods) & relevant);
}

}  // namespace

bool KeyBelongsToFrame(const wxWindow& frame) {
  // A menu, a choice's pop-up list and a modal dialog each take GTK's grab while they are up.
  if (gtk_grab_get_current() != nullptr) return false;
  GdkEvent* event = gtk_get_current_event();
  if (event == nullptr) return false;
  bool ours = false;
  if (event->type == GDK_KEY_PRESS && event->key.window != nullptr) {
    GtkWidget* widget = frame.GetHandle();
    GdkWindow* frame_window = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    ours = frame_window != nullptr &&
           gdk_window_get_toplevel(event->key.window) == gdk_window_get_toplevel(frame_window) &&
           !OpensTheMenuBar(event->key);
  }
  gdk_event_free(event);
  return ours;
}

}  // namespace pelkor::platform
