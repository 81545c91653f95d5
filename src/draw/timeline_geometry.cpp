/*
 * Maps show time and channel values to pixels and back, and answers what lies at a given point.
 * TimelineGeometry settles the scales once from the show and the view; BoundaryAt and HitTest
 * build their own from the same inputs, so they agree with a drawing only when given the same
 * view. The lookups by time use binary search and therefore need scenes and lane points sorted by
 * time.
 */
#include "draw/timeline_geometry.h"

#include <algorithm>
#include <cmath>

#include "text/translate.h"

namespace pelkor::draw {

// The width is kept at least one pixel beyond the label column, so the scale stays positive. A
// view 800 wide over 0..10 s gives (800 - 170) / 10 = 63 px per second.
TimelineGeometry::TimelineGeometry(const exec::ShowTime& show, const TimelineView& view)
    : width_(std::max(view.width, kLabelWidth + 1)),
      height_(view.height),
      from_(view.from_s),
      to_(view.to_s),
      lane_count_(static_cast<int>(show.lanes.size())),
      wave_height_(view.waveform ? kWaveHeight : 0) {
  if (to_ <= from_) {
    from_ = 0;
    // An empty show (or one of zero-delay scenes) still gets a second of axis.
    const double end = ShowEnd(show, view.waveform);
    to_ = end > 0 ? end : 1.0;
  }
  px_per_s_ = (width_ - kLabelWidth) / (to_ - from_);
  const double room = height_ - LanesTop();
  // Lanes share the room until they reach the minimum height. At 400 px without a waveform the
  // room is 346: 4 lanes get 86.5 each, while 20 lanes get 26 each, 520 in all, and can scroll by
  // 174.
  lane_height_ = lane_count_ > 0 ? std::max(kMinLaneHeight, room / lane_count_) : kMinLaneHeight;
  // Clamped last, because MaxLanesScroll reads the lane height set just above.
  lanes_scroll_ = std::clamp(view.lanes_scroll, 0.0, MaxLanesScroll());
}

double ShowEnd(const exec::ShowTime& show, const Waveform* waveform) {
  return waveform ? std::max(show.duration_s, waveform->EndS()) : show.duration_s;
}

double TimelineGeometry::MaxLanesScroll() const {
  return std::max(0.0, lane_count_ * lane_height_ - (height_ - LanesTop()));
}

// Larger values lie higher. In a lane 26 high the margin is 4, so 1001 falls 4 px below the lane's
// top and 0 falls 22 px below it.
double TimelineGeometry::Y(int lane, double value) const {
  const double margin = std::min(4.0, lane_height_ / 6);
  const double top = LaneTop(lane) + margin;
  const double span = lane_height_ - 2 * margin;
  return top + span * (kValueMax - value) / (kValueMax - kValueMin);
}

// The inverse of Y, with the same margin; a y in the margin or outside the lane gives the nearest
// end of the scale.
double TimelineGeometry::Value(int lane, double y) const {
  const double margin = std::min(4.0, lane_height_ / 6);
  const double top = LaneTop(lane) + margin;
  const double span = lane_height_ - 2 * margin;
  const double v = kValueMax - (y - top) / span * (kValueMax - kValueMin);
  return std::clamp(v, kValueMin, kValueMax);
}

int SceneAt(const exec::ShowTime& show, double t_s) {
  const auto& s = show.scenes;
  auto it = std::upper_bound(s.begin(), s.end(), t_s,
                             [](double t, const exec::SceneSpan& span) { return t < span.start_s; });
  if (it == s.begin()) return -1;
  const exec::SceneSpan& span = *(it - 1);
  // Only after the last scene does a late time find nothing; its exact end still belongs to it.
  if (t_s > span.end_s && it == s.end()) return -1;
  return span.index;
}

bool LaneValueAt(const exec::Lane& lane, double t_s, double* target, double* modelled) {
  const auto before = [](double t, const exec::LanePoint& p) { return t < p.t_s; };
  auto step = std::upper_bound(lane.target.begin(), lane.target.end(), t_s, before);
  // Before the first step both outputs are left untouched.
  if (step == lane.target.begin()) return false;
  *target = (step - 1)->value;
  auto next = std::upper_bound(lane.modelled.begin(), lane.modelled.end(), t_s, before);
  if (next == lane.modelled.begin()) {
    *modelled = *target;
  } else if (next == lane.modelled.end()) {
    *modelled = (next - 1)->value;
  } else {
    const exec::LanePoint& a = *(next - 1);
    const exec::LanePoint& b = *next;
    // Between 100 at 2 s and 300 at 4 s, the time 2.5 s gives f = 0.25 and the value 150.
    const double f = b.t_s > a.t_s ? (t_s - a.t_s) / (b.t_s - a.t_s) : 1.0;
    *modelled = a.value + (b.value - a.value) * f;
  }
  return true;
}

BoundaryHit BoundaryAt(const exec::ShowTime& show, const TimelineView& view, double x, double y) {
  BoundaryHit hit;
  const TimelineGeometry g(show, view);
  if (y < 0 || y >= g.LanesTop() || x < g.PlotLeft() - kBoundaryGrab || x >= g.width()) {
    return hit;
  }
  // Boundary k's moment is scene k's start, the last one the show's end; they never decrease.
  const int count = static_cast<int>(show.scenes.size());
  const auto moment = [&](int k) {
    return k < count ? show.scenes[static_cast<std::size_t>(k)].start_s : show.duration_s;
  };
  // The small excess lets a boundary exactly kBoundaryGrab away pass the strict comparison below.
  double best = kBoundaryGrab + 1e-9;
  for (int k = 1; k <= count; ++k) {
    const double t = moment(k);
    if (t < g.from_s() || t > g.to_s()) continue;
    const double d = std::abs(g.X(t) - x);
    if (d < best) {
      best = d;
      hit.first = k;
      hit.t_s = t;
    }
  }
  // Exact comparison of the times works because hit.t_s is a copy of one of them. With scenes
  // starting at 0, 2, 2 and 5 s, a point near 2 s gives first 1 and last 2.
  if (hit.first < 0) return hit;
  // All the boundaries at that moment, the earlier ones included.
  while (hit.first > 1 && moment(hit.first - 1) == hit.t_s) --hit.first;
  hit.last = hit.first;
  while (hit.last < count && moment(hit.last + 1) == hit.t_s) ++hit.last;
  return hit;
}

TimelineHit HitTest(const exec::ShowTime& show, const TimelineView& view, double x, double y) {
  const TimelineGeometry g(show, view);
  TimelineHit hit;
  if (x < 0 || y < 0 || x >= g.width() || y >= g.height()) return hit;
  const bool in_plot = x >= g.PlotLeft();
  if (in_plot) {
    hit.t_s = g.T(x);
    hit.scene = SceneAt(show, hit.t_s);
  }
  // The rows are tested from the top down, each test relying on the ones before it. Without a
  // waveform WaveTop equals LanesTop and the wave's test never matches.
  if (y < g.AxisTop()) {
    if (in_plot) hit.area = TimelineHit::Area::kBlock;
    return hit;
  }
  if (y < g.WaveTop()) {
    if (in_plot) hit.area = TimelineHit::Area::kAxis;
    return hit;
  }
  if (y < g.LanesTop()) {
    if (in_plot) hit.area = TimelineHit::Area::kWave;
    return hit;
  }
  // Undoes LaneTop, scroll included: with the lanes from 54, 26 high and moved up by 30, y = 60
  // gives 36 / 26, lane 1.
  const int lane = static_cast<int>((y - g.LanesTop() + g.LanesScroll()) / g.LaneHeight());
  if (lane >= static_cast<int>(show.lanes.size())) return hit;
  hit.lane = lane;
  if (!in_plot) {
    hit.area = TimelineHit::Area::kLabel;
    return hit;
  }
  hit.area = TimelineHit::Area::kLane;
  hit.has_value =
      LaneValueAt(show.lanes[static_cast<std::size_t>(lane)], hit.t_s, &hit.target, &hit.modelled);
  return hit;
}

LaneLabelParts LaneLabelOf(const exec::ShowTime& show, const TimelineTexts& texts, int lane) {
  const exec::Lane& l = show.lanes[static_cast<std::size_t>(lane)];
  LaneLabelParts label;
  // Channels count from 1, the labels from 0; a channel without a label shows its number.
  label.name = texts.channel_labels[static_cast<std::size_t>(l.channel - 1)];
  if (label.name.empty()) label.name = std::to_string(l.channel);
  const bool many =
      show.addresses.size() > 1 ||
      (!show.lanes.empty() && show.lanes.front().address != show.lanes.back().address);
  if (many) label.address = text::Fill(text::Tr(" (adres {0})"), {std::to_string(l.address)});
  return label;
}

std::string LaneLabel(const exec::ShowTime& show, const TimelineTexts& texts, int lane) {
  const LaneLabelParts label = LaneLabelOf(show, texts, lane);
  return label.name + label.address;
}

}  // namespace pelkor::draw
