// The timeline's model on the window's presenter, headless: it computes the show again when the
// project or the line speed says so and at no other time, follows the one selection, takes its
// playhead from the playback's account of the show on air (a one-scene loop included, where the
// M tap then times the scene), maps its keys and the wheel, and gives every address's figures.

#include "presenter/timeline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"

namespace pelkor::presenter {
namespace {

using std::chrono::milliseconds;
using test::ProjectRig;

// What the window would show, kept for the test to read.
struct FakeScreen : TimelineScreen {
  void Repaint(bool) override { ++repaints; }
  void ShowFigures(const std::vector<std::string>& lines, int rows) override {
    figures = lines;
    figure_rows = rows;
  }
  void ShowStatus(const std::string& text) override { status = text; }
  void Speak(const std::string& n, const std::string&) override { name = n; }
  void ShowDragPointer(bool on) override { drag_pointer = on; }
  void SetTimeScroll(int, int, int) override {}
  void SetLanesScroll(int, int, int, bool) override {}
  void KeepKeyboard() override { ++kept_keyboard; }
  void Animate(bool on) override { animating = on; }

  int repaints = 0;
  std::vector<std::string> figures;
  int figure_rows = 0;
  std::string status, name;
  bool drag_pointer = false;
  int kept_keyboard = 0;
  bool animating = false;
};

// A timeline opened over the rig's presenter; a click on a block selects as the list does.
struct Timeline {
  explicit Timeline(ProjectRig& r)
      : rig(r), model(r.presenter, screen, [&r](int k) { r.presenter.SelectScene(k); }) {}
  ProjectRig& rig;
  FakeScreen screen;
  TimelineModel model;
};

TimelineKey Char(int c) {
  TimelineKey key;
  key.character = c;
  return key;
}
TimelineKey Named(TimelineKey::Named named) {
  TimelineKey key;
  key.named = named;
  return key;
}

TEST(TimelineModel, ComputesTheShowAgainOncePerChangeTheProjectOrTheLineTellsOf) {
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{{0, 10, {}}, {0, 20, {}}});
  Timeline t(r);
  const int opened = t.model.Computed();
  ASSERT_TRUE(t.model.Show().lanes.empty());

  // Painting, hovering and selecting compute nothing.
  for (int k = 0; k < 3; ++k) t.model.Frame(800, 400);
  t.model.Motion(300, 10, false);
  r.Select(1);
  EXPECT_EQ(t.model.Computed(), opened);
  EXPECT_EQ(t.model.View().selected_scene, 1);
  EXPECT_NE(t.screen.name.find("Scena 1"), std::string::npos) << t.screen.name;

  // An edit in the strips: one computation, and the new lane is there.
  r.rig.user.Check(3, true);
  EXPECT_EQ(t.model.Computed(), opened + 1);
  ASSERT_EQ(t.model.Show().lanes.size(), 1u);
  EXPECT_EQ(t.model.Show().lanes[0].channel, 3);
  // Its undo: one more, and the lane is gone.
  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(t.model.Computed(), opened + 2);
  EXPECT_TRUE(t.model.Show().lanes.empty());
  // A save changes nothing drawn.
  r.dialogs.files.push_back(r.dir.File("saved.srv"));
  r.presenter.Run(ids::kMenuSaveFileAs);
  ASSERT_FALSE(r.presenter.Modified());
  EXPECT_EQ(t.model.Computed(), opened + 2);
  // A new line speed: the upload times are those of the new speed.
  ASSERT_EQ(t.model.Show().addresses.size(), 1u);
  const double ram_s = t.model.Show().addresses[0].ram_s;
  r.presenter.Run(static_cast<ids::Menu>(RateMenuId(6)));  // 115200 b/s
  EXPECT_EQ(t.model.Computed(), opened + 3);
  EXPECT_LT(t.model.Show().addresses[0].ram_s, ram_s);
}

TEST(TimelineModel, APlayheadInAOneSceneLoopKeepsMovingAndMTimesTheScene) {
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{{0, 10, {{1, 500, 10}}}});
  Timeline t(r);
  r.presenter.Run("LoopEnableButtonClick");
  EXPECT_EQ(t.model.PlayheadSeconds(), -1);
  r.presenter.Run("PlayButtonClick");
  ASSERT_TRUE(r.presenter.ListPlaying());
  EXPECT_TRUE(t.screen.animating);

