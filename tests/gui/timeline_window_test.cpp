// The timeline window on the real main window, with a pseudo-terminal as the port: Ctrl+T opens
// it, a click on a scene block selects that scene as the list does (its frames go out), and an
// edit in the strips or a new channel name is drawn at once, a boundary dragged with the mouse
// times the scenes in one undo step, and a soundtrack's waveform widens the time shown.

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <vector>

#include "dialog_script.h"
#include "draw/waveform.h"
#include "draw/timeline_geometry.h"
#include "presenter/ids.h"
#include "temp_dir.h"
#include "ui/spin_field.h"
#include "platform/accessible.h"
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
  // Adds scene "Druga" after the first, then opens the timeline over both.
  ui::TimelineFrame* OpenWithSecondScene() {
    DialogScript script(*frame_);
    script.Text(presenter::TextDialog::kNewScene, "Druga").Begin();
    Click(ids::kAddScene);
    EXPECT_TRUE(script.Done());
    return OpenWithKey();
  }
  // The keyboard to the timeline's drawing, the pointer over it.
  void KeysToCanvas(ui::TimelineFrame& timeline) {
    wxUIActionSimulator sim;
    sim.MouseMove(timeline.Canvas()->ClientToScreen(wxPoint(300, 150)));
    timeline.Canvas()->SetFocus();
    Pump(300);
  }
  // The middle of scene k's block, in the canvas's pixels.
  static wxPoint BlockMiddle(const ui::TimelineFrame& timeline, int k) {
    const draw::TimelineGeometry g(timeline.Show(), timeline.View());
    const exec::SceneSpan& s = timeline.Show().scenes[static_cast<std::size_t>(k)];
    return wxPoint(static_cast<int>(g.X((s.start_s + s.end_s) / 2)),
                   static_cast<int>(draw::TimelineGeometry::kBlockHeight / 2));
  }
  int ListSelection() { return Get<wxListBox>(ids::kSceneList)->GetSelection(); }
  void Menu(int id) {
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(frame_.get());
    frame_->ProcessWindowEvent(event);
    Pump(100);
  }
};

// Answers the channel names dialog, once it is up, with one channel's new name.
class NamesAnswer : public wxTimer {
 public:
  NamesAnswer(int channel, const char* name) : channel_(channel), name_(name) { Start(50); }
  bool Answered() const { return answered_; }

 private:
  void Notify() override {
    for (wxWindow* window : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(window);
      if (dialog == nullptr || !dialog->IsModal() ||
          dialog->GetTitle() != wxString::FromUTF8("Nazwy kanałów")) {
        continue;
      }
      std::vector<wxTextCtrl*> fields;
      for (wxWindow* child : dialog->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child)) fields.push_back(field);
      }
      if (fields.size() < static_cast<std::size_t>(channel_)) continue;
      fields[static_cast<std::size_t>(channel_ - 1)]->SetValue(wxString::FromUTF8(name_));
      answered_ = true;
      Stop();
      dialog->EndModal(wxID_OK);
      return;
    }
  }
  int channel_;
  const char* name_;
  bool answered_ = false;
};

TEST_F(TimelineWindowTest, CtrlTOpensTheTimelineOverTheWholeShow) {
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr) << "Ctrl+T did not open the timeline";
  EXPECT_TRUE(timeline->IsShown());
  EXPECT_EQ(timeline->GetTitle(), wxString::FromUTF8("Przebieg sekwencji"));
  EXPECT_TRUE(timeline->GetWindowStyle() & wxRESIZE_BORDER);
  ASSERT_EQ(timeline->Show().scenes.size(), 1u);
  EXPECT_GT(timeline->Painted(), 0);
  // The drawing says what it holds to a screen reader.
  EXPECT_EQ(platform::AccessibleNameOf(*timeline->Canvas()).utf8_string(),
            "Przebieg sekwencji: 1 scena, 0 kanałów · Scena 1 „Pusta scena”: od 0,0 s do 1,0 s, "
            "adres 0");
  // Again: the same window, raised.
  EXPECT_EQ(OpenWithKey(), timeline);
}

