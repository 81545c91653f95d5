// Which event reaches which handler: every binding alone, real clicks and keys through the toolkit.

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>

#include "presenter/ids.h"
#include "ui/spin_arrows.h"
#include "ui/spin_field.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using WiringTest = WindowTest;

bool IsScrollType(wxEventType type) {
  for (wxEventType scroll :
       {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN,
        wxEVT_SCROLL_PAGEUP, wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK,
        wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED}) {
    if (type == scroll) return true;
  }
  return false;
}

// Raises the event a binding names, from where the toolkit would raise it.
void Fire(ui::PelkorFrm& frame, const ui::PelkorFrm::Binding& binding) {
  wxWindow* source = frame.Control(binding.id);
  if (binding.type == wxEVT_CLOSE_WINDOW) {
    wxCloseEvent event(wxEVT_CLOSE_WINDOW, frame.GetId());
    event.SetEventObject(&frame);
    event.SetCanVeto(true);
    frame.ProcessWindowEvent(event);
  } else if (binding.type == wxEVT_CHAR_HOOK) {
    // A real key: the hook takes only keys the desktop delivered to the frame. With no window
    // manager, X gives keys to the window under the pointer.
    frame.SetFocus();
    wxUIActionSimulator sim;
    sim.MouseMove(frame.ClientToScreen(wxPoint(300, 10)));
    Pump(20);
    sim.Char('q');
    Pump(80);
  } else if (binding.type == wxEVT_MENU) {
    wxCommandEvent event(wxEVT_MENU, binding.id);
    event.SetEventObject(&frame);
    frame.ProcessWindowEvent(event);
  } else if (binding.type == wxEVT_TIMER) {
    wxTimerEvent event(frame.SceneTimer.Raw());
    frame.ProcessWindowEvent(event);
  } else if (binding.on_control) {
    wxSpinEvent event(binding.type, binding.id);
    event.SetEventObject(source);
    source->HandleWindowEvent(event);
  } else if (IsScrollType(binding.type)) {
    wxScrollEvent event(binding.type, binding.id);
    event.SetEventObject(source);
    source->HandleWindowEvent(event);
  } else {
    wxCommandEvent event(binding.type, binding.id);
    event.SetEventObject(source);
    source->HandleWindowEvent(event);
  }
}

TEST_F(WiringTest, EveryBindingReachesItsOwnHandlerAndNoOther) {
  const auto& bindings = frame_->Bindings();
  Record(false);
  for (const auto& binding : bindings) {
    SCOPED_TRACE(binding.handler + " id " + std::to_string(binding.id));
    reached_.clear();
    Fire(*frame_, binding);
    EXPECT_EQ(reached_, std::vector<std::string>{binding.handler});
  }
}

TEST_F(WiringTest, SharedIdsNameTheHandlersOfTheirOwnKind) {
  // Where a menu item and a control share an id, each event type keeps to its own handler.
  struct Case {
    wxEventType type;
    int id;
    const char* handler;
  };
  const Case cases[] = {
      {wxEVT_SCROLL_THUMBTRACK, 1006, "WxSlider5Scroll"},
      {wxEVT_MENU, 1006, "MenuNewFile"},
      {wxEVT_CHECKBOX, 1028, "WxCheckBox9Click"},
      {wxEVT_MENU, 1028, "MenuChangeBoudRate"},
      {wxEVT_MENU, 1029, "MenuChangeBoudRate0"},
      {wxEVT_MENU, 19126, "MenuChangeBoudRate5"},
      {wxEVT_MENU, 19090, "MenuOpenCOM9"},
      {wxEVT_SCROLL_CHANGED, 1062, "WxSlider25Scroll"},
      {wxEVT_TEXT_ENTER, 1098, "WxEdit25Enter"},
      {wxEVT_TEXT_ENTER, 1080, "WxEdit7Enter"},
      {wxEVT_CHECKBOX, 1026, "WxCheckBox7Click"},
      {wxEVT_SCROLL_LINEUP, 1157, "SceneOrderControlUp"},
      {wxEVT_TIMER, 1178, "SceneTimerTimer"},
  };
  std::map<std::pair<wxEventType, int>, std::string> handler_of;
  for (const auto& binding : frame_->Bindings()) {
    handler_of[{binding.type, binding.id}] = binding.handler;
  }
  for (const Case& c : cases) {
    EXPECT_EQ(handler_of[std::make_pair(c.type, c.id)], c.handler) << c.id;
  }
}

class RealInputTest : public WindowTest {
 protected:
  // Clicks the client point `at` of the control with `id`, as a user would.
  void ClickAt(int id, wxPoint at) {
    wxWindow* control = frame_->Control(id);
    wxUIActionSimulator sim;
    sim.MouseMove(control->ClientToScreen(at));
    Pump(30);
    sim.MouseClick();
    Pump(120);
  }
  void ClickCentre(int id) {
    const wxSize size = frame_->Control(id)->GetClientSize();
    ClickAt(id, wxPoint(size.x / 2, size.y / 2));
  }
  void Type(int key) {
    wxUIActionSimulator sim;
    // With no window manager, X gives keys to the window under the pointer: keep it on the frame.
    sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
    Pump(20);
    sim.Char(key);
    Pump(80);
  }
};

TEST_F(RealInputTest, SliderDragReachesOnlyItsScrollHandler) {
  Record(true);
  // Half-way up the track of WxSlider5 (id 1006, like "Nowy(wyczyść)").
  ClickAt(ids::PositionSliderId(5), wxPoint(15, 60));
  ASSERT_FALSE(reached_.empty());
  EXPECT_TRUE(std::all_of(reached_.begin(), reached_.end(), [](const std::string& name) {
    return name == "WxSlider5Scroll";
  })) << ::testing::PrintToString(reached_);
  EXPECT_NE(Get<wxSlider>(ids::PositionSliderId(5))->GetValue(), 500);
}