  r.rig.clock.Advance(milliseconds(400));
  EXPECT_DOUBLE_EQ(t.model.Frame(800, 400).playhead_s, 0.4);
  // The pass ends and the one scene goes on air again: the playhead starts from it again.
  r.rig.FireSceneTimer();
  ASSERT_EQ(r.presenter.State().Scenes.CurrentScene(), 0);
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 0.0);
  r.rig.clock.Advance(milliseconds(300));
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 0.3);

  // M in the third pass, 0.5 s in: the scene now lasts until the tap, as one undo step.
  r.rig.FireSceneTimer();
  r.rig.clock.Advance(milliseconds(500));
  const auto steps = r.presenter.State().Project.Steps().StepCount();
  ASSERT_TRUE(t.model.Key(Char('m')));
  EXPECT_EQ(r.Scene(0).Delay, 5);
  EXPECT_EQ(r.presenter.State().Project.Steps().StepCount(), steps + 1);
  // The show goes on with the new pass at once: the tap's moment is the pass's end.
  EXPECT_EQ(r.presenter.State().Scenes.CurrentScene(), 0);
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 0.0);
  r.rig.clock.Advance(milliseconds(200));
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 0.2);

  // No playhead, and no repainting for it, once the show stops.
  r.presenter.Run("StopButtonClick");
  EXPECT_FALSE(t.screen.animating);
  EXPECT_EQ(t.model.PlayheadSeconds(), -1);
  // M with nothing on air changes nothing.
  t.model.Key(Char('m'));
  EXPECT_EQ(r.Scene(0).Delay, 5);
}

TEST(TimelineModel, ThePlayheadStaysWithinTheSceneOnAir) {
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{{0, 10, {}}, {0, 10, {}}});
  Timeline t(r);
  r.Select(1);
  r.presenter.Run("PlayButtonClick");
  // Scene 1 is on air from 1.0 s of the show; a late timer leaves the playhead at its end.
  r.rig.clock.Advance(milliseconds(250));
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 1.25);
  r.rig.clock.Advance(milliseconds(5000));
  EXPECT_DOUBLE_EQ(t.model.PlayheadSeconds(), 2.0);
  r.presenter.Run("PauseButtonClick");
  EXPECT_EQ(t.model.PlayheadSeconds(), -1);
}

TEST(TimelineModel, KeysZoomStepAlongTheBlocksAndPassTheRestOn) {
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{{0, 10, {}}, {0, 10, {}}, {0, 20, {}}});
  Timeline t(r);
  t.model.Frame(draw::TimelineGeometry::kLabelWidth + 1000, 400);  // the whole 4 s show
  ASSERT_DOUBLE_EQ(t.model.View().to_s - t.model.View().from_s, 4.0);

  using N = TimelineKey::Named;
  ASSERT_TRUE(t.model.Key(Char('+')));
  EXPECT_DOUBLE_EQ(t.model.View().to_s - t.model.View().from_s, 4.0 / TimelineModel::kZoomStep);
  ASSERT_TRUE(t.model.Key(Named(N::kKeypadMinus)));
  EXPECT_DOUBLE_EQ(t.model.View().to_s - t.model.View().from_s, 4.0);
  ASSERT_TRUE(t.model.Key(Char('-')));  // never wider than the show
  EXPECT_DOUBLE_EQ(t.model.View().to_s - t.model.View().from_s, 4.0);

  // Right and Left select as clicks do, within the blocks, and keep the keyboard.
  const struct {
    N key;
    int selected;
  } walk[] = {{N::kRight, 1}, {N::kRight, 2}, {N::kRight, 2}, {N::kLeft, 1}};
  for (const auto& step : walk) {
    ASSERT_TRUE(t.model.Key(Named(step.key)));
    EXPECT_EQ(r.presenter.State().Scenes.CurrentScene(), step.selected);
    EXPECT_EQ(r.view.Selection(ids::kSceneList), step.selected);
    EXPECT_EQ(t.model.View().selected_scene, step.selected);
  }
  EXPECT_EQ(t.screen.kept_keyboard, 4);

  // With a modifier, or keys of no meaning here, the window passes them on.
  TimelineKey ctrl_right = Named(N::kRight);
  ctrl_right.modifiers = true;
  EXPECT_FALSE(t.model.Key(ctrl_right));
  EXPECT_FALSE(t.model.Key(Char('q')));
  EXPECT_EQ(r.presenter.State().Scenes.CurrentScene(), 1);
}

