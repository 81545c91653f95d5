#include "ui/gtk_style.h"

#include <gtk/gtk.h>
#include <wx/window.h>

#include <string>

namespace pelkor::ui {
namespace {

constexpr const char kCompactClass[] = "pelkor-compact";

// Minimum sizes go to zero so the fixed rectangles rule; paddings shrink so text and marks still
// show inside 18 px fields and 23 px choices. The check mark keeps 13 px: the 15 x 15 boxes hold
// it, and "Wysyłaj sygnał" fits its 97 px once the label's own margins are gone. Sliders keep 9 px
// of padding, half their knob, so a knob at either end is drawn whole.
//
// Text colours: the window's background is a fixed light grey, so text drawn on it takes colours
// made for that grey (Adwaita's own light-theme text, and the grey of the window's key labels for
// disabled text) rather than the theme's, which a dark theme makes near-white. Only labels that
// are direct parts of the client area, of its boxes and of its check boxes are matched: labels
// inside buttons, choices and fields sit on the theme's own backgrounds.
constexpr const char kCompactCss[] = R"css(
.pelkor-compact { font-size: @WINDOW_PX@px; }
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
.pelkor-compact > label,
.pelkor-compact > frame > label,
.pelkor-compact > checkbutton > label { color: #2e3436; }
.pelkor-compact > label:disabled,
.pelkor-compact > frame > label:disabled,
.pelkor-compact > checkbutton > label:disabled { color: #808080; }
)css";

// The strip fields are the only text fields placed straight on the client area (the spin
// fields' own sit inside their control). wx gives a control's font to GTK as a style rule of its
// own, in whole points and at the application priority; this sheet sits just above it so the
// size stays in pixels, while the family wx asked for is kept.
constexpr const char kFieldCss[] = ".pelkor-compact > entry { font-size: @FIELD_PX@px; }";
constexpr guint kFieldCssPriority = GTK_STYLE_PROVIDER_PRIORITY_APPLICATION + 1;

// Fills in a pixel size; CSS wants a point as the decimal mark whatever the locale.
std::string WithSize(std::string css, const std::string& mark, double px) {
  char number[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(number, sizeof number, "%.3f", px);
  return css.replace(css.find(mark), mark.size(), number);
}

void AddSheet(GdkScreen* screen, const std::string& css, guint priority) {
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, css.c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(screen, GTK_STYLE_PROVIDER(provider), priority);
  // The screen holds its own reference from here on.
  g_object_unref(provider);
}

void InstallOnce(GdkScreen* screen) {
  static constexpr const char kMark[] = "pelkor-compact-style";
  if (g_object_get_data(G_OBJECT(screen), kMark) != nullptr) return;
  AddSheet(screen, WithSize(kCompactCss, "@WINDOW_PX@", kWindowFontPx),
           GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  AddSheet(screen, WithSize(kFieldCss, "@FIELD_PX@", kFieldFontPx), kFieldCssPriority);
  g_object_set_data(G_OBJECT(screen), kMark, GINT_TO_POINTER(1));
}

// A label takes up a new style only when GTK next validates the window, but wx measures a static
// text at once, right after placing it: with the font of a label that has no place yet, the
// theme's at the desktop's text scale. Restyling each label the moment it is placed in a compact
// client area makes that first measurement use the area's pixel font.
gboolean RestyleOnPlacing(GSignalInvocationHint*, guint, const GValue* params, gpointer) {
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&params[0]));
  GtkWidget* parent = widget != nullptr ? gtk_widget_get_parent(widget) : nullptr;
  if (GTK_IS_LABEL(widget) && parent != nullptr &&
      gtk_style_context_has_class(gtk_widget_get_style_context(parent), kCompactClass)) {
    g_signal_emit_by_name(widget, "style-updated");
  }
  return TRUE;  // stay installed
}

void HookPlacingOnce() {
  static const gulong hook = g_signal_add_emission_hook(
      g_signal_lookup("parent-set", GTK_TYPE_WIDGET), 0, RestyleOnPlacing, nullptr, nullptr);
  (void)hook;
}

}  // namespace

void UseCompactStyle(wxWindow& window) {
  GdkScreen* screen = gdk_screen_get_default();
  // The client area is the parent of every control; the rules match its descendants only.
  GtkWidget* area = window.m_wxwindow != nullptr ? window.m_wxwindow : window.m_widget;
  if (screen == nullptr || area == nullptr) return;
  InstallOnce(screen);
  gtk_style_context_add_class(gtk_widget_get_style_context(area), kCompactClass);
  HookPlacingOnce();
}

wxFont FieldFont() {
  double dpi = gdk_screen_get_resolution(gdk_screen_get_default());
  if (dpi <= 0) dpi = 96.0;
  return wxFont(wxFontInfo(kFieldFontPx * 72.0 / dpi).Family(wxFONTFAMILY_SWISS));
}

}  // namespace pelkor::ui
