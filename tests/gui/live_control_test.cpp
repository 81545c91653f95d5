// Live control on the real window: real clicks, keys and typing reach the strips, and the frames
// they send arrive on the pseudo-terminal that is the window's serial port.

#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <string>
#include <vector>

#include "presenter/ids.h"
#include "scene_builder.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

class LiveControlTest : public WindowTest {
 protected:
  void ClickCentre(int id) {
    wxWindow* control = frame_->Control(id);
    const wxSize size = control->GetClientSize();
    wxUIActionSimulator sim;
    sim.MouseMove(control->ClientToScreen(wxPoint(size.x / 2, size.y / 2)));
    Pump(30);
    sim.MouseClick();
    Pump(120);
  }
  // Types one key (with `modifiers`) into whatever holds the focus. With no window manager, X
  // gives keys to the window under the pointer: it stays on the frame.
  void Type(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator sim;
    sim.MouseMove(frame_->ClientToScreen(wxPoint(300, 10)));
    Pump(20);
    sim.Char(key, modifiers);
    Pump(80);
  }
  // What the line received since the last call, waiting for `count` bytes at most a second.
  std::string Received(std::size_t count) {
    const Bytes bytes = pty_.WaitForBytes(count, std::chrono::seconds(1));
    pty_.Clear();
    return ToHex(bytes);
  }
  int Slider(int channel) { return Get<wxSlider>(ids::PositionSliderId(channel))->GetValue(); }
};

TEST_F(LiveControlTest, ClickKeysAndFieldsDriveChannelOne) {
  ASSERT_EQ(pty_.WaitForBytes(90).size(), 90u);  // the start-up scene
  pty_.Clear();

  ClickCentre(ids::CheckBoxId(1));
  ASSERT_TRUE(Get<wxCheckBox>(ids::CheckBoxId(1))->IsChecked());
  EXPECT_EQ(Received(5), ToHex(FromHex("ff 01 7d 14 00")));

  // The click handed the focus back to the window: the key 1 steps channel 1 by +10.
  Type('1');
  EXPECT_EQ(Received(5), ToHex(FromHex("ff 01 7f 94 00")));  // 510 at speed 20
  EXPECT_EQ(Slider(1), 510);

  // Shift changes nothing: Shift+A is A, channel 11 up (unchecked, so nothing is sent).
  Type('a', wxMOD_SHIFT);
  EXPECT_EQ(Slider(11), 510);

  // Typed into the position field, the key 1 is text, not a step.
  auto* field = Get<wxTextCtrl>(ids::PositionEditId(1));
  field->SetFocus();
  Pump(50);
  field->ChangeValue("");
  Type('2');
  Type('1');
  EXPECT_EQ(field->GetValue(), "21");
  EXPECT_EQ(Slider(1), 510);
  EXPECT_EQ(Received(1), "");

  // Enter sends what was typed, and the focus returns to the window.
  field->ChangeValue("");
  for (int key : {'2', '5', '0'}) Type(key);
  Type(WXK_RETURN);
  EXPECT_EQ(Slider(1), 250);
  EXPECT_EQ(Received(5), ToHex(FromHex("ff 01 3e 94 00")));  // 250 at speed 20
  Type('q');
  EXPECT_EQ(Received(5), ToHex(FromHex("ff 01 3c 14 00")));  // 240
  EXPECT_EQ(Slider(1), 240);
}

}  // namespace
}  // namespace pelkor::test
