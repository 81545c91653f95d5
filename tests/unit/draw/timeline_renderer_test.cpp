// The timeline's renderer and hit test on shows built by hand: what a click or a hover finds is
// what was drawn there, and the drawing reports each block and lane it drew.

#include <gtest/gtest.h>

#include <cairo.h>

#include "draw/time_axis.h"
#include "draw/timeline_renderer.h"

namespace pelkor::draw {
namespace {

// Three scenes of 1 s, 2 s and 1 s at addresses 0, 0, 3; channel 1 at address 0 moves 100 -> 900
// over the second scene; channel 2 at address 3 is used in the third; scene 1 is late.
exec::ShowTime ThreeScenes() {
  exec::ShowTime show;
  show.duration_s = 4;
  show.scenes = {{0, 0, 1, 0}, {1, 1, 3, 0}, {2, 3, 4, 3}};
  exec::Lane a{0, 1, false, {{0, 100}, {1, 900}}, {{0, 100}, {1, 100}, {3, 700}}};
  exec::Lane b{3, 2, true, {{3, 1001}}, {{3, 1001}}};
  show.lanes = {a, b};
  show.late = {{1, 0, 1, 0.5}};
  show.unchanged = {};
  return show;
}

TimelineView View() {
  TimelineView v;
  v.width = TimelineGeometry::kLabelWidth + 400;  // 100 px per second over 4 s
  v.height = 300;
  return v;
}

TEST(TimelineHitTest, FindsTheSceneLaneAndValuesUnderThePoint) {
  const exec::ShowTime show = ThreeScenes();
  const TimelineView view = View();
  const double left = TimelineGeometry::kLabelWidth;
  const double lanes = TimelineGeometry::kBlockHeight + TimelineGeometry::kAxisHeight;
  const double lane_h = TimelineGeometry(show, view).LaneHeight();
  using A = TimelineHit::Area;
  const struct {
    double x, y;
    A area;
    int scene, lane;
    double t_s, target, modelled;
  } cases[] = {
      {left + 50, 10, A::kBlock, 0, -1, 0.5, 0, 0},
      {left + 150, 10, A::kBlock, 1, -1, 1.5, 0, 0},
      {left + 350, 10, A::kBlock, 2, -1, 3.5, 0, 0},
      {left + 250, lanes - 5, A::kAxis, 1, -1, 2.5, 0, 0},
      {left + 200, lanes + lane_h / 2, A::kLane, 1, 0, 2.0, 900, 400},
      {left + 350, lanes + lane_h * 1.5, A::kLane, 2, 1, 3.5, 1001, 1001},
      {10, lanes + lane_h * 1.5, A::kLabel, -1, 1, 0, 0, 0},
      {10, 10, A::kNone, -1, -1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    const TimelineHit hit = HitTest(show, view, c.x, c.y);
    EXPECT_EQ(hit.area, c.area);
    EXPECT_EQ(hit.scene, c.scene);
    EXPECT_EQ(hit.lane, c.lane);
    if (c.area != A::kLabel && c.area != A::kNone) {
      EXPECT_NEAR(hit.t_s, c.t_s, 1e-9);
    }
    if (c.area == A::kLane) {
      ASSERT_TRUE(hit.has_value);
      EXPECT_NEAR(hit.target, c.target, 1e-9);
      EXPECT_NEAR(hit.modelled, c.modelled, 1e-9);
    }
  }
}

TEST(TimelineHitTest, AZoomedViewMapsClicksIntoItsOwnRange) {
  const exec::ShowTime show = ThreeScenes();
  TimelineView view = View();
  view.from_s = 2.5;
  view.to_s = 3.5;  // 400 px per second
  const TimelineHit hit = HitTest(show, view, TimelineGeometry::kLabelWidth + 300, 10);
  EXPECT_NEAR(hit.t_s, 3.25, 1e-9);
  EXPECT_EQ(hit.scene, 2);
}

TEST(TimelineRenderer, ReportsEveryVisibleBlockAndLaneWithItsLabel) {
  const exec::ShowTime show = ThreeScenes();
  TimelineTexts texts;
  texts.scene_names = {"Start", "Szczęka w górę", "Koniec"};
  for (int c = 1; c <= 18; ++c) texts.channel_labels[c - 1] = "Kanał " + std::to_string(c);
  texts.channel_labels[1] = "lewe oko";
  TimelineView view = View();
  view.selected_scene = 1;
  view.playhead_s = 1.5;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 530, 300);
  cairo_t* cr = cairo_create(surface);
  std::vector<DrawnItem> drawn;
  DrawTimeline(cr, show, texts, view, &drawn);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  std::vector<std::string> scenes, lanes;
  for (const DrawnItem& d : drawn) {
    (d.kind == DrawnItem::Kind::kScene ? scenes : lanes).push_back(d.label);
  }
  EXPECT_EQ(scenes, texts.scene_names);
  // Two addresses: each lane says which.
  EXPECT_EQ(lanes, (std::vector<std::string>{"Kanał 1 (adres 0)", "lewe oko (adres 3)"}));
}

TEST(TimeAxis, LabelsSecondsThenMinutes) {
  const struct {
    double t, step;
    const char* label;
  } cases[] = {
      {0, 1, "0 s"},         {12.5, 0.5, "12,5 s"}, {59, 1, "59 s"},
      {65, 5, "1:05"},       {65.5, 0.5, "1:05,5"}, {3720, 60, "62:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(TickLabel(c.t, c.step), c.label);
  EXPECT_EQ(TickStep(100, 70), 1);   // 100 px/s: a tick a second
  EXPECT_EQ(TickStep(1, 70), 120);   // 1 px/s: every two minutes
  EXPECT_EQ(TickStep(1000, 70), 0.1);
}

}  // namespace
}  // namespace pelkor::draw
