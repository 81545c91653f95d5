#pragma once
// The one way to stand up the presenter, or its families, on fake services: the view, the
// scripted dialogs, a recording port, the two timers and the shared virtual clock. Tests read and
// drive the fakes directly.
//
//   Rig         the whole presenter, not yet started
//   StartedRig  the whole presenter started on one serial port, with what start-up sent forgotten
//   Families    the families alone on a window state of their own, wired as the presenter wires
//               them, so a test can lay out any scene list (even one the window cannot reach)
//   User        what the user does to the window, as the window delivers it

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "fake_dialogs.h"
#include "fake_output.h"
#include "fake_port.h"
#include "fake_view.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/controller_settings.h"
#include "presenter/global_controls.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "presenter/panel_states.h"
#include "presenter/playback.h"
#include "presenter/scene_display.h"
#include "presenter/strips.h"
#include "presenter/upload.h"
#include "presenter/window_state.h"
#include "scene_builder.h"
#include "virtual_clock.h"

namespace pelkor::presenter::test {

// The serial port of the started rigs.
inline const char* const kDevice = "/dev/ttyS0";

// The enumerator of a machine whose serial ports are `names`.
inline link::PortEnumerator PortsNamed(std::vector<std::string> names) {
  return [names] {
    link::PortList list;
    list.names = names;
    list.count = static_cast<int>(names.size());
    return list;
  };
}

// Every service a presenter or a family of it takes, faked; the port knows `devices`.
struct FakeServices {
  explicit FakeServices(std::set<std::string> devices = {}) : port(std::move(devices)) {}
  Services Wired() {
    return Services{view,        dialogs,     port,  scene_timer, work_timer,
                    sound_timer, close_timer, clock, &output};
  }

  // A timer's time passes: the clock moves on by what the timer was armed for, plus `late_ms`
  // (the clock stands where it was when the timer was armed), and the timer stops. False, and a
  // failure, when the timer was not running.
  bool Elapse(ManualTimer& timer, int late_ms = 0) {
    EXPECT_TRUE(timer.running);
    if (!timer.running) return false;
    clock.Advance(std::chrono::milliseconds(timer.armed_ms + late_ms));
    timer.running = false;
    return true;
  }
  // The sound timer's events, each calling `step`, until the decoding under way is done (the
  // clock stands: the steps are work, not waits). False, and a failure, after many steps more
  // than any test file takes.
  template <class Step>
  bool DecodeAll(Step step) {
    for (int steps = 0; sound_timer.running; ++steps) {
      EXPECT_LT(steps, 1000) << "the decoding does not end";
      if (steps >= 1000) return false;
      sound_timer.running = false;
      step();
    }
    return true;
  }

  FakeView view;
  ScriptedDialogs dialogs;
  RecordingPort port;
  ManualTimer scene_timer;
  ManualTimer work_timer;
  ManualTimer sound_timer;
  ManualTimer close_timer;
  pelkor::test::VirtualClock clock;
  FakeOutput output{clock};
};

// What the user does to the window, as the window delivers it (the control changes, then its
// handler runs). `Handlers` is WindowHandlers or Families: both take the same calls.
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

// The handlers User calls, reaching the whole presenter as the window's rows deliver them: by
// the handler names the rows give them.
struct WindowHandlers {
  MainPresenter& presenter;

  void WxCheckBoxClick(int n) { presenter.Run("WxCheckBox" + std::to_string(n) + "Click"); }
  void WxSliderScroll(int n) { presenter.Run("WxSlider" + std::to_string(n) + "Scroll"); }
  void WxEditEnter(int n) { presenter.Run("WxEdit" + std::to_string(n) + "Enter"); }
  void PelkorFrmKeyDown(int key) { presenter.PelkorFrmKeyDown(key); }
  void GlobalSpeedScroll() { presenter.Run("GlobalSpeedScroll"); }
  void SignalEnableClick() { presenter.Run("SignalEnableClick"); }
  void OnOffAllClick() { presenter.Run("OnOffAllClick"); }
  void MenuInvertChannel() { presenter.Run(ids::kMenuInvertChannel); }
  void MenuBinChannel() { presenter.Run(ids::kMenuBinChannel); }
};

struct Rig : FakeServices {
  explicit Rig(std::set<std::string> devices = {}, link::PortEnumerator enumerate = {})
      : FakeServices(std::move(devices)), presenter(Wired(), std::move(enumerate)) {}

  // The timers' events once their time has passed.
  void FireWorkTimer() {
    if (Elapse(work_timer)) presenter.StepWork();
  }
  void FireCloseTimer() {
    if (Elapse(close_timer)) presenter.StepClosing();
  }
  void FireSceneTimer(int late_ms = 0) {
    if (Elapse(scene_timer, late_ms)) presenter.Run("SceneTimerTimer");
  }
  bool FinishDecoding() {
    return DecodeAll([this] { presenter.StepSound(); });
  }

  MainPresenter presenter;
  WindowHandlers handlers{presenter};
  User<WindowHandlers> user{view, dialogs, handlers};
};

// The presenter after start-up on the one serial port kDevice, with what start-up sent forgotten.
struct StartedRig : Rig {
  StartedRig() : Rig({kDevice}, PortsNamed({kDevice})) {
    presenter.Start();
    port.Forget();
  }
};

// The families alone, on the port kDevice opened, the scene panel enabled and the strips cleared
// as at start-up; nothing sent yet. Lay() gives them a scene list.
struct Families : FakeServices {
  Families() : FakeServices({kDevice}) {
    session.StartUp();
    state.ScenePanelEnabled = true;
    display.ClearScene();
    port.Forget();
  }
  explicit Families(const scenes::SceneTable& table) : Families() { Lay(table); }

  // The scenes of `table` in the table and the list box, scene 0 selected and shown, nothing
  // modified; then the port's record is cleared.
  void Lay(const scenes::SceneTable& table) {
    state.Project.Load(table);
    display.RefreshSceneList();
    state.Project.MarkSaved();
    port.Forget();
  }
  void Lay(const std::vector<pelkor::test::SceneRow>& rows) { Lay(pelkor::test::MakeTable(rows)); }
  // What selecting scene `index` in the list shows.
  void Select(int index) {
    display.Select(index);
    display.MakeScene(index);
    port.Forget();
  }
  // The timers' events once their time has passed.
  void FireSceneTimer(int late_ms = 0) {
    if (Elapse(scene_timer, late_ms)) playback.SceneTimerTimer();
  }
  void FireWorkTimer() {
    if (Elapse(work_timer)) upload.StepWork();
  }
  bool FinishDecoding() {
    return DecodeAll([this] { music.StepDecoding(); });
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

  WindowState state;
  PortSession session{view, dialogs, port, PortsNamed({kDevice})};
  SceneDisplay display{state, view, port};
  PanelStates panels{state, view};
  ControllerSettings settings{state, view, dialogs, port, session};
  Strips strips{state, view, port, display};
  GlobalControls global{state, view, session, display, strips};
  ChannelOptionDialogs options{state, view, dialogs, display};
  Music music{state, view, dialogs, &output, clock, sound_timer};
  Playback playback{state, view, port, session, scene_timer, music, display, panels};
  Upload upload{state, view, dialogs, port, session, work_timer, clock};
  User<Families> user{view, dialogs, *this};
};

}  // namespace pelkor::presenter::test