TEST_F(TimelineWindowTest, AClickOnTheSecondBlockSelectsSceneOneAndSendsItsFrames) {
  ui::TimelineFrame* timeline = OpenWithSecondScene();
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

  // Left and Right walk the blocks as clicks do, and a screen reader hears the block.
  KeysToCanvas(*timeline);
  wxUIActionSimulator sim;
  sim.Char(WXK_LEFT);
  Pump(200);
  EXPECT_EQ(ListSelection(), 0);
  // A block goes by its scene's number in the list, from 1.
  EXPECT_NE(platform::AccessibleNameOf(*timeline->Canvas()).utf8_string().find("Scena 1"),
            std::string::npos);
  sim.Char(WXK_RIGHT);
  Pump(200);
  EXPECT_EQ(ListSelection(), 1);
  EXPECT_NE(platform::AccessibleNameOf(*timeline->Canvas()).utf8_string().find("Scena 2 „Druga”"),
            std::string::npos);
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

TEST_F(TimelineWindowTest, ANewChannelNameAndTheFiguresAreShownAtOnce) {
  Click(ids::CheckBoxId(3));
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr);
  ASSERT_EQ(timeline->Show().lanes.size(), 1u);
  const auto* figures = dynamic_cast<wxTextCtrl*>(timeline->FindWindow("TimelineFigures"));
  ASSERT_NE(figures, nullptr);
  EXPECT_TRUE(figures->GetValue().StartsWith(wxString::FromUTF8("Adres 0: "))) << figures->GetValue();
  const int computed = timeline->Computed();
  const int painted = timeline->Painted();

  NamesAnswer answer(3, "szczęka");
  Menu(ids::kMenuChannelNames);
  Pump(100);
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(frame_->Presenter().State().Settings.ChannelLabel(3), "szczęka");
  EXPECT_GT(timeline->Computed(), computed);
  EXPECT_GT(timeline->Painted(), painted);
  EXPECT_EQ(timeline->Texts().channel_labels[2], "szczęka");
}

TEST_F(TimelineWindowTest, LanesThatDoNotFitScrollVertically) {
  for (int channel = 1; channel <= 18; ++channel) Click(ids::CheckBoxId(channel));
  ui::TimelineFrame* timeline = OpenWithKey();  // 300 px high: room for a few lanes only
  ASSERT_NE(timeline, nullptr);
  ASSERT_EQ(timeline->Show().lanes.size(), 18u);
  auto* scroll = dynamic_cast<wxScrollBar*>(timeline->FindWindow("TimelineLanesScroll"));
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->IsEnabled());
  const draw::TimelineGeometry g(timeline->Show(), timeline->View());
  ASSERT_GT(g.MaxLanesScroll(), 0);

  // At the scroll bar's end the last lane is under the canvas's bottom edge.
  scroll->SetThumbPosition(scroll->GetRange());
  wxScrollEvent event(wxEVT_SCROLL_CHANGED, scroll->GetId(), scroll->GetThumbPosition(),
                      wxVERTICAL);
  event.SetEventObject(scroll);
  scroll->HandleWindowEvent(event);
  Pump(100);
  const draw::TimelineGeometry end(timeline->Show(), timeline->View());
  const double bottom = timeline->Canvas()->GetClientSize().GetHeight() - 2;
  EXPECT_EQ(draw::HitTest(timeline->Show(), timeline->View(), 10, bottom).lane, 17);
  EXPECT_LE(end.LaneTop(17) + end.LaneHeight(), bottom + 2 + 1e-6);
}

TEST_F(TimelineWindowTest, ABoundaryDraggedWithTheMouseIsOneUndoStep) {
  DialogScript script(*frame_);
  script.Text(presenter::TextDialog::kNewScene, "Druga").Begin();
  Click(ids::kAddScene);
  ASSERT_TRUE(script.Done());
  const presenter::MainPresenter& p = frame_->Presenter();
  ASSERT_EQ(p.Table()[0].Delay, 10);
  ASSERT_EQ(p.Table()[1].Delay, 10);
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr);
  // Three seconds of music: the window shows them, after the two seconds of scenes.
  std::vector<float> samples(3 * 8000, 0.5f);
  timeline->SetWaveform(std::make_shared<draw::Waveform>(
      draw::BuildWaveform(samples.data(), samples.size(), 8000, 0)));
  Pump(100);
  const draw::TimelineGeometry g(timeline->Show(), timeline->View());
  ASSERT_NEAR(g.to_s(), 3.0, 1e-9);
  const auto steps = p.State().Project.Steps().StepCount();

  // Pressed on the boundary in the waveform's row, dragged by half a second in small moves.
  const int y = static_cast<int>(g.WaveTop() + 10);
  wxUIActionSimulator sim;
  sim.MouseMove(timeline->Canvas()->ClientToScreen(wxPoint(static_cast<int>(g.X(1.0)), y)));
  Pump(50);
  sim.MouseDown();
  Pump(50);
  for (int k = 1; k <= 10; ++k) {
    sim.MouseMove(
        timeline->Canvas()->ClientToScreen(wxPoint(static_cast<int>(g.X(1.0 + 0.05 * k)), y)));
    Pump(20);
  }
  sim.MouseUp();
  Pump(100);
  EXPECT_EQ(p.Table()[0].Delay, 15);
  EXPECT_EQ(p.Table()[1].Delay, 5);
  EXPECT_EQ(p.State().Project.Steps().StepCount(), steps + 1);
  EXPECT_NEAR(timeline->Show().scenes[1].start_s, 1.5, 1e-9);
  EXPECT_TRUE(p.Modified());

  Menu(ids::kMenuUndo);
  EXPECT_EQ(p.Table()[0].Delay, 10);
  EXPECT_EQ(p.Table()[1].Delay, 10);
  Pump(100);
  EXPECT_NEAR(timeline->Show().scenes[1].start_s, 1.0, 1e-9);
}

