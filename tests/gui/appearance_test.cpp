// The window as it looks on the desktops users have: every text whole in its rectangle and readable
// on the window's background. ctest also runs these tests with a dark theme, larger text and a
// doubled interface (gui.appearance.* in CMakeLists.txt), where any toolkit warning fails them.
//
// What is measured is what GTK draws with: the fonts, sizes and colours of the widgets' resolved
// styles, not the style sheet that asked for them.

#include <gtk/gtk.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "ui/spin_field.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using AppearanceTest = WindowTest;

void ForEachWidget(GtkWidget* widget, const std::function<void(GtkWidget*)>& visit) {
  visit(widget);
  if (!GTK_IS_CONTAINER(widget)) return;
  std::vector<GtkWidget*> children;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer out) {
        static_cast<std::vector<GtkWidget*>*>(out)->push_back(child);
      },
      &children);
  for (GtkWidget* child : children) ForEachWidget(child, visit);
}

// The widget's rectangle in the client area's coordinates.
wxRect RectInArea(GtkWidget* widget, GtkWidget* area) {
  int x = 0;
  int y = 0;
  gtk_widget_translate_coordinates(widget, area, 0, 0, &x, &y);
  return wxRect(x, y, gtk_widget_get_allocated_width(widget),
                gtk_widget_get_allocated_height(widget));
}

// The size a label's text needs on one line, in the label's own font.
wxSize TextSize(GtkLabel* label) {
  PangoLayout* layout = pango_layout_copy(gtk_label_get_layout(label));
  pango_layout_set_width(layout, -1);
  int width = 0;
  int height = 0;
  pango_layout_get_pixel_size(layout, &width, &height);
  g_object_unref(layout);
  return wxSize(width, height);
}

// A label's allocation less its CSS margin, border and padding: where its text may go.
wxSize ContentSize(GtkWidget* widget) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  const GtkStateFlags state = gtk_style_context_get_state(style);
  GtkBorder margin{};
  GtkBorder border{};
  GtkBorder padding{};
  gtk_style_context_get_margin(style, state, &margin);
  gtk_style_context_get_border(style, state, &border);
  gtk_style_context_get_padding(style, state, &padding);
  return wxSize(gtk_widget_get_allocated_width(widget) - margin.left - margin.right - border.left -
                    border.right - padding.left - padding.right,
                gtk_widget_get_allocated_height(widget) - margin.top - margin.bottom - border.top -
                    border.bottom - padding.top - padding.bottom);
}

std::string Describe(wxWindow* control, const char* part) {
  return control->GetName().ToStdString() + " " + std::to_string(control->GetId()) + " " + part;
}

TEST_F(AppearanceTest, StartsWithoutToolkitWarnings) {
  EXPECT_EQ(startup_diagnostics_, 0);
}

// The theme draws its drop-down arrow and tick from SVG, and the first SVG a process draws loads
// the SVG renderer, a fifth of the window's start-up time and 10 MB. The window, drawn with a
// choice and a ticked box, draws its own pictures instead.
TEST_F(AppearanceTest, DrawingTheWindowLoadsNoSvgRenderer) {
  ASSERT_TRUE(frame_->IsShown());
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    EXPECT_EQ(line.find("librsvg"), std::string::npos) << line;
  }
}

TEST_F(AppearanceTest, EveryTextFitsItsRectangle) {
  // The spin fields at their widest value; the strip fields show three and two digits.
  for (wxWindow* child : frame_->GetChildren()) {
    if (auto* spin = dynamic_cast<ui::SpinField*>(child)) spin->SetValue(spin->GetMax());
  }
  Pump(60);
  GtkWidget* area = frame_->m_wxwindow;
  int labels = 0;
  int fields = 0;
  for (wxWindow* control : frame_->GetChildren()) {
    if (!control->IsShown()) continue;
    const wxRect rect = control->GetRect();
    ForEachWidget(control->m_widget, [&](GtkWidget* widget) {
      if (!gtk_widget_get_mapped(widget)) return;
      if (GTK_IS_LABEL(widget)) {
        ++labels;
        const std::string what = Describe(control, gtk_label_get_text(GTK_LABEL(widget)));
        const wxSize text = TextSize(GTK_LABEL(widget));
        const wxSize room = ContentSize(widget);
        EXPECT_LE(text.x, room.x) << what;
        EXPECT_LE(text.y, room.y) << what;
        EXPECT_TRUE(rect.Contains(RectInArea(widget, area))) << what;
      } else if (GTK_IS_ENTRY(widget)) {
        ++fields;
        const std::string what = Describe(control, gtk_entry_get_text(GTK_ENTRY(widget)));
        GdkRectangle room{};
        gtk_entry_get_text_area(GTK_ENTRY(widget), &room);
        int width = 0;
        int height = 0;
        pango_layout_get_pixel_size(gtk_entry_get_layout(GTK_ENTRY(widget)), &width, &height);
        EXPECT_LE(width, room.width) << what;
        EXPECT_LE(height, room.height) << what;
        EXPECT_TRUE(rect.Contains(RectInArea(widget, area))) << what;
      }
    });
  }
  // 58 static texts, 4 box titles, 3 buttons, 1 check box; 36 strip fields, 4 spin fields.
  EXPECT_EQ(labels, 66);
  EXPECT_EQ(fields, 40);
}

