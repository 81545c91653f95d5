// A menu item's help as its tooltip on GTK (platform/menu_help.h says what holds).

#include "platform/menu_help.h"

#include <gtk/gtk.h>
#include <wx/menuitem.h>

namespace pelkor::platform {

void ShowMenuHelp(wxMenuItem& item, const std::string& text) {
  if (GtkWidget* widget = item.GetMenuItem()) {
    gtk_widget_set_tooltip_text(widget, text.empty() ? nullptr : text.c_str());
  }
}

void DrawAsChoice(wxMenuItem& item) {
  if (GtkWidget* widget = item.GetMenuItem()) {
    gtk_check_menu_item_set_draw_as_radio(GTK_CHECK_MENU_ITEM(widget), TRUE);
  }
}

}  // namespace pelkor::platform
