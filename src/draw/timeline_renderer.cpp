/*
 * Draws a show into a cairo context in layers: lanes, waveform, axis with its grid, scene blocks,
 * playhead, each over the ones before. DrawTimeline builds one TimelineGeometry, and the layers
 * take their positions from it. Lane lines are reduced by ColumnDecimation and then stroked, or in
 * a dense view handed to a BarSink for each colour and painted once the lanes are done. The layers
 * for lanes, sound and blocks also append what they draw to the caller's list. DrawMark draws the
 * legend's samples with the same colours.
 */
#include "draw/timeline_renderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "draw/column_decimation.h"
#include "draw/text_fit.h"
#include "draw/time_axis.h"

#include "text/translate.h"

namespace pelkor::draw {
namespace {

struct Rgb {
  double r, g, b;
};
// Fixed colours: the drawing looks the same in a light or dark desktop theme and in files.
constexpr Rgb kBackground{1, 1, 1};
constexpr Rgb kInk{0.15, 0.15, 0.15};
constexpr Rgb kGrid{0.88, 0.88, 0.88};
constexpr Rgb kBlockA{0.82, 0.88, 0.96};
constexpr Rgb kBlockB{0.90, 0.93, 0.98};
constexpr Rgb kSelected{1.0, 0.78, 0.35};
// DrawMark uses this colour too, as well as those for late, target, modelled and the wave, so the
// legend follows a change made here.
constexpr Rgb kUnchanged{0.80, 0.80, 0.80};
constexpr Rgb kLate{0.85, 0.10, 0.10};
constexpr Rgb kLaneA{0.97, 0.97, 0.97};
constexpr Rgb kLaneB{1, 1, 1};
constexpr Rgb kTarget{0.20, 0.40, 0.80};
constexpr Rgb kModelled{0.10, 0.55, 0.25};
constexpr Rgb kPlayhead{0.80, 0.0, 0.60};
constexpr Rgb kWaveBack{0.94, 0.95, 0.97};
constexpr Rgb kWave{0.35, 0.42, 0.55};

void Colour(cairo_t* cr, Rgb c) {
  cairo_set_source_rgb(cr, c.r, c.g, c.b);
}

// A decimated line stroked as a path: each column's first, lowest, highest and last point.
void StrokeColumns(cairo_t* cr, const std::vector<ColumnSpan>& spans, double line_w) {
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const ColumnSpan& s = spans[i];
    if (i == 0) {
      cairo_move_to(cr, s.x, s.first);
    } else {
      cairo_line_to(cr, s.x, s.first);
    }
    // A column with a single y needs no vertical. With first 5, low 2, high 9 and last 4 the pen
    // goes 5, 2, 9, 4, so the column's full extent is inked and the line leaves from its true last
    // point.
    if (s.low < s.high) {
      cairo_line_to(cr, s.x, s.low);
      cairo_line_to(cr, s.x, s.high);
    }
    cairo_line_to(cr, s.x, s.last);
  }
  cairo_set_line_width(cr, line_w);
  cairo_stroke(cr);
}

// Where a dense view's lines go: pixel-aligned bars, which cairo fills far faster than it strokes
// the same path. On a raster target the bars of all lanes are written straight into one alpha
// mask per colour and painted in one operation; a vector target (SVG) gets them as rectangles.
// Used without antialiasing, where bars and strokes give the same pixels.
class BarSink {
 public:
  // The mask covers just the visible part of the lanes. When the target is of another type, the
  // area is empty or the mask cannot be created, mask_ stays null and Add draws directly instead.
  BarSink(cairo_t* cr, const TimelineGeometry& g) : cr_(cr) {
    const cairo_surface_type_t type = cairo_surface_get_type(cairo_get_target(cr));
    if (type != CAIRO_SURFACE_TYPE_IMAGE && type != CAIRO_SURFACE_TYPE_XLIB &&
        type != CAIRO_SURFACE_TYPE_XCB) {
      return;
    }
    left_ = static_cast<int>(g.PlotLeft());
    top_ = static_cast<int>(g.LanesTop());
    const int w = static_cast<int>(std::ceil(g.PlotRight())) - left_;
    // ContentHeight already includes the scroll, so the mask ends at the last lane's drawn bottom
    // or at the view's, whichever is higher up.
    const int h = static_cast<int>(std::ceil(std::min(g.height(), g.ContentHeight()))) - top_;
    if (w <= 0 || h <= 0) return;
    mask_ = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    if (cairo_surface_status(mask_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(mask_);
      mask_ = nullptr;
      return;
    }
    // cairo hands out a new image surface cleared, so only the bars have to be written.
    data_ = cairo_image_surface_get_data(mask_);
    stride_ = cairo_image_surface_get_stride(mask_);
    width_ = w;
    height_ = h;
  }
  ~BarSink() {
    if (mask_) cairo_surface_destroy(mask_);
  }
  // A copy would destroy the same mask a second time.
  BarSink(const BarSink&) = delete;
  BarSink& operator=(const BarSink&) = delete;

  // One lane's line; its bars stay inside the lane's rows.
  void Add(const std::vector<ColumnSpan>& spans, double line_w, double lane_top,
           double lane_bottom) {
    // Cleared rather than made anew, so the storage is reused from lane to lane.
    bars_.clear();
    jumps_.clear();
    ColumnBars(spans, line_w, &bars_, &jumps_);
    if (!mask_) {
      // Filled at once in the current colour, so the caller must set the line's colour before Add,
      // not only before Paint.
      for (const ColumnBar& b : bars_) cairo_rectangle(cr_, b.x, b.y0, b.w, b.y1 - b.y0);
      cairo_fill(cr_);
    } else {
      // Writing bytes bypasses cairo's clip, so the lane's limits are applied here. Both ends are
      // rounded up: if one lane ends and the next begins at 140.5, the first stops before row 141
      // and the second starts there, and no row belongs to both.
      const int row_lo = std::max(0, static_cast<int>(std::ceil(lane_top)) - top_);
      const int row_hi = std::min(height_, static_cast<int>(std::ceil(lane_bottom)) - top_);
      for (const ColumnBar& b : bars_) {
        const int x0 = std::max(0, b.x - left_), x1 = std::min(width_, b.x + b.w - left_);
        const int y0 = std::max(row_lo, b.y0 - top_), y1 = std::min(row_hi, b.y1 - top_);
        for (int y = y0; y < y1; ++y) {
          // A bar wholly outside the mask has x1 below x0; the max makes that an empty range
          // instead of a reversed one.
          std::fill(data_ + y * stride_ + x0, data_ + y * stride_ + std::max(x0, x1), 0xff);
        }
      }
    }
    if (jumps_.empty()) return;
    // Jumps may be slanted, so they go through cairo even when there is a mask, under the clip and
    // colour the caller has set.
    for (const ColumnJump& j : jumps_) {
      cairo_move_to(cr_, j.x0, j.y0);
      cairo_line_to(cr_, j.x1, j.y1);
    }
    cairo_set_line_width(cr_, line_w);
    cairo_stroke(cr_);
  }
  // Raster target: paints every lane's bars in the current source colour.
  void Paint() {
    if (!mask_) return;
    // The pixels were changed behind cairo's back; it must be told before it reads the surface.
    cairo_surface_mark_dirty(mask_);
    cairo_mask_surface(cr_, mask_, left_, top_);
  }

 private:
  cairo_t* cr_;
  cairo_surface_t* mask_ = nullptr;
  // Points into mask_'s own pixels and is valid only as long as that surface.
  unsigned char* data_ = nullptr;
  int stride_ = 0, width_ = 0, height_ = 0;
  // The mask's top left corner in drawing coordinates, subtracted from each bar and added back
  // when painting.
  int left_ = 0, top_ = 0;
  std::vector<ColumnBar> bars_;
  std::vector<ColumnJump> jumps_;
};

// The index range of points worth drawing for [from, to]: one before and one after.
template <class Points>
std::pair<std::size_t, std::size_t> Visible(const Points& points, double from, double to) {
  const auto before = [](const auto& p, double t) { return p.t_s < t; };
  // Points must be sorted by time. The extra neighbours let the line enter and leave the view at
  // its true slope: for points at 0, 1, 2, 3, 4 s and a view of 1.5..2.5 the range is [1, 4), the
  // points at 1, 2 and 3 s. No points give an empty range.
  auto lo = std::lower_bound(points.begin(), points.end(), from, before);
  auto hi = std::lower_bound(lo, points.end(), to, before);
  if (lo != points.begin()) --lo;
  if (hi != points.end()) ++hi;
  return {static_cast<std::size_t>(lo - points.begin()),
          static_cast<std::size_t>(hi - points.begin())};
}

// A scene is in view when some of its time is; one that only touches the view's edge is not. A
// zero-length scene is in view when its moment is.
bool Overlaps(const exec::SceneSpan& s, const TimelineGeometry& g) {
  // The strict comparisons below would lose a zero-length scene lying exactly on the view's edge,
  // hence an inclusive test of its own.
  if (s.start_s == s.end_s) return s.start_s >= g.from_s() && s.start_s <= g.to_s();
  return s.start_s < g.to_s() && s.end_s > g.from_s();
}

void Text(cairo_t* cr, double x, double y, const std::string& s) {
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, s.c_str());
}

// The hatching of a scene that changes nothing, over the box.
void Hatch(cairo_t* cr, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  cairo_set_line_width(cr, 1);
  Colour(cr, {0.55, 0.55, 0.55});
  // Starting at -h lets the slanted lines reach the left part of the box; the clip cuts off what
  // sticks out. A box 28 by 12 gets lines at -12, -4, 4, 12 and 20.
  for (double d = -h; d < w; d += 8) {
    cairo_move_to(cr, x + d, y + h);
    cairo_line_to(cr, x + d + h, y);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Blocks at least 4 px wide are drawn one at a time with outline and text. Narrower ones are only
// collected in the loop and filled afterwards, one fill for each colour, which keeps a show of
// many short scenes cheap.
void DrawBlocks(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
                const TimelineView& view, const TimelineGeometry& g,
                std::vector<DrawnItem>* drawn) {
  const std::set<int> unchanged(show.unchanged.begin(), show.unchanged.end());
  std::set<int> late;
  for (const exec::LateMove& m : show.late) late.insert(m.scene);
  const double h = TimelineGeometry::kBlockHeight;
  cairo_save(cr);
  // A scene that began before the view has its x0 left of the plot; the clip keeps it out of the
  // label column.
  cairo_rectangle(cr, g.PlotLeft(), 0, g.PlotRight() - g.PlotLeft(), h);
  cairo_clip(cr);
  cairo_set_font_size(cr, 11);
  long last_column = -1;
  struct Span {
    double x, w;
  };
  // The order must match narrow_fill below.
  std::array<std::vector<Span>, 4> narrow;  // selected, unchanged, even, odd
  std::vector<Span> narrow_late;
  for (const exec::SceneSpan& s : show.scenes) {
    if (!Overlaps(s, g)) continue;
    const double x0 = g.X(s.start_s);
    const double x1 = g.X(s.end_s);
    // A zero-length scene still gets one pixel.
    const double w = std::max(1.0, x1 - x0);
    const bool selected = s.index == view.selected_scene;
    const bool wide = w >= 4;
    // The conditional yields a string of its own, and binding it to the reference keeps it alive
    // for the rest of the loop body.
    const std::string& name =
        static_cast<std::size_t>(s.index) < texts.scene_names.size()
            ? texts.scene_names[static_cast<std::size_t>(s.index)]
            : std::string();
    // Reported before the column test, so a scene in view is listed even when its block is not
    // drawn.
    if (drawn) drawn->push_back({DrawnItem::Kind::kScene, s.index, x0, 0, w, h, name, name});
    // Narrow blocks sharing a column are drawn once; the selected one always.
    const long column = std::lround(x0);
    // Narrow scenes at x 200.1, 200.4 and 200.8 round to columns 200, 200 and 201, so the second
    // is passed over.
    if (!wide && !selected && column == last_column) continue;
    last_column = column;
    const Rgb fill = selected                 ? kSelected
                     : unchanged.count(s.index) ? kUnchanged
                     : (s.index % 2)           ? kBlockB
                                               : kBlockA;
    if (!wide) {
      // Narrow blocks are gathered by colour and filled together below.
      narrow[selected ? 0 : unchanged.count(s.index) ? 1 : 2 + s.index % 2].push_back({x0, w});
      if (late.count(s.index)) narrow_late.push_back({x0, w});
      continue;
    }
    Colour(cr, fill);
    cairo_rectangle(cr, x0, 0, w, h);
    cairo_fill(cr);
    if (late.count(s.index)) {
      Colour(cr, kLate);
      cairo_rectangle(cr, x0, h - 4, w, 4);
      cairo_fill(cr);
    }
    Colour(cr, kInk);
    cairo_set_line_width(cr, selected ? 2 : 1);
    // The half-pixel inset puts a one-pixel outline on whole pixels instead of smearing it over
    // two.
    cairo_rectangle(cr, x0 + 0.5, 0.5, w - 1, h - 1);
    cairo_stroke(cr);
    if (unchanged.count(s.index)) Hatch(cr, x0, 0, w, h);
    if (w >= 24) {
      cairo_save(cr);
      // A name too long for its block is cut at the block's edge and does not run into the next
      // one.
      cairo_rectangle(cr, x0 + 2, 0, w - 4, h);
      cairo_clip(cr);
      Colour(cr, kInk);
      Text(cr, x0 + 4, 14, name);
      Text(cr, x0 + 4, 28, text::Fill(text::Tr("adres {0}"), {std::to_string(s.address)}));
      cairo_restore(cr);
    }
  }
  // The selected block last, so that no neighbour covers it.
  const std::array<Rgb, 4> narrow_fill{kSelected, kUnchanged, kBlockA, kBlockB};
  // Testing before decrementing runs c through 3, 2, 1, 0 without the unsigned counter wrapping.
  for (std::size_t c = narrow.size(); c-- > 0;) {
    if (narrow[c].empty()) continue;
    for (const Span& b : narrow[c]) cairo_rectangle(cr, b.x, 0, b.w, h);
    Colour(cr, narrow_fill[c]);
    cairo_fill(cr);
  }
  // Filled after the blocks, which would otherwise cover these strips.
  if (!narrow_late.empty()) {
    for (const Span& b : narrow_late) cairo_rectangle(cr, b.x, h - 4, b.w, 4);
    Colour(cr, kLate);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

void DrawAxis(cairo_t* cr, const TimelineGeometry& g) {
  const double top = g.AxisTop();
  // Ticks stay at least 70 px apart: at 63 px per second a step of 1 s is too tight, so 2 s is
  // taken.
  const double step = TickStep(g.PixelsPerSecond(), 70);
  Colour(cr, kInk);
  cairo_set_line_width(cr, 1);
  cairo_move_to(cr, g.PlotLeft(), top + 0.5);
  cairo_line_to(cr, g.PlotRight(), top + 0.5);
  cairo_stroke(cr);
  cairo_set_font_size(cr, 10);
  // The first multiple of the step inside the view: from 3.2 s with a step of 2 s it is 4 s. The
  // small subtraction keeps a tick that lies exactly on the left edge from being lost to rounding.
  const double first = std::ceil(g.from_s() / step - 1e-9) * step;
  for (double t = first; t <= g.to_s() + 1e-9; t += step) {
    // Rounded and moved half a pixel, so a line one pixel wide fills exactly one column.
    const double x = std::round(g.X(t)) + 0.5;
    Colour(cr, kGrid);
    // The grid crosses the lanes and is visible only because the lanes, with their opaque
    // backgrounds, were drawn earlier.
    cairo_move_to(cr, x, g.LanesTop());
    cairo_line_to(cr, x, g.height());
    cairo_stroke(cr);
    Colour(cr, kInk);
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, top + 5);
    cairo_stroke(cr);
    Text(cr, x + 2, top + 15, TickLabel(t, step));
  }
}

// The sound's lane: each pixel column's lowest to highest sample as one bar around the middle.
void DrawWave(cairo_t* cr, const Waveform& wave, const TimelineGeometry& g,
              std::vector<DrawnItem>* drawn) {
  const double top = g.WaveTop(), h = g.WaveHeight();
  const std::string label = text::Tr("Dźwięk");
  if (drawn) drawn->push_back({DrawnItem::Kind::kSound, -1, 0, top, g.width(), h, label, label});
  Colour(cr, kWaveBack);
  cairo_rectangle(cr, 0, top, g.width(), h);
  cairo_fill(cr);
  Colour(cr, kInk);
  cairo_set_font_size(cr, 11);
  Text(cr, 6, top + std::min(h - 6, 16.0), label);
  const int left = static_cast<int>(std::lround(g.PlotLeft()));
  const int columns = static_cast<int>(std::ceil(g.PlotRight())) - left;
  // Three pixels stay free above and below the wave: a lane 48 high gives a half height of 21.
  const double middle = top + h / 2, half = h / 2 - 3;
  const double s_per_px = 1 / g.PixelsPerSecond();
  const std::vector<WaveColumn> cols = WaveColumns(wave, g.T(left), s_per_px, columns);
  // Without columns the lane still shows its background and label.
  if (cols.empty()) return;
  for (const WaveColumn& c : cols) {
    // Samples beyond full scale are held to it, so the bars cannot leave the lane.
    const double hi = std::clamp(double(c.high), -1.0, 1.0), lo = std::clamp(double(c.low), -1.0, 1.0);
    const double y0 = std::floor(middle - hi * half);
    // At least one pixel, so silence shows as a thin line. With middle 78 and half 21, a high of
    // 0.5 and a low of -0.25 reach from 67 to 84.
    const double y1 = std::max(y0 + 1, std::ceil(middle - lo * half));
    cairo_rectangle(cr, left + c.column, y0, 1, y1 - y0);
  }
  Colour(cr, kWave);
  cairo_fill(cr);
}

// The lane labels' margins in their column.
constexpr double kLabelLeft = 6;
constexpr double kLabelRight = 4;

// Draws each visible lane's background, label, late stretches, target steps and modelled curve, in
// that order. In a dense view the two lines' bars are only collected on a raster target and appear
// after the loop.
void DrawLanes(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
               const TimelineGeometry& g, bool dense, std::vector<DrawnItem>* drawn) {
  const double h = g.LaneHeight();
  const double plot_w = g.PlotRight() - g.PlotLeft();
  // Each lane's late scenes, in scene order, found in one pass over the lanes and the moves.
  std::vector<std::vector<int>> late_by_lane(show.lanes.size());
  {
    std::map<std::pair<int, int>, std::size_t> lane_of;
    for (std::size_t k = 0; k < show.lanes.size(); ++k) {
      lane_of[{show.lanes[k].address, show.lanes[k].channel}] = k;
    }
    for (const exec::LateMove& m : show.late) {
      // A late move whose address and channel have no lane is passed over.
      auto it = lane_of.find({m.address, m.channel});
      if (it != lane_of.end()) late_by_lane[it->second].push_back(m.scene);
    }
  }
  // One sink for each colour, shared by all lanes, so each mask is painted once however many lanes
  // there are.
  BarSink target_bars(cr, g), modelled_bars(cr, g);
  cairo_set_font_size(cr, 11);
  for (std::size_t k = 0; k < show.lanes.size(); ++k) {
    const int lane = static_cast<int>(k);
    const double top = g.LaneTop(lane);
    // Later lanes lie further down, so none of them can be visible either.
    if (top > g.height()) break;
    if (top + h <= g.LanesTop()) continue;  // scrolled away above
    const exec::Lane& l = show.lanes[k];
    const LaneLabelParts parts = LaneLabelOf(show, texts, lane);
    // Measured in the font size set before the loop, the one the label is drawn in.
    const std::string shown =
        FitText(cr, parts.name, parts.address, g.PlotLeft() - kLabelRight - kLabelLeft);
    if (drawn) {
      // Holds the full label and the shown one, so a shortened name can still be read in full from
      // the item.
      drawn->push_back(
          {DrawnItem::Kind::kLane, lane, 0, top, g.width(), h, parts.name + parts.address, shown});
    }
    Colour(cr, k % 2 ? kLaneB : kLaneA);
    cairo_rectangle(cr, 0, top, g.width(), h);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_rectangle(cr, 0, top, g.PlotLeft() - kLabelRight, h);
    cairo_clip(cr);
    Colour(cr, kInk);
    Text(cr, kLabelLeft, top + std::min(h - 6, 16.0), shown);
    cairo_restore(cr);

    cairo_save(cr);
    cairo_rectangle(cr, g.PlotLeft(), top, plot_w, h);
    cairo_clip(cr);
    // Late moves: the stretch of the scene the servo is still on its way; touching stretches
    // are filled as one.
    cairo_set_source_rgba(cr, kLate.r, kLate.g, kLate.b, 0.18);
    // The run starts empty, its end before its start, so nothing is filled for it. Stretches
    // 200..210 and 210.5..220 merge into 200..220, because 210.5 is within a pixel of the run's
    // end. This needs the lane's late scenes in time order.
    double run_from = 0, run_to = -1;
    for (int scene : late_by_lane[k]) {
      const exec::SceneSpan& s = show.scenes[static_cast<std::size_t>(scene)];
      if (!Overlaps(s, g)) continue;
      const double x0 = g.X(s.start_s);
      // At least two pixels wide, so a very short late scene remains visible.
      const double x1 = std::max(x0 + 2, g.X(s.end_s));
      if (x0 <= run_to + 1) {
        run_to = std::max(run_to, x1);
        continue;
      }
      if (run_to > run_from) cairo_rectangle(cr, run_from, top, run_to - run_from, h);
      run_from = x0;
      run_to = x1;
    }
    // The loop emits a run only when the next one begins; the last is still pending here.
    if (run_to > run_from) cairo_rectangle(cr, run_from, top, run_to - run_from, h);
    cairo_fill(cr);
    {
      const auto [lo, hi] = Visible(l.target, g.from_s(), g.to_s());
      ColumnDecimation path;
      for (std::size_t i = lo; i < hi; ++i) {
        const double x = g.X(l.target[i].t_s);
        // A step holds the old value up to the new time and then jumps: 100 at 1 s and 500 at 3 s
        // give the points (1, 100), (3, 100), (3, 500).
        if (i > lo) path.Add(x, g.Y(lane, l.target[i - 1].value));
        path.Add(x, g.Y(lane, l.target[i].value));
      }
      // The last value stays in force, so the line is carried on to the end of the show or of the
      // view, whichever is later; the clip trims it.
      if (hi > lo) path.Add(g.X(std::max(show.duration_s, g.to_s())),
                            g.Y(lane, l.target[hi - 1].value));
      // Set before either branch, since Add also draws straight to the context: jumps always, bars
      // when there is no mask.
      Colour(cr, kTarget);
      if (dense) {
        target_bars.Add(path.Finish(), 1, top, top + h);
      } else {
        StrokeColumns(cr, path.Finish(), 1);
      }
    }
    {
      const auto [lo, hi] = Visible(l.modelled, g.from_s(), g.to_s());
      ColumnDecimation path;
      for (std::size_t i = lo; i < hi; ++i) {
        // Unlike the target, the modelled points are joined directly, with no held value between
        // them or after the last.
        path.Add(g.X(l.modelled[i].t_s), g.Y(lane, l.modelled[i].value));
      }
      Colour(cr, kModelled);
      if (dense) {
        modelled_bars.Add(path.Finish(), 1.5, top, top + h);
      } else {
        StrokeColumns(cr, path.Finish(), 1.5);
      }
    }
    cairo_restore(cr);
  }
  // Paint uses the current source, which the loop left at another colour. The modelled mask comes
  // second and so lies over the target's.
  Colour(cr, kTarget);
  target_bars.Paint();
  Colour(cr, kModelled);
  modelled_bars.Paint();
}

}  // namespace

void DrawTimeline(cairo_t* cr, const exec::ShowTime& show, const TimelineTexts& texts,
                  const TimelineView& view, std::vector<DrawnItem>* drawn) {
  const TimelineGeometry g(show, view);
  cairo_save(cr);
  // Everything below is confined to the view and undone by the final restore, so the caller's
  // clip, font and colour come back unchanged.
  cairo_rectangle(cr, 0, 0, g.width(), g.height());
  cairo_clip(cr);
  Colour(cr, kBackground);
  cairo_paint(cr);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  // A dense view (scenes narrower than a few pixels) draws its lanes without antialiasing: the
  // curves then cost half as much and the lost smoothness is not visible at that density.
  const bool dense = !show.scenes.empty() &&
                     show.duration_s * g.PixelsPerSecond() / show.scenes.size() < 3;
  // An average of less than 3 px for each scene counts as dense: 600 scenes on 630 px give 1.05,
  // 20 scenes give 31.5. It has to be set before DrawLanes, because BarSink's bars match strokes
  // only without antialiasing.
  if (dense) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_save(cr);
  // Scrolled lanes can begin above LanesTop; this clip keeps them out of the rows above.
  cairo_rectangle(cr, 0, g.LanesTop(), g.width(), std::max(0.0, g.height() - g.LanesTop()));
  cairo_clip(cr);
  DrawLanes(cr, show, texts, g, dense, drawn);
  cairo_restore(cr);
  // Smoothing returns for the wave, the axis and the blocks, whatever the density.
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  if (view.waveform) DrawWave(cr, *view.waveform, g, drawn);
  DrawAxis(cr, g);
  DrawBlocks(cr, show, texts, view, g, drawn);
  // A playhead outside the visible time is not drawn, rather than pinned to an edge.
  if (view.playhead_s >= g.from_s() && view.playhead_s <= g.to_s()) {
    const double x = std::round(g.X(view.playhead_s)) + 0.5;
    Colour(cr, kPlayhead);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x, g.height());
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

// Draws a small sample of one mark inside the given box. The clip holds wide strokes and the
// hatching within it, and the restore leaves the caller's state as it was.
void DrawMark(cairo_t* cr, Mark mark, double x, double y, double w, double h) {
  cairo_save(cr);
  cairo_rectangle(cr, x, y, w, h);
  cairo_clip(cr);
  const double middle = y + h / 2;
  switch (mark) {
    case Mark::kTarget:
      Colour(cr, kTarget);
      // One step up, from the lower left to the upper right, as DrawLanes draws a target change.
      cairo_move_to(cr, x, y + h - 2);
      cairo_line_to(cr, x + w / 2, y + h - 2);
      cairo_line_to(cr, x + w / 2, y + 2);
      cairo_line_to(cr, x + w, y + 2);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
      break;
    case Mark::kModelled:
      Colour(cr, kModelled);
      cairo_move_to(cr, x, y + h - 2);
      // The same rise as the target's sample but as a smooth S, so the two differ in shape as well
      // as in colour.
      cairo_curve_to(cr, x + w / 2, y + h - 2, x + w / 2, y + 2, x + w, y + 2);
      cairo_set_line_width(cr, 1.5);
      cairo_stroke(cr);
      break;
    case Mark::kLate:
      // Combines both signs of a late scene: the tint DrawLanes lays over the lane and the solid
      // strip DrawBlocks puts at the block's foot.
      cairo_set_source_rgba(cr, kLate.r, kLate.g, kLate.b, 0.18);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      Colour(cr, kLate);
      cairo_rectangle(cr, x, y + h - 3, w, 3);
      cairo_fill(cr);
      break;
    case Mark::kUnchanged:
      Colour(cr, kUnchanged);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      Hatch(cr, x, y, w, h);
      break;
    case Mark::kSound:
      Colour(cr, kWaveBack);
      cairo_rectangle(cr, x, y, w, h);
      cairo_fill(cr);
      Colour(cr, kWave);
      // A fixed sine stands in for samples, so the picture is the same each time. Bars one pixel
      // wide stand two apart; in a box 12 high their half height runs from 1 to 6 and never leaves
      // the box.
      for (double c = 0; c < w; c += 2) {
        const double a = (h / 2 - 1) * std::abs(std::sin(c * 0.7)) + 1;
        cairo_rectangle(cr, x + c, middle - a, 1, 2 * a);
      }
      cairo_fill(cr);
      break;
  }
  cairo_restore(cr);
}

}  // namespace pelkor::draw
