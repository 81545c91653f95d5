#include "ui/gtk_style.h"

#include <gtk/gtk.h>
#include <wx/window.h>

namespace pelkor::ui {
namespace {

// Minimum sizes go to zero so the fixed rectangles rule; paddings shrink so text and marks still
// show inside 18 px fields and 23 px choices. The check mark keeps 13 px: the 15 x 15 boxes hold
// it, and "Wysyłaj sygnał" fits its 97 px once the label's own margins are gone. Sliders keep 9 px
// of padding, half their knob, so a knob at either end is drawn whole.
constexpr const char kCompactClass[] = "pelkor-compact";
constexpr const char kCompactCss[] = R"css(
.pelkor-compact { font-size: 8pt; }
.pelkor-compact entry { min-height: 0; min-width: 0; padding: 0 2px; }
.pelkor-compact button { min-height: 0; min-width: 0; padding: 0 2px; }
.pelkor-compact button.image-button { padding: 0; }
.pelkor-compact combobox button { min-height: 0; padding: 0 4px; }
.pelkor-compact combobox arrow { min-height: 0; min-width: 12px; }
.pelkor-compact checkbutton { min-height: 0; min-width: 0; padding: 0; }
.pelkor-compact checkbutton check { min-height: 13px; min-width: 13px; margin: 0; }
.pelkor-compact checkbutton label { padding: 0 0 0 2px; margin: 0; }
.pelkor-compact scale { min-height: 0; min-width: 0; padding: 9px; }
.pelkor-compact scale trough { min-height: 4px; min-width: 4px; }
)css";

void InstallOnce(GdkScreen* screen) {
  // The screen keeps the provider; the mark says it is there.
  static constexpr const char kMark[] = "pelkor-compact-style";
  if (g_object_get_data(G_OBJECT(screen), kMark) != nullptr) return;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, kCompactCss, -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider),
                                            GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_set_data_full(G_OBJECT(screen), kMark, provider, g_object_unref);
}

}  // namespace

void UseCompactStyle(wxWindow& window) {
  GdkScreen* screen = gdk_screen_get_default();
  // The client area is the parent of every control; the rules match its descendants only.
  GtkWidget* area = window.m_wxwindow != nullptr ? window.m_wxwindow : window.m_widget;
  if (screen == nullptr || area == nullptr) return;
  InstallOnce(screen);
  gtk_style_context_add_class(gtk_widget_get_style_context(area), kCompactClass);
}

}  // namespace pelkor::ui
