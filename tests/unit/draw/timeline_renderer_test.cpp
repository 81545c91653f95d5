// The timeline's renderer and hit test on shows built by hand: what a click or a hover finds is
// what was drawn there, the drawing reports each block and lane it drew, and a label too long for
// its room gives up the end of its name, never its address.

#include <gtest/gtest.h>

#include <cairo.h>

#include "draw/text_fit.h"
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

// A channel name as long as a name may be: 255 bytes, Polish letters (two bytes each) among them.
std::string LongestName() {
  std::string name;
  for (int k = 0; name.size() < 255; ++k) name += k % 3 == 0 && name.size() + 2 <= 255 ? "ż" : "a";
  return name;
}

TEST(TimelineRenderer, ALongNameGivesWayToAnEllipsisBeforeTheAddress) {
  const exec::ShowTime show = ThreeScenes();
  TimelineTexts texts;
  texts.channel_labels[0] = std::string(255, 'W');
  texts.channel_labels[1] = LongestName();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 530, 300);
  cairo_t* cr = cairo_create(surface);
  std::vector<DrawnItem> drawn;
  DrawTimeline(cr, show, texts, View(), &drawn);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);

  std::vector<const DrawnItem*> lanes;
  for (const DrawnItem& d : drawn) {
    if (d.kind == DrawnItem::Kind::kLane) lanes.push_back(&d);
  }
  ASSERT_EQ(lanes.size(), 2u);
  const char* addresses[] = {"… (adres 0)", "… (adres 3)"};
  for (std::size_t k = 0; k < 2; ++k) {
    const std::string& shown = lanes[k]->shown;
    const std::string tail = addresses[k];
    SCOPED_TRACE(shown);
    ASSERT_GT(shown.size(), tail.size());
    EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail);
    EXPECT_EQ(lanes[k]->label, texts.channel_labels[k] + tail.substr(3));  // the whole label
    // What is left of the name is its start.
    EXPECT_EQ(texts.channel_labels[k].rfind(shown.substr(0, shown.size() - tail.size()), 0), 0u);
  }
}

TEST(FitText, KeepsTheSuffixWholeAndCutsTheNameBetweenCharacters) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(surface);
  cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, 11);
  const auto width = [cr](const std::string& s) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    return e.x_advance;
  };
  const std::string suffix = " (adres 254)";
  const double room = width("Kanał 18" + suffix) + 1;
  const struct {
    std::string name;
    std::string expected;  // empty: shortened, checked by its shape
  } cases[] = {
      {"Kanał 18", "Kanał 18 (adres 254)"},
      {LongestName(), ""},
      {std::string(255, 'W'), ""},
      {"Szczęka dolna lewa, ta od uśmiechu", ""},
      {"bad \xff byte and a much longer rest of the name", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string fitted = FitText(cr, c.name, suffix, room);
    EXPECT_LE(width(fitted), room);
    if (!c.expected.empty()) {
      EXPECT_EQ(fitted, c.expected);
      continue;
    }
    const std::string tail = "…" + suffix;
    ASSERT_GT(fitted.size(), tail.size());
    EXPECT_EQ(fitted.substr(fitted.size() - tail.size()), tail);
    const std::string start = fitted.substr(0, fitted.size() - tail.size());
    // Whole characters of the name (drawable), nothing after them but the ellipsis.
    EXPECT_EQ(DrawableText(c.name).rfind(start, 0), 0u);
    EXPECT_EQ(DrawableText(start), start);
    EXPECT_NE(start.back(), ' ');
  }
  // A room too small for the suffix keeps it whole after the ellipsis.
  EXPECT_EQ(FitText(cr, "Kanał 1", suffix, 10), "…" + suffix);
  // Bytes that are not UTF-8 are drawn as U+FFFD.
  EXPECT_EQ(DrawableText("a\xff" "b"), "a\uFFFD" "b");
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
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