TEST_F(AppearanceTest, StaticTextsOverlapNoOtherControl) {
  for (wxWindow* text : frame_->GetChildren()) {
    if (dynamic_cast<wxStaticText*>(text) == nullptr) continue;
    // Where the text is drawn: from the label's left, as wide as it needs.
    const wxRect drawn(text->GetPosition(), TextSize(GTK_LABEL(text->m_widget)));
    for (wxWindow* other : frame_->GetChildren()) {
      if (other == text || !other->IsShown() || dynamic_cast<wxStaticBox*>(other) != nullptr) {
        continue;
      }
      EXPECT_FALSE(drawn.Intersects(other->GetRect()))
          << Describe(text, "") << " overlaps " << Describe(other, "");
    }
  }
}

// ---- Contrast, as WCAG 2 defines it.

double Linear(double channel) {
  return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const GdkRGBA& c) {
  return 0.2126 * Linear(c.red) + 0.7152 * Linear(c.green) + 0.0722 * Linear(c.blue);
}

double Contrast(const GdkRGBA& a, const GdkRGBA& b) {
  const double la = Luminance(a) + 0.05;
  const double lb = Luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

// `top` drawn with its alpha times `opacity` over the opaque `bottom`.
GdkRGBA Over(const GdkRGBA& top, double opacity, const GdkRGBA& bottom) {
  const double a = top.alpha * opacity;
  return {top.red * a + bottom.red * (1 - a), top.green * a + bottom.green * (1 - a),
          top.blue * a + bottom.blue * (1 - a), 1.0};
}

struct Paint {
  GdkRGBA colour{};
  bool image = false;  // a gradient or picture: a background of the widget's own
};

Paint BackgroundOf(GtkWidget* widget) {
  GtkStyleContext* style = gtk_widget_get_style_context(widget);
  const GtkStateFlags state = gtk_style_context_get_state(style);
  Paint paint;
  GdkRGBA* colour = nullptr;
  cairo_pattern_t* image = nullptr;
  gtk_style_context_get(style, state, "background-color", &colour, "background-image", &image,
                        nullptr);
  if (colour != nullptr) paint.colour = *colour;
  paint.image = image != nullptr;
  gdk_rgba_free(colour);
  if (image != nullptr) cairo_pattern_destroy(image);
  return paint;
}

TEST_F(AppearanceTest, TextOnTheWindowBackgroundContrastsWithIt) {
  GtkWidget* area = frame_->m_wxwindow;
  const Paint window = BackgroundOf(area);
  ASSERT_FALSE(window.image);
  ASSERT_EQ(window.colour.alpha, 1.0);
  EXPECT_EQ(wxColour(std::lround(window.colour.red * 255), std::lround(window.colour.green * 255),
                     std::lround(window.colour.blue * 255)),
            wxColour(240, 240, 240));
  int measured = 0;
  ForEachWidget(area, [&](GtkWidget* widget) {
    if (!GTK_IS_LABEL(widget) || !gtk_widget_get_mapped(widget)) return;
    // Text inside a button, a field or anything else that paints its own background is the
    // theme's business; only text with nothing but the window behind it is measured.
    for (GtkWidget* w = widget; w != area; w = gtk_widget_get_parent(w)) {
      const Paint own = BackgroundOf(w);
      if (own.image || own.colour.alpha > 0) return;
    }
    GtkStyleContext* style = gtk_widget_get_style_context(widget);
    const GtkStateFlags state = gtk_style_context_get_state(style);
    GdkRGBA ink{};
    gtk_style_context_get_color(style, state, &ink);
    double opacity = 1.0;
    gtk_style_context_get(style, state, "opacity", &opacity, nullptr);
    const double ratio = Contrast(Over(ink, opacity, window.colour), window.colour);
    // Disabled text is exempt from the 4.5:1 of WCAG 1.4.3; it is still held to 3:1 so that what
    // it says stays legible.
    const bool disabled = (state & GTK_STATE_FLAG_INSENSITIVE) != 0;
    EXPECT_GE(ratio, disabled ? 3.0 : 4.5) << gtk_label_get_text(GTK_LABEL(widget));
    ++measured;
  });
  // 58 static texts, 4 box titles and the label of "Wysyłaj sygnał".
  EXPECT_EQ(measured, 63);
}

}  // namespace
}  // namespace pelkor::test
