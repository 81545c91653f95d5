#pragma once
// The show's timeline drawn into any cairo context: the window's, a PNG's or an SVG's. It decides
// nothing and keeps nothing between calls; the same show, texts and view draw the same picture.
//
// What it draws: scene blocks along the top (name and address; the selected one highlighted,
// scenes that change nothing hatched, scenes with a late channel underlined in red), a time axis
// in seconds and minutes, the soundtrack's waveform when the view has one, and one lane per used
// channel with its label, the target as a step line and the modelled position as a curve, late
// moves marked red. A lane's label too long for its column ends in "…" before its address, which
// is always drawn whole. Work is bounded by the pixels, not the show: points, blocks and sound
// that fall into one pixel column are drawn once.

#include <string>
#include <vector>

#include <cairo.h>

#include "draw/timeline_geometry.h"
#include "exec/show_time.h"

namespace pelkor::draw {

// One thing the renderer drew, with its box in the drawing's pixels; what a file format that can
// carry more than pixels (SVG) annotates.
struct DrawnItem {
  enum class Kind { kScene, kLane, kSound, kTitle, kLegend };
  Kind kind;
  int index;  // scene index, lane index into ShowTime::lanes, legend entry; else -1
  double x, y, w, h;
  std::string label;  // the scene's name, the lane's whole label, the sound's, the text's
  std::string shown;  // the text as drawn, shortened to fit (a lane's label, a title)
};

// The marks the drawing uses, for a legend that says what each means.
enum class Mark {
  kTarget,     // the target position: a step line
  kModelled,   // the modelled servo position: a curve
  kLate,       // a move too slow for its scene: the lane shaded, the block underlined, in red
  kUnchanged,  // a scene that changes nothing: a hatched grey block
  kSound,      // the soundtrack's waveform
};
// Draws `mark` as the timeline draws it, into the box (x, y)..(x + w, y + h).
void DrawMark(cairo_t* cr, Mark mark, double x, double y, double w, double h);

// Draws the timeline into `cr` over (0,0)..(view.width, view.height). The context's state is
// saved and restored. When `drawn` is given it receives every visible scene block and lane.
void DrawTimeline(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
                  const TimelineView& view, std::vector<DrawnItem>* drawn = nullptr);

}  // namespace pelkor::draw
