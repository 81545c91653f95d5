/*
 * Writes accessible names onto the ATK objects behind a wxWindow's GTK widgets and reads them
 * back. Setting walks the widget tree down from the window's handle and names what can take the
 * focus. Reading stops at the first such widget in the same depth-first order, so it finds a name
 * that setting wrote.
 */
#include <gtk/gtk.h>

#include "ui/accessible.h"

namespace pelkor::ui {
namespace {

void NameWidget(GtkWidget* widget, const char* name, const char* description) {
  AtkObject* object = gtk_widget_get_accessible(widget);
  if (object == nullptr) return;
  atk_object_set_name(object, name);
  if (description != nullptr && *description != '\0') {
    atk_object_set_description(object, description);
  }
}

// Every focusable widget at or below `widget`: what the focus (and so a screen reader) lands on.
void NameFocusable(GtkWidget* widget, const char* name, const char* description, bool* named) {
  if (gtk_widget_get_can_focus(widget)) {
    NameWidget(widget, name, description);
    *named = true;
  }
  // A focusable container is searched too, so focusable parts inside it get the same name.
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr; child = child->next) {
    NameFocusable(static_cast<GtkWidget*>(child->data), name, description, named);
  }
  // The list is the caller's to free; the widgets in it still belong to the container.
  g_list_free(children);
}

GtkWidget* FirstFocusable(GtkWidget* widget) {
  if (gtk_widget_get_can_focus(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  // Ends through the condition, not a return, so the list is freed after a match too.
  for (GList* child = children; child != nullptr && found == nullptr; child = child->next) {
    found = FirstFocusable(static_cast<GtkWidget*>(child->data));
  }
  g_list_free(children);
  return found;
}

}  // namespace

void SetAccessibleName(wxWindow& window, const wxString& name, const wxString& description) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget == nullptr) return;
  // These buffers own the UTF-8 bytes and must outlive both naming calls below; ATK keeps its own
  // copy.
  const wxScopedCharBuffer name_utf8 = name.utf8_str();
  const wxScopedCharBuffer description_utf8 = description.utf8_str();
  // The outer widget too: a reader walking the tree meets it before the focusable part.
  NameWidget(widget, name_utf8.data(), description_utf8.data());
  bool named = false;
  NameFocusable(widget, name_utf8.data(), description_utf8.data(), &named);
}

wxString AccessibleNameOf(wxWindow& window) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget == nullptr) return wxString();
  GtkWidget* focusable = FirstFocusable(widget);
  // With nothing focusable inside, the outer widget is read, which SetAccessibleName names as
  // well.
  AtkObject* object = gtk_widget_get_accessible(focusable != nullptr ? focusable : widget);
  const char* name = object != nullptr ? atk_object_get_name(object) : nullptr;
  return name != nullptr ? wxString::FromUTF8(name) : wxString();
}

}  // namespace pelkor::ui
