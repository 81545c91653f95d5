#pragma once
// The timeline as a page of its own, for a file: a title line above the drawing and a legend
// under it that says what each mark means. The texts are the caller's, in its reader's language;
// the marks are the renderer's own (DrawMark), so the legend shows exactly what the drawing uses.
//
// Guarantees: the title's first part gives way to "…" when the line is too narrow, its second
// part (a length) stays whole; the legend's entries flow left to right and onto as many rows as
// the width needs, none cut. The same texts and width give the same height (PageHeight) and the
// same picture.

#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "draw/timeline_renderer.h"

namespace pelkor::draw {

struct PageTexts {
  std::string title;         // shortened with "…" when the line is too narrow (a file's name)
  std::string title_suffix;  // after it, always whole
  std::vector<std::pair<Mark, std::string>> legend;  // in the order shown
};

// The page's height for a timeline of `view`'s size: the title line, the view's height and the
// legend's rows.
double PageHeight(const PageTexts& page, const TimelineView& view);

// Draws the page into `cr` over (0,0)..(view.width, PageHeight): the title, the timeline
// (DrawTimeline with `view`) under it, the legend under that. `drawn` (when given) receives the
// timeline's items moved into the page, then the title and each legend entry.
void DrawPage(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
              const TimelineView& view, const PageTexts& page,
              std::vector<DrawnItem>* drawn = nullptr);

}  // namespace pelkor::draw
