#pragma once
// A polyline reduced to what a pixel can show: the points that fall into one pixel column become
// that column's first, lowest, highest and last y. Drawing the reduced line gives the same pixels
// as drawing every point, and the work is bounded by the width, not by the number of points.

#include <vector>

namespace pelkor::draw {

struct ColumnSpan {
  long column;  // the pixel column (x rounded)
  double x;     // the x of the column's first point
  double first, low, high, last;
};

// A decimated line as pixel-aligned bars: each column's bar reaches from its lowest to its highest
// point, joined to the last point of the column before. Where columns lie apart the line jumps
// over empty columns; those jumps are returned as segments for the caller to stroke.
struct ColumnBar {
  int x, y0, w, y1;  // pixels x..x+w-1, y0..y1-1
};
struct ColumnJump {
  double x0, y0, x1, y1;
};
void ColumnBars(const std::vector<ColumnSpan>& spans, double line_w, std::vector<ColumnBar>* bars,
                std::vector<ColumnJump>* jumps);

class ColumnDecimation {
 public:
  // Points must come in non-decreasing x.
  void Add(double x, double y);
  // The spans, left to right; the last column is closed first.
  const std::vector<ColumnSpan>& Finish();

 private:
  std::vector<ColumnSpan> spans_;
  bool open_ = false;
};

}  // namespace pelkor::draw
