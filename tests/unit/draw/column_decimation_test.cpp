#include "draw/column_decimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace pelkor::draw {
namespace {

// A lane of 100,000 points over 1000 pixels: what is drawn is bounded by the width, and every
// column keeps its lowest and highest point, so no spike disappears.
TEST(ColumnDecimation, ALongLineKeepsEachColumnsExtremesWithinTheWidth) {
  constexpr int kPoints = 100000;
  constexpr double kWidth = 1000;
  std::map<long, std::pair<double, double>> extremes;  // column -> low, high
  ColumnDecimation line;
  for (int i = 0; i < kPoints; ++i) {
    const double x = kWidth * i / kPoints;
    // A slow wave with a one-point spike every 997 points.
    const double y = 50 + 40 * std::sin(i / 3000.0) + (i % 997 == 0 ? -45 : 0);
    line.Add(x, y);
    auto [it, fresh] = extremes.try_emplace(std::lround(x), y, y);
    it->second.first = std::min(it->second.first, y);
    it->second.second = std::max(it->second.second, y);
  }
  const std::vector<ColumnSpan>& spans = line.Finish();
  ASSERT_EQ(spans.size(), extremes.size());
  EXPECT_LE(spans.size(), static_cast<std::size_t>(kWidth) + 1);
  for (const ColumnSpan& s : spans) {
    EXPECT_EQ(s.low, extremes.at(s.column).first) << "column " << s.column;
    EXPECT_EQ(s.high, extremes.at(s.column).second) << "column " << s.column;
  }

  std::vector<ColumnBar> bars;
  std::vector<ColumnJump> jumps;
  ColumnBars(spans, 1, &bars, &jumps);
  EXPECT_EQ(bars.size(), spans.size());
  EXPECT_TRUE(jumps.empty());  // every column has points: no line across empty ones
  for (std::size_t i = 0; i < bars.size(); ++i) {
    EXPECT_LE(bars[i].y0, spans[i].low) << i;
    EXPECT_GE(bars[i].y1, spans[i].high) << i;
  }
}

// Columns apart are joined by a jump from the last point of one to the first of the next; a bar
// reaches the last point of the column right before it, so a step between columns is closed.
TEST(ColumnDecimation, BarsJoinNeighboursAndJumpsCrossEmptyColumns) {
  ColumnDecimation line;
  line.Add(10, 20);
  line.Add(11, 60);
  line.Add(40, 30);
  std::vector<ColumnBar> bars;
  std::vector<ColumnJump> jumps;
  ColumnBars(line.Finish(), 1, &bars, &jumps);
  ASSERT_EQ(bars.size(), 3u);
  EXPECT_LE(bars[1].y0, 20);
  EXPECT_GE(bars[1].y1, 60);
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_EQ(jumps[0].x0, 11);
  EXPECT_EQ(jumps[0].y0, 60);
  EXPECT_EQ(jumps[0].x1, 40);
  EXPECT_EQ(jumps[0].y1, 30);
}

}  // namespace
}  // namespace pelkor::draw
