// The timeline window on the real main window, with a pseudo-terminal as the port: Ctrl+T opens
// it, a click on a scene block selects that scene as the list does (its frames go out), and an
// edit in the strips is drawn at once.

#include <wx/listbox.h>
#include <wx/uiaction.h>

#include "dialog_script.h"
#include "draw/timeline_geometry.h"
#include "presenter/ids.h"
#include "ui/timeline_frame.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

constexpr std::size_t kSceneBytes = 18 * 5;

class TimelineWindowTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    pty_.WaitForBytes(kSceneBytes);
  }
  void ClickAt(wxWindow* window, wxPoint where) {
    wxUIActionSimulator sim;
    sim.MouseMove(window->ClientToScreen(where));
    Pump(30);
    sim.MouseClick();
    Pump(100);
  }
  void Click(int id) {
    wxWindow* control = frame_->Control(id);
    const wxSize size = control->GetClientSize();
    ClickAt(control, wxPoint(size.x / 2, size.y / 2));
  }
  // Opens the timeline with its key, the pointer over the main window (no window manager: keys go
  // to the window under the pointer).
  ui::TimelineFrame* OpenWithKey() {
    frame_->SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
    Pump(30);
    sim.Char('t', wxMOD_CONTROL);
    Pump(300);
    // No window manager places it: keep it off the main window, whose controls the tests click.
    if (ui::TimelineFrame* timeline = frame_->Timeline()) {
      timeline->SetSize(0, frame_->GetRect().GetBottom() + 30, 1000, 300);
      Pump(100);
    }
    return frame_->Timeline();
  }
  // The middle of scene k's block, in the canvas's pixels.
  static wxPoint BlockMiddle(const ui::TimelineFrame& timeline, int k) {
    const draw::TimelineGeometry g(timeline.Show(), timeline.View());
    const exec::SceneSpan& s = timeline.Show().scenes[static_cast<std::size_t>(k)];
    return wxPoint(static_cast<int>(g.X((s.start_s + s.end_s) / 2)),
                   static_cast<int>(draw::TimelineGeometry::kBlockHeight / 2));
  }
  int ListSelection() { return Get<wxListBox>(ids::kSceneList)->GetSelection(); }
};

TEST_F(TimelineWindowTest, CtrlTOpensTheTimelineOverTheWholeShow) {
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr) << "Ctrl+T did not open the timeline";
  EXPECT_TRUE(timeline->IsShown());
  EXPECT_EQ(timeline->GetTitle(), wxString::FromUTF8("Przebieg sekwencji"));
  EXPECT_TRUE(timeline->GetWindowStyle() & wxRESIZE_BORDER);
  ASSERT_EQ(timeline->Show().scenes.size(), 1u);
  EXPECT_GT(timeline->Painted(), 0);
  // Again: the same window, raised.
  EXPECT_EQ(OpenWithKey(), timeline);
}

TEST_F(TimelineWindowTest, AClickOnTheSecondBlockSelectsSceneOneAndSendsItsFrames) {
  DialogScript script(*frame_);
  script.Text(presenter::TextDialog::kNewScene, "Druga").Begin();
  Click(ids::kAddScene);
  ASSERT_TRUE(script.Done());
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr);
  ASSERT_EQ(timeline->Show().scenes.size(), 2u);
  ClickAt(timeline->Canvas(), BlockMiddle(*timeline, 0));
  ASSERT_EQ(ListSelection(), 0);
  EXPECT_EQ(timeline->View().selected_scene, 0);

  pty_.Clear();
  ClickAt(timeline->Canvas(), BlockMiddle(*timeline, 1));
  EXPECT_EQ(ListSelection(), 1);
  EXPECT_EQ(frame_->Presenter().State().Scenes.CurrentScene(), 1);
  EXPECT_EQ(pty_.WaitForBytes(kSceneBytes).size(), kSceneBytes);
  EXPECT_EQ(timeline->View().selected_scene, 1);
}

TEST_F(TimelineWindowTest, AnEditInTheStripsIsDrawnAtOnce) {
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr);
  ASSERT_TRUE(timeline->Show().lanes.empty());  // the start-up scene has every channel off
  const int computed = timeline->Computed();
  const int painted = timeline->Painted();
  Click(ids::CheckBoxId(3));
  Pump(100);
  EXPECT_GT(timeline->Computed(), computed);
  EXPECT_GT(timeline->Painted(), painted);
  ASSERT_EQ(timeline->Show().lanes.size(), 1u);
  EXPECT_EQ(timeline->Show().lanes[0].channel, 3);
}

}  // namespace
}  // namespace pelkor::test
