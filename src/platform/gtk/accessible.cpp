// Accessible names on GTK 3: on the native widgets' ATK objects (platform/accessible.h says what
// holds).

#include "platform/accessible.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <set>

namespace pelkor::platform {
namespace {

void NameWidget(GtkWidget* widget, const char* name, const char* description) {
  AtkObject* object = gtk_widget_get_accessible(widget);
  if (object == nullptr) return;
  atk_object_set_name(object, name);
  if (description != nullptr && *description != '\0') {
    atk_object_set_description(object, description);
  }
}

// Every focusable widget at or below `widget` (what the focus, and so a screen reader, lands on),
// except those of the window's child windows (`others`), which carry their own names.
void NameFocusable(GtkWidget* widget, const char* name, const char* description,
                   const std::set<GtkWidget*>& others) {
  if (gtk_widget_get_can_focus(widget)) NameWidget(widget, name, description);
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr; child = child->next) {
    auto* inner = static_cast<GtkWidget*>(child->data);
    if (others.count(inner) == 0) NameFocusable(inner, name, description, others);
  }
  g_list_free(children);
}

GtkWidget* FirstFocusable(GtkWidget* widget) {
  if (gtk_widget_get_can_focus(widget)) return widget;
  if (!GTK_IS_CONTAINER(widget)) return nullptr;
  GtkWidget* found = nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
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
  const wxScopedCharBuffer name_utf8 = name.utf8_str();
  const wxScopedCharBuffer description_utf8 = description.utf8_str();
  // A top-level window keeps its title as its name; its own area (where the focus rests when no
  // control has it) takes the name, and its controls keep theirs. A control names its outer
  // widget too, which a reader walking the tree meets before the focusable part, and every part
  // of a compound control.
  std::set<GtkWidget*> others;
  if (window.IsTopLevel()) {
    for (wxWindow* child : window.GetChildren()) {
      others.insert(static_cast<GtkWidget*>(child->GetHandle()));
    }
  } else {
    NameWidget(widget, name_utf8.data(), description_utf8.data());
  }
  NameFocusable(widget, name_utf8.data(), description_utf8.data(), others);
}

wxString AccessibleNameOf(wxWindow& window) {
  auto* widget = static_cast<GtkWidget*>(window.GetHandle());
  if (widget == nullptr) return wxString();
  GtkWidget* focusable = FirstFocusable(widget);
  AtkObject* object = gtk_widget_get_accessible(focusable != nullptr ? focusable : widget);
  const char* name = object != nullptr ? atk_object_get_name(object) : nullptr;
  return name != nullptr ? wxString::FromUTF8(name) : wxString();
}

}  // namespace pelkor::platform