TEST_F(TimelineWindowTest, MWhileTheListPlaysStartsTheNextSceneThere) {
  ui::TimelineFrame* timeline = OpenWithSecondScene();
  ASSERT_NE(timeline, nullptr);
  // Scene 0 selected in the list and held 10 s: Play stores the delay field into it.
  auto* list = Get<wxListBox>(ids::kSceneList);
  list->SetSelection(0);
  wxCommandEvent selected(wxEVT_LISTBOX, list->GetId());
  selected.SetEventObject(list);
  selected.SetInt(0);
  list->HandleWindowEvent(selected);
  Pump(100);
  ASSERT_EQ(frame_->Presenter().State().Scenes.CurrentScene(), 0);
  Get<ui::SpinField>(ids::kSceneDelay)->SetValue(100);
  Click(ids::kPlayButton);
  const presenter::MainPresenter& p = frame_->Presenter();
  ASSERT_TRUE(p.ListPlaying());
  ASSERT_EQ(p.Table()[0].Delay, 100);
  const auto steps = p.State().Project.Steps().StepCount();

  KeysToCanvas(*timeline);
  wxUIActionSimulator sim;
  sim.Char('m');
  Pump(100);
  // The tap came well before the 10 s: scene 1 starts there and is on air; scene 1 keeps its end.
  const int delay = p.Table()[0].Delay;
  EXPECT_GT(delay, 0);
  EXPECT_LT(delay, 80);
  EXPECT_EQ(p.Table()[1].Delay, 110 - delay);
  EXPECT_EQ(p.State().Scenes.CurrentScene(), 1);
  EXPECT_EQ(p.State().Project.Steps().StepCount(), steps + 1);
  Click(ids::kStopButton);
}

// A mono 16-bit WAV of `seconds` of a 440 Hz tone, written byte by byte so the test needs no
// sound library.
void WriteToneWav(const std::string& path, double seconds) {
  constexpr std::uint32_t kRate = 8000;
  const auto frames = static_cast<std::uint32_t>(seconds * kRate);
  std::ofstream out(path, std::ios::binary);
  const auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  const auto u16 = [&](std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff));
    out.put(static_cast<char>(v >> 8));
  };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(kRate);
  u32(kRate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) {
    u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
        12000 * std::sin(2 * 3.14159265358979 * 440 * i / kRate))));
  }
}

TEST_F(TimelineWindowTest, AnAttachedSoundtrackIsDrawnAndTheAxisReachesItsEnd) {
  TempDir dir{"pelkor-gui"};
  const std::string song = dir.File("piosenka.wav");
  WriteToneWav(song, 3.0);
  ui::TimelineFrame* timeline = OpenWithKey();
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->View().waveform, nullptr);
  DialogScript script(*frame_);
  script.File(presenter::FileDialog::kSoundtrack, song);
  script.Begin();
  Menu(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(script.Done());
  Pump(300);
  // One scene of 1 s and 3 s of music: the waveform is drawn and the time axis reaches its end.
  ASSERT_NE(timeline->View().waveform, nullptr);
  EXPECT_NEAR(draw::ShowEnd(timeline->Show(), timeline->View().waveform), 3.0, 0.01);
  Menu(ids::kMenuDetachSoundtrack);
  Pump(300);
  EXPECT_EQ(timeline->View().waveform, nullptr);
}

}  // namespace
}  // namespace pelkor::test
