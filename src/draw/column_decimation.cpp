/*
 * Collapses points arriving in x order into one span per pixel column, then turns the spans into
 * whole-pixel bars, widening each to its neighbour's last height so that the line stays unbroken.
 */
#include "draw/column_decimation.h"

#include <algorithm>
#include <cmath>

namespace pelkor::draw {

void ColumnDecimation::Add(double x, double y) {
  const long column = std::lround(x);
  if (open_ && spans_.back().column == column) {
    ColumnSpan& s = spans_.back();
    s.low = std::min(s.low, y);
    s.high = std::max(s.high, y);
    s.last = y;
    return;
  }
  spans_.push_back({column, x, y, y, y, y});
  open_ = true;
}

const std::vector<ColumnSpan>& ColumnDecimation::Finish() {
  open_ = false;
  return spans_;
}

void ColumnBars(const std::vector<ColumnSpan>& spans, double line_w, std::vector<ColumnBar>* bars,
                std::vector<ColumnJump>* jumps) {
  const double w = std::max(1.0, std::round(line_w));
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const ColumnSpan& s = spans[i];
    double lo = s.low, hi = s.high;
    if (i > 0) {
      const ColumnSpan& p = spans[i - 1];
      if (s.column - p.column <= 1) {
        lo = std::min(lo, p.last);
        hi = std::max(hi, p.last);
      } else {
        jumps->push_back({p.x, p.last, s.x, s.first});
      }
    }
    const double y0 = std::round(lo - w / 2);
    // A bar is at least one row high: a flat column at y 10 with w 1 gives round(9.5) = 10 and
    // round(10.5) = 11, which is row 10 alone.
    const double y1 = std::max(y0 + 1, std::round(hi + w / 2));
    bars->push_back({static_cast<int>(std::lround(s.x - w / 2)), static_cast<int>(y0),
                     static_cast<int>(w), static_cast<int>(y1)});
  }
}

}  // namespace pelkor::draw