TEST(TimelineModel, TheWheelScrollsTheLanesAndWithCtrlZoomsAroundThePointer) {
  // Four seconds of scenes using all 18 channels: the lanes do not fit under the axis.
  std::vector<pelkor::test::ChannelSetting> all;
  for (int c = 1; c <= 18; ++c) all.push_back({c, 500, 10});
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{{0, 10, all}, {0, 10, {}}, {0, 20, {}}});
  Timeline t(r);
  const double left = draw::TimelineGeometry::kLabelWidth;
  t.model.Frame(left + 1000, 300);  // 250 px of time a second
  const draw::TimelineGeometry g(t.model.Show(), t.model.View());
  ASSERT_GT(g.MaxLanesScroll(), 3 * g.LaneHeight());
  const auto span = [&] { return t.model.View().to_s - t.model.View().from_s; };
  const auto wheel = [&](double notches, bool ctrl, bool shift, double x) {
    TimelineWheel w;
    w.notches = notches;
    w.ctrl = ctrl;
    w.shift = shift;
    w.x = x;
    w.y = 200;
    t.model.Wheel(w);
  };

  // The plain wheel: the lanes, a lane a notch, within their room; the time stays.
  wheel(-2, false, false, left + 500);
  EXPECT_DOUBLE_EQ(t.model.View().lanes_scroll, 2 * g.LaneHeight());
  wheel(1, false, false, left + 500);
  EXPECT_DOUBLE_EQ(t.model.View().lanes_scroll, g.LaneHeight());
  wheel(5, false, false, left + 500);
  EXPECT_DOUBLE_EQ(t.model.View().lanes_scroll, 0);
  wheel(-100, false, false, left + 500);
  EXPECT_DOUBLE_EQ(t.model.View().lanes_scroll, g.MaxLanesScroll());
  EXPECT_DOUBLE_EQ(span(), 4.0);
  EXPECT_DOUBLE_EQ(t.model.View().from_s, 0);

  // Ctrl+wheel: a zoom step a notch, the time under the pointer (3 s) staying under it.
  const double pointer = left + 750;
  wheel(1, true, false, pointer);
  EXPECT_DOUBLE_EQ(span(), 4.0 / TimelineModel::kZoomStep);
  EXPECT_NEAR(draw::TimelineGeometry(t.model.Show(), t.model.View()).T(pointer), 3.0, 1e-9);
  wheel(1, true, false, pointer);
  EXPECT_NEAR(span(), 4.0 / (TimelineModel::kZoomStep * TimelineModel::kZoomStep), 1e-9);
  EXPECT_NEAR(draw::TimelineGeometry(t.model.Show(), t.model.View()).T(pointer), 3.0, 1e-9);
  EXPECT_DOUBLE_EQ(t.model.View().lanes_scroll, g.MaxLanesScroll());

  // Shift+wheel: along the time, a tenth of the span a notch, away from the user going back.
  const double from = t.model.View().from_s;
  wheel(1, false, true, pointer);
  EXPECT_NEAR(t.model.View().from_s, from - span() / 10, 1e-9);
  wheel(-1, true, false, pointer);
  wheel(-1, true, false, pointer);
  EXPECT_DOUBLE_EQ(span(), 4.0);  // zoomed out to the whole show again
}

TEST(TimelineModel, TheFiguresGiveEveryAddressALineOfItsOwn) {
  std::vector<pelkor::test::SceneRow> rows;
  for (int address = 0; address < 12; ++address) rows.push_back({address, 10, {{1, 500, 10}}});
  ProjectRig r;
  r.Load(rows);
  Timeline t(r);
  ASSERT_EQ(t.screen.figures.size(), 13u);
  for (int address = 0; address < 12; ++address) {
    const std::string& line = t.screen.figures[static_cast<std::size_t>(address)];
    EXPECT_EQ(line.rfind("Adres " + std::to_string(address) + ": ", 0), 0u) << line;
    EXPECT_NE(line.find("do ROM "), std::string::npos) << line;
  }
  EXPECT_EQ(t.screen.figures.back(), "Całość: 12,0 s");
  EXPECT_EQ(t.screen.figure_rows, TimelineModel::kFigureRows);
}

}  // namespace
}  // namespace pelkor::presenter
