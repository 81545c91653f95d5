// The soundtrack in the timeline: peaks reduced per pixel column at any zoom without losing a
// sample's extreme, the waveform lane drawn under the axis, the time axis covering the music, and
// the boundaries a press can grab.

#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <vector>

#include "draw/timeline_renderer.h"
#include "draw/waveform.h"

namespace pelkor::draw {
namespace {

constexpr double kRate = 8000;

// 10 s of a 0.5 sine with one sample of 1.0 and one of -1.0.
std::vector<float> Samples() {
  std::vector<float> s(static_cast<std::size_t>(10 * kRate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(i * 0.05f);
  s[12345] = 1.0f;
  s[54321] = -1.0f;
  return s;
}

TEST(Waveform, ColumnsHoldEverySamplesExtremeAtAnyZoom) {
  const std::vector<float> samples = Samples();
  const Waveform wave = BuildWaveform(samples.data(), samples.size(), kRate, 2.0);
  EXPECT_DOUBLE_EQ(wave.EndS(), 12.0);
  const double spike = 2.0 + 12345 / kRate, dip = 2.0 + 54321 / kRate;
  const struct {
    double from_s, s_per_px;
    int columns;
  } cases[] = {{0, 0.02, 800}, {0, 0.0001, 100000}, {3, 1e-5, 200000}, {8.5, 0.003, 1000},
               {-5, 1.0, 30},  {1.9, 0.0004, 30000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from_s << " + " << c.s_per_px << " s/px");
    const std::vector<WaveColumn> cols = WaveColumns(wave, c.from_s, c.s_per_px, c.columns);
    ASSERT_FALSE(cols.empty());
    for (const WaveColumn& col : cols) {
      const double t0 = c.from_s + col.column * c.s_per_px, t1 = t0 + c.s_per_px;
      // Columns only where the sound is, and never more than the samples' range.
      EXPECT_GT(t1, 2.0 - 1e-9);
      EXPECT_LT(t0, 12.0 + 1e-9);
      EXPECT_LE(col.low, col.high);
      EXPECT_GE(col.low, -1.0f);
      EXPECT_LE(col.high, 1.0f);
      if (spike >= t0 && spike < t1) {
        EXPECT_EQ(col.high, 1.0f);
      }
      if (dip >= t0 && dip < t1) {
        EXPECT_EQ(col.low, -1.0f);
      }
      // Elsewhere the sine alone, widened by at most a column or a fine peak on each side.
      const double reach = std::max(c.s_per_px, Waveform::kPeakSamples / kRate);
      if (std::abs(spike - t0) > 2 * reach && std::abs(spike - t1) > 2 * reach) {
        EXPECT_LE(col.high, 0.5f);
      }
    }
  }
}

TEST(Waveform, NoSamplesNoColumns) {
  const Waveform empty = BuildWaveform(nullptr, 0, kRate, 0);
  EXPECT_TRUE(WaveColumns(empty, 0, 0.01, 100).empty());
  const float one = 0.3f;
  const Waveform bad_rate = BuildWaveform(&one, 1, 0, 0);
  EXPECT_TRUE(bad_rate.levels.empty());
}

// Scenes of 1 s, 2 s and 1 s; channel 1 used throughout.
exec::ShowTime FourSeconds() {
  exec::ShowTime show;
  show.duration_s = 4;
  show.scenes = {{0, 0, 1, 0}, {1, 1, 3, 0}, {2, 3, 4, 0}};
  show.lanes = {exec::Lane{0, 1, false, {{0, 100}, {4, 100}}, {{0, 100}, {4, 100}}}};
  return show;
}

std::uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xffffff;
}

TEST(TimelineRenderer, DrawsTheWaveformLaneAndCoversTheMusic) {
  const exec::ShowTime show = FourSeconds();
  // 6 s of a full-scale square wave from 1 s: the music ends at 7 s, after the scenes.
  std::vector<float> samples(static_cast<std::size_t>(6 * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 20) % 2 ? 0.9f : -0.9f;
  const Waveform wave = BuildWaveform(samples.data(), samples.size(), kRate, 1.0);
  TimelineView view;
  view.width = TimelineGeometry::kLabelWidth + 700;  // 100 px per second over 7 s
  view.height = 200;
  view.waveform = &wave;
  const TimelineGeometry g(show, view);
  EXPECT_DOUBLE_EQ(g.to_s(), 7.0);
  EXPECT_DOUBLE_EQ(g.LanesTop(), g.WaveTop() + TimelineGeometry::kWaveHeight);

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 830, 200);
  cairo_t* cr = cairo_create(surface);
  DrawTimeline(cr, show, {}, view);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  // Ink in the lane's column at a moment of music, reaching near the lane's edges; none before
  // the music starts; the lane's background differs from the page's.
  const auto inked = [&](double t_s) {
    const int x = static_cast<int>(g.X(t_s)) + 1;
    int rows = 0;
    for (int y = static_cast<int>(g.WaveTop()); y < static_cast<int>(g.LanesTop()); ++y) {
      const std::uint32_t p = Pixel(surface, x, y);
      if (((p >> 16) & 0xff) < 0x80) ++rows;  // dark: the wave's colour, not its background
    }
    return rows;
  };
  EXPECT_GT(inked(2.5), 0.7 * TimelineGeometry::kWaveHeight);
  EXPECT_GT(inked(6.5), 0.7 * TimelineGeometry::kWaveHeight);
  EXPECT_EQ(inked(0.5), 0);
  cairo_surface_destroy(surface);

  using A = TimelineHit::Area;
  const TimelineHit in_wave = HitTest(show, view, g.X(6.5), g.WaveTop() + 10);
  EXPECT_EQ(in_wave.area, A::kWave);
  EXPECT_NEAR(in_wave.t_s, 6.5, 1e-9);
  EXPECT_EQ(HitTest(show, view, g.X(2), g.LanesTop() + 5).area, A::kLane);
  // Without the music, the same show ends the axis at 4 s.
  view.waveform = nullptr;
  EXPECT_DOUBLE_EQ(TimelineGeometry(show, view).to_s(), 4.0);
}

TEST(TimelineGeometry, BoundaryUnderThePress) {
  exec::ShowTime show = FourSeconds();
  TimelineView view;
  view.width = TimelineGeometry::kLabelWidth + 400;  // 100 px per second
  view.height = 200;
  const double left = TimelineGeometry::kLabelWidth;
  const struct {
    double x, y;
    int first, last;
  } cases[] = {
      {left + 100, 10, 1, 1},  {left + 103, 25, 1, 1},  {left + 297, 40, 2, 2},
      {left + 399, 10, 3, 3},  {left + 105, 10, -1, -1}, {left + 200, 10, -1, -1},
      {left + 100, 60, -1, -1},  // in the channel lanes
      {left + 2, 10, -1, -1},    // the show's start is no boundary
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const BoundaryHit hit = BoundaryAt(show, view, c.x, c.y);
    EXPECT_EQ(hit.first, c.first);
    EXPECT_EQ(hit.last, c.last);
  }
  // Scenes without delay: the boundaries at one moment are grabbed together.
  show.scenes = {{0, 0, 1, 0}, {1, 1, 1, 0}, {2, 1, 1, 0}, {3, 1, 4, 0}};
  const BoundaryHit together = BoundaryAt(show, view, left + 101, 10);
  EXPECT_EQ(together.first, 1);
  EXPECT_EQ(together.last, 3);
  EXPECT_DOUBLE_EQ(together.t_s, 1.0);
}

}  // namespace
}  // namespace pelkor::draw
