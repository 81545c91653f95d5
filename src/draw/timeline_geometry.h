#pragma once
// Where the timeline puts things: the one mapping between the show's time and values and the
// pixels of a drawing, shared by the renderer and the hit tests below so that a click lands on
// what was drawn there, and the lanes' labels. Toolkit-free and cheap to build (no
// allocation beyond the view).
//
// The drawing, top to bottom: a row of scene blocks, the time axis, the sound's waveform when the
// show has one, then one lane per used channel. A column of lane labels runs down the left edge;
// time runs to the right of it.

#include <array>
#include <string>
#include <vector>

#include "draw/waveform.h"
#include "exec/show_time.h"

namespace pelkor::draw {

// The texts the caller gives, already UTF-8.
struct TimelineTexts {
  std::vector<std::string> scene_names;  // by scene index; a missing one draws no name
  std::array<std::string, channels::kChannelCount> channel_labels;  // by channel - 1
};

// What part of the show a drawing shows, and how large it is.
struct TimelineView {
  double width = 800;   // pixels
  double height = 400;  // pixels
  // The visible time, seconds. When to_s <= from_s the whole show is shown.
  double from_s = 0;
  double to_s = 0;
  int selected_scene = -1;  // highlighted block; -1 none
  double playhead_s = -1;   // a vertical line at this time; < 0 none
  // How far the lanes are moved up, pixels, when they do not all fit under the axis; the blocks
  // and the axis stay. Kept within 0..TimelineGeometry::MaxLanesScroll().
  double lanes_scroll = 0;
  // The soundtrack's waveform, drawn in a lane of its own under the axis; none when null. The
  // caller keeps it alive while drawing.
  const Waveform* waveform = nullptr;
};

// The end of everything the timeline shows: the last scene's end or the sound's, the later.
double ShowEnd(const exec::ShowTime& show, const Waveform* waveform);

class TimelineGeometry {
 public:
  // Room for a lane's label with its address (" (adres 254)", " (address 254)") and a dozen
  // characters of the channel's name before it.
  static constexpr double kLabelWidth = 170;
  static constexpr double kBlockHeight = 34;
  static constexpr double kAxisHeight = 20;
  static constexpr double kMinLaneHeight = 26;
  static constexpr double kWaveHeight = 48;
  // The lanes' value scale: sent units, off level to on level.
  static constexpr double kValueMin = 0;
  static constexpr double kValueMax = 1001;

  TimelineGeometry(const exec::ShowTime& show, const TimelineView& view);

  double from_s() const { return from_; }
  double to_s() const { return to_; }
  double width() const { return width_; }
  double height() const { return height_; }
  // The time area's left and right edges.
  double PlotLeft() const { return kLabelWidth; }
  double PlotRight() const { return width_; }
  double AxisTop() const { return kBlockHeight; }
  // The waveform's lane: between the axis and the channel lanes, 0 high without a sound.
  double WaveTop() const { return kBlockHeight + kAxisHeight; }
  double WaveHeight() const { return wave_height_; }
  double LanesTop() const { return WaveTop() + wave_height_; }
  double LaneTop(int lane) const { return LanesTop() + lane * lane_height_ - lanes_scroll_; }
  double LaneHeight() const { return lane_height_; }
  // The bottom of the last lane as drawn (may exceed the view's height when lanes are many).
  double ContentHeight() const { return LaneTop(lane_count_); }
  // How far the lanes can be moved up: 0 when they all fit.
  double MaxLanesScroll() const;
  double LanesScroll() const { return lanes_scroll_; }

  double X(double t_s) const { return PlotLeft() + (t_s - from_) * px_per_s_; }
  double T(double x) const { return from_ + (x - PlotLeft()) / px_per_s_; }
  double PixelsPerSecond() const { return px_per_s_; }
  // The y of `value` inside lane `lane` (a margin keeps the extremes off the lane's edges).
  double Y(int lane, double value) const;
  double Value(int lane, double y) const;

 private:
  double width_, height_, from_, to_, px_per_s_;
  int lane_count_;
  double lane_height_;
  double lanes_scroll_ = 0;
  double wave_height_ = 0;
};

// The scene whose span holds `t_s` (the last one starting at or before it); -1 before the first
// or when the show is empty. A zero-length scene is found only at exactly its time when the
// next starts later, so at least the last of several at one time answers.
int SceneAt(const exec::ShowTime& show, double t_s);
// A lane's target and modelled value at `t_s`: the step line's value in force and the curve's
// value interpolated between its points. False before the lane's first point.
bool LaneValueAt(const exec::Lane& lane, double t_s, double* target, double* modelled);

// The boundaries between scenes near a point, for dragging: boundary k is the start of scene k
// (1..count - 1) or, as k == count, the end of the last scene. Several boundaries fall on one
// moment when scenes between them have no delay; `first`..`last` are all of those at the nearest
// moment, within kBoundaryGrab pixels of x, in the rows above the channel lanes (blocks, axis,
// waveform). first == -1: none there.
struct BoundaryHit {
  int first = -1;
  int last = -1;
  double t_s = 0;  // the boundaries' moment
};
inline constexpr double kBoundaryGrab = 4;
BoundaryHit BoundaryAt(const exec::ShowTime& show, const TimelineView& view, double x, double y);

// What lies under a point of the drawing: what the renderer drew there.
struct TimelineHit {
  enum class Area { kNone, kBlock, kAxis, kWave, kLane, kLabel };
  Area area = Area::kNone;
  double t_s = 0;          // the time under the point (kBlock, kAxis, kWave, kLane)
  int scene = -1;          // the scene at that time; -1 none
  int lane = -1;           // kLane, kLabel: index into ShowTime::lanes
  bool has_value = false;  // kLane at a time the lane has a value
  double target = 0;       // the step line's value there (sent units)
  double modelled = 0;     // the curve's value there
};
TimelineHit HitTest(const exec::ShowTime& show, const TimelineView& view, double x, double y);

// A lane's label in its two parts: the channel's label and, when the show uses more than one
// address, the address (" (adres 3)"; empty otherwise). A label too long for its column gives up
// the end of the name, never the address (FitText).
struct LaneLabelParts {
  std::string name;
  std::string address;
};
LaneLabelParts LaneLabelOf(const exec::ShowTime& show, const TimelineTexts& texts, int lane);
// The whole label, both parts.
std::string LaneLabel(const exec::ShowTime& show, const TimelineTexts& texts, int lane);

}  // namespace pelkor::draw
