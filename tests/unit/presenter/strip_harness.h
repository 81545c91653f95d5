#pragma once
// Helpers for the live-control tests: a started presenter with a port open, user actions as the
// window delivers them (the control changes, then its handler runs), the channel options set
// through their dialogs, and the live-control families alone on a state a test builds (for scene
// tables the window cannot reach without the project commands).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_dialogs.h"
#include "fake_port.h"
#include "fake_view.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/global_controls.h"
#include "presenter/ids.h"
#include "presenter/scene_display.h"
#include "presenter/strips.h"
#include "rig.h"
#include "scene_builder.h"

namespace pelkor::presenter::test {

inline const char* const kDevice = "/dev/ttyUSB0";

// What the user does to the window, as the window delivers it to the presenter. `Handlers` is
// MainPresenter or a Family below: both take the same calls.
template <class Handlers>
struct User {
  FakeView& view;
  ScriptedDialogs& dialogs;
  Handlers& on;

  void Check(int channel, bool checked) {
    view.SetChecked(ids::CheckBoxId(channel), checked);
    on.WxCheckBoxClick(channel);
  }
  void Position(int channel, int value) {
    view.SetValue(ids::PositionSliderId(channel), value);
    on.WxSliderScroll(channel);
  }
  void Speed(int channel, int value) {
    view.SetValue(ids::SpeedSliderId(channel), value);
    on.WxSliderScroll(18 + channel);
  }
  void TypePosition(int channel, const std::string& text) {
    view.SetText(ids::PositionEditId(channel), text);
    on.WxEditEnter(channel);
  }
  void TypeSpeed(int channel, const std::string& text) {
    view.SetText(ids::SpeedEditId(channel), text);
    on.WxEditEnter(18 + channel);
  }
  void Key(int code) { on.PelkorFrmKeyDown(code); }
  void GlobalSpeed(int value) {
    view.SetValue(ids::kGlobalSpeed, value);
    on.GlobalSpeedScroll();
  }
  void SignalEnable(bool checked) {
    view.SetChecked(ids::kSignalEnable, checked);
    on.SignalEnableClick();
  }
  // Confirms the two option dialogs with these channels (1..18) ticked.
  void Inverted(const std::vector<int>& channels) {
    Choose(channels);
    on.MenuInvertChannel();
  }
  void TwoState(const std::vector<int>& channels) {
    Choose(channels);
    on.MenuBinChannel();
  }

 private:
  void Choose(const std::vector<int>& channels) {
    std::vector<int> indices;
    for (int c : channels) indices.push_back(c - 1);
    dialogs.channels.push_back(indices);
  }
};

// The presenter after start-up on one serial port, with what start-up sent forgotten.
struct Started {
  Started() : rig({kDevice}, PortsNamed({kDevice})) {
    rig.presenter.Start();
    rig.port.Forget();
  }
  Rig rig;
  User<MainPresenter> user{rig.view, rig.dialogs, rig.presenter};
  const scenes::Scene& Selected() const {
    return rig.presenter.Table()[rig.view.Selection(ids::kSceneList)];
  }
};

// The live-control families alone, wired as MainPresenter wires them, on the scenes of `table`
// (the first one selected), with a port open and nothing sent yet.
struct Family {
  explicit Family(const scenes::SceneTable& table) {
    session.StartUp();
    state.ScenePanelEnabled = true;
    display.ClearScene();
    state.Project.Load(table);
    display.RefreshSceneList();
    state.Project.MarkSaved();
    port.Forget();
  }

  // The handlers the window binds, as MainPresenter forwards them.
  void WxCheckBoxClick(int n) { strips.WxCheckBoxClick(n); }
  void WxSliderScroll(int n) { strips.WxSliderScroll(n); }
  void WxEditEnter(int n) { strips.WxEditEnter(n); }
  void PelkorFrmKeyDown(int key) { strips.PelkorFrmKeyDown(key); }
  void GlobalSpeedScroll() { global.GlobalSpeedScroll(); }
  void SignalEnableClick() { global.SignalEnableClick(); }
  void OnOffAllClick() { global.OnOffAllClick(); }
  void MenuInvertChannel() { options.MenuInvertChannel(); }
  void MenuBinChannel() { options.MenuBinChannel(); }

  FakeView view;
  ScriptedDialogs dialogs;
  RecordingPort port{{kDevice}};
  PortSession session{view, dialogs, port, PortsNamed({kDevice})};
  WindowState state;
  SceneDisplay display{state, view, port};
  Strips strips{state, view, port, display};
  GlobalControls global{state, view, session, display, strips};
  ChannelOptionDialogs options{state, view, dialogs, display};
  User<Family> user{view, dialogs, *this};
};

using Bytes = std::vector<std::uint8_t>;

// One move frame as the wire carries it: ff, channel, pair(position, speed), address. `position`
// is what is transmitted (already mirrored for an inverted channel).
inline Bytes Move(int channel, int position, int speed, int address = 0) {
  return {0xFF, static_cast<std::uint8_t>(channel), static_cast<std::uint8_t>(position >> 2),
          static_cast<std::uint8_t>(((position & 3) << 6) | speed),
          static_cast<std::uint8_t>(address)};
}

// Frames one after another.
inline Bytes Cat(std::initializer_list<Bytes> frames) {
  Bytes all;
  for (const Bytes& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

// Readable bytes for comparisons: a mismatch prints both as hex.
inline std::string Hex(const Bytes& bytes) {
  return pelkor::test::ToHex(bytes);
}

}  // namespace pelkor::presenter::test
