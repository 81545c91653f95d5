/*
 * Stacks a title line, the timeline and a wrapping legend in a cairo context. PlaceEntries
 * measures and wraps the legend for both PageHeight and DrawPage, so the height reserved matches
 * what is drawn as long as both get the same page and view. DrawPage draws the timeline through a
 * shifted context, then shifts the items it reported by the same amount.
 */
#include "draw/timeline_page.h"

#include <algorithm>

#include "draw/text_fit.h"

namespace pelkor::draw {
namespace {

constexpr double kTitleHeight = 26;
constexpr double kTitleFont = 13;
constexpr double kLegendFont = 11;
constexpr double kRowHeight = 20;
constexpr double kMargin = 6;
constexpr double kSwatchWidth = 28;
constexpr double kSwatchHeight = 12;
constexpr double kSwatchGap = 6;
constexpr double kEntryGap = 18;

// Needed before any measuring as well as drawing, since cairo measures in the font currently set.
void UseFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Where each legend entry goes, from the legend's top left; and how many rows they take.
struct EntryPlace {
  double x, y;
  double text_w;
};
std::vector<EntryPlace> PlaceEntries(cairo_t* cr, const PageTexts& page, double width, int* rows) {
  UseFont(cr, kLegendFont);
  std::vector<EntryPlace> places;
  double x = kMargin, y = 0;
  *rows = page.legend.empty() ? 0 : 1;
  for (const auto& [mark, label] : page.legend) {
    cairo_text_extents_t extents;
    // Measured in the form DrawPage later shows, so the width is that of the text on the page.
    cairo_text_extents(cr, DrawableText(label).c_str(), &extents);
    const double w = kSwatchWidth + kSwatchGap + extents.x_advance;
    // A new row for an entry that does not fit, unless it is the row's first.
    if (x > kMargin && x + w > width - kMargin) {
      // On a page 400 wide with entries of 150, x runs 6, 174, 342; 342 + 150 passes the limit of
      // 394, so the third entry starts a new row.
      x = kMargin;
      y += kRowHeight;
      ++*rows;
    }
    places.push_back({x, y, extents.x_advance});
    x += w + kEntryGap;
  }
  return places;
}

double LegendHeight(cairo_t* cr, const PageTexts& page, double width) {
  int rows = 0;
  PlaceEntries(cr, page, width, &rows);
  // The margin counts only when there are entries: two rows take 46, an empty legend nothing.
  return rows == 0 ? 0 : rows * kRowHeight + kMargin;
}

}  // namespace

double PageHeight(const PageTexts& page, const TimelineView& view) {
  // Measured on a scratch surface: the toy font's advances do not depend on the target.
  cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(scratch);
  const double legend = LegendHeight(cr, page, view.width);
  cairo_destroy(cr);
  cairo_surface_destroy(scratch);
  return kTitleHeight + view.height + legend;
}

void DrawPage(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
              const TimelineView& view, const PageTexts& page, std::vector<DrawnItem>* drawn) {
  cairo_save(cr);
  const double width = view.width;
  const double legend_top = kTitleHeight + view.height;
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);

  // The caller's list may already hold items; only those DrawTimeline adds are to be moved.
  const std::size_t first_item = drawn ? drawn->size() : 0;
  cairo_save(cr);
  cairo_translate(cr, 0, kTitleHeight);
  DrawTimeline(cr, show, texts, view, drawn);
  cairo_restore(cr);
  if (drawn) {
    for (std::size_t k = first_item; k < drawn->size(); ++k) (*drawn)[k].y += kTitleHeight;
  }

  cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
  // FitText measures in the current font, so the title's font has to be set before the call.
  UseFont(cr, kTitleFont);
  const std::string title = FitText(cr, page.title, page.title_suffix, width - 2 * kMargin);
  cairo_move_to(cr, kMargin, kTitleHeight - 8);
  cairo_show_text(cr, title.c_str());
  if (drawn) {
    // The item carries both texts: the full title first, then the title as shown, perhaps
    // shortened.
    drawn->push_back({DrawnItem::Kind::kTitle, -1, kMargin, 0, width - 2 * kMargin, kTitleHeight,
                      DrawableText(page.title + page.title_suffix), title});
  }

  int rows = 0;
  // Places come in the legend's order, one for each entry, so k indexes both.
  const std::vector<EntryPlace> places = PlaceEntries(cr, page, width, &rows);
  for (std::size_t k = 0; k < places.size(); ++k) {
    const EntryPlace& p = places[k];
    const double top = legend_top + kMargin + p.y;
    const auto& [mark, label] = page.legend[k];
    DrawMark(cr, mark, p.x, top + (kRowHeight - kSwatchHeight) / 2 - 3, kSwatchWidth,
             kSwatchHeight);
    const std::string shown = DrawableText(label);
    cairo_set_source_rgb(cr, 0.15, 0.15, 0.15);
    UseFont(cr, kLegendFont);
    cairo_move_to(cr, p.x + kSwatchWidth + kSwatchGap, top + kRowHeight / 2 + 1);
    cairo_show_text(cr, shown.c_str());
    if (drawn) {
      // The box covers the swatch, the gap and the text, so its width is the one PlaceEntries
      // wrapped by, without the gap to the next entry.
      drawn->push_back({DrawnItem::Kind::kLegend, static_cast<int>(k), p.x, top,
                        kSwatchWidth + kSwatchGap + p.text_w, kRowHeight, shown, shown});
    }
  }
  cairo_restore(cr);
}

}  // namespace pelkor::draw