TEST_F(RealInputTest, CheckBoxClickReachesOnlyItsClickHandler) {
  Record(true);
  ClickCentre(ids::CheckBoxId(9));  // id 1028, like "2400 b/s"
  EXPECT_EQ(reached_, std::vector<std::string>{"WxCheckBox9Click"});
}

TEST_F(RealInputTest, SceneOrderArrowsFireAtTheEndsOfTheirRange) {
  auto* arrows = Get<ui::SpinArrows>(ids::kSceneOrderControl);
  ASSERT_EQ(arrows->GetValue(), 0);
  Record(true);
  ClickAt(ids::kSceneOrderControl, wxPoint(5, 280));
  ClickAt(ids::kSceneOrderControl, wxPoint(5, 10));
  EXPECT_EQ(reached_, (std::vector<std::string>{"SceneOrderControlDown", "SceneOrderControlUp"}));
}

TEST_F(RealInputTest, SpinFieldArrowsChangeTheValueAndCallNoHandler) {
  Record(true);
  auto* delay = Get<ui::SpinField>(ids::kSceneDelay);
  const wxRect arrows = delay->Arrows()->GetRect();
  ClickAt(ids::kSceneDelay, wxPoint(arrows.x + arrows.width / 2, arrows.y + 4));
  EXPECT_EQ(delay->GetValue(), 11);
  EXPECT_TRUE(reached_.empty()) << ::testing::PrintToString(reached_);
}

// Holds the left button down on the client point `at` of the control with `id` until `done`
// says so, or for at most `limit_ms`; says whether `done` was reached.
bool HoldUntil(wxWindow& control, wxPoint at, const std::function<bool()>& done, int limit_ms) {
  wxUIActionSimulator sim;
  sim.MouseMove(control.ClientToScreen(at));
  Pump(30);
  sim.MouseDown();
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  while (!done() && std::chrono::steady_clock::now() < end) Pump(10);
  sim.MouseUp();
  Pump(30);
  return done();
}

TEST_F(RealInputTest, HeldArrowsKeepStepping) {
  // The scene order: each step reaches its handler (kept from the presenter, so the list stays).
  Record(false);
  wxWindow* order = frame_->Control(ids::kSceneOrderControl);
  const auto downs = [this] {
    return std::count(reached_.begin(), reached_.end(), "SceneOrderControlDown");
  };
  EXPECT_TRUE(HoldUntil(
      *order, wxPoint(5, 280), [&] { return downs() >= 4; }, 5000))
      << ::testing::PrintToString(reached_);

  // A spin field: the value climbs while its up arrow is held.
  auto* repeat = Get<ui::SpinField>(ids::kRepeatCount);
  ASSERT_EQ(repeat->GetValue(), 1);
  const wxRect arrows = repeat->Arrows()->GetRect();
  EXPECT_TRUE(HoldUntil(
      *repeat, wxPoint(arrows.x + arrows.width / 2, arrows.y + 4),
      [&] { return repeat->GetValue() >= 4; }, 5000))
      << repeat->GetValue();
  // Released, it stays where it stopped.
  const int stopped = repeat->GetValue();
  Pump(200);
  EXPECT_EQ(repeat->GetValue(), stopped);
}

TEST_F(RealInputTest, KeysReachTheKeyHandlerOnlyWhileTheFrameHasTheFocus) {
  frame_->SetFocus();
  Pump(50);
  Record(false);
  Type('q');
  EXPECT_EQ(reached_, std::vector<std::string>{"PelkorFrmKeyDown"});

  auto* field = Get<wxTextCtrl>(ids::PositionEditId(1));
  field->SetFocus();
  Pump(50);
  reached_.clear();
  Type('7');
  EXPECT_TRUE(reached_.empty()) << ::testing::PrintToString(reached_);
  EXPECT_NE(field->GetValue().Find('7'), wxNOT_FOUND);

  frame_->SetFocus();
  Pump(50);
  Type('w');
  EXPECT_EQ(reached_, std::vector<std::string>{"PelkorFrmKeyDown"});
}

TEST_F(RealInputTest, FieldsLimitWhatIsTypedButShowWhatTheProgramSets) {
  struct Case {
    int id;
    std::string typed;
    std::string kept;
  } cases[] = {{ids::PositionEditId(1), "1234", "123"}, {ids::SpeedEditId(1), "123", "12"}};
  for (const Case& c : cases) {
    auto* field = Get<wxTextCtrl>(c.id);
    field->SetFocus();
    Pump(50);
    field->SelectAll();
    for (char ch : c.typed) Type(ch);
    EXPECT_EQ(field->GetValue().ToStdString(), c.kept);
  }

  // A two-state channel that is on shows "1" and, for its speed, "---" in its 2-character field.
  presenter::MainView& view = frame_->View();
  view.SetText(ids::PositionEditId(4), "1");
  view.SetText(ids::SpeedEditId(4), "---");
  EXPECT_EQ(Get<wxTextCtrl>(ids::PositionEditId(4))->GetValue(), "1");
  EXPECT_EQ(Get<wxTextCtrl>(ids::SpeedEditId(4))->GetValue(), "---");
}

TEST_F(RealInputTest, EnterInAFieldReachesItsEnterHandlerOnce) {
  Get<wxTextCtrl>(ids::SpeedEditId(18))->SetFocus();
  Pump(50);
  Record(false);
  Type(WXK_RETURN);
  EXPECT_EQ(reached_, std::vector<std::string>{"WxEdit36Enter"});
}

}  // namespace
}  // namespace pelkor::test
