#pragma once
// The main window's behaviour without the toolkit: the window's state and one method per event
// handler, named after the handler. Each handler is a one-line forward into the family that owns
// the behaviour (scene display, panel states, strips and keys, global controls, channel options,
// list editing, project commands, playback, upload, port selection, controller settings); a
// reader looking for "what does Play do" opens that family's file pair.
//
// Guarantees that hold for every method:
//  - It runs on the caller's thread and returns when its step is done; long work (an upload,
//    playback) goes on in later steps the timers bring, so the window keeps repainting.
//  - It reaches the screen only through MainView and Dialogs, the controller only through the
//    Port.
//  - Setting the view raises no handler, so no method re-enters another one through the view.

#include <memory>

#include "link/port_list.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/controller_settings.h"
#include "presenter/edit_history.h"
#include "presenter/global_controls.h"
#include "presenter/ids.h"
#include "presenter/list_editing.h"
#include "presenter/panel_states.h"
#include "presenter/playback.h"
#include "presenter/port_selection.h"
#include "presenter/project_commands.h"
#include "presenter/scene_display.h"
#include "presenter/services.h"
#include "presenter/strips.h"
#include "presenter/upload.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class MainPresenter {
 public:
  // Keeps references to the services (all must outlive the presenter); `enumerate` is called by
  // Start() to list the serial ports. Nothing is sent and the view is not touched until Start().
  MainPresenter(Services services, link::PortEnumerator enumerate);

  MainPresenter(const MainPresenter&) = delete;
  MainPresenter& operator=(const MainPresenter&) = delete;

  // The start-up actions, once, after every control exists and before the window is shown:
  // port start-up (enumerate, relabel or remove the ten port items, mark the first, open the first
  // port at 9600 or "Brak Portu COM" when there is none); ClearScene; every scene cleared; no
  // project file; scene 0 "Pusta scena" with delay 10; RefreshSceneList, which sends channels 1..18
  // "off" to address 0 (90 bytes); all channel options false. Ends with the focus on the frame.
  void Start();

  // Opens the project file `path` (made absolute against the working folder) as "Otwórz" does
  // once its dialog is confirmed; meant for a file named when the program starts, after Start().
  // A file that cannot be opened shows the open error and leaves the project as it was.
  void OpenAtStartup(const std::string& path);

  // ---- Handlers, one per binding family of the window's event table. --------------------------
  // While an upload holds the port, the handlers that would send, reopen the port or show another
  // scene do nothing (PortFree), so nothing comes between a program's begin frame and its end
  // marker; the families that own the port's other users (playback, controller settings) check it
  // themselves.

  // A close during an upload first finishes the upload's closing steps (see Upload::FinishNow).
  bool OnClose() {
    upload_.FinishNow();
    return project_.OnClose();
  }
  ProjectCommands::ForcedClose OnForcedClose(const std::string& folder, const std::string& stamp) {
    upload_.FinishNow();
    return project_.OnForcedClose(folder, stamp);
  }
  // `command`: Ctrl or Alt is held (the key is then a menu shortcut, never a channel step).
  void PelkorFrmKeyDown(int key, bool command = false) {
    const int channel = command ? 0 : Strips::KeyChannel(key);
    const Gesture gesture = channel != 0 ? Gesture{Gesture::Kind::kKeys, channel} : Gesture{};
    if (PortFree()) Edit(gesture, [&] { strips_.PelkorFrmKeyDown(key, command); });
  }

  void MenuNewFile() {
    if (PortFree()) project_.MenuNewFile();
    ShowMenu();
  }
  void MenuOpenFile() {
    if (PortFree()) project_.MenuOpenFile();
    ShowMenu();
  }
  // "Cofnij" and "Ponów": refused, like the other edits, while an upload or a playback holds the
  // port.
  void MenuUndo() {
    if (!Busy()) history_.MenuUndo();
    ShowMenu();
  }
  void MenuRedo() {
    if (!Busy()) history_.MenuRedo();
    ShowMenu();
  }
  // A slider's thumb was released: the drag is one step from here on.
  void ScrollReleased() { history_.ScrollReleased(); }
  void MenuSaveFileAs() { project_.MenuSaveFileAs(); }
  void MenuSaveFile() { project_.MenuSaveFile(); }
  void MenuEraseMemory() {
    Busying([&] { upload_.MenuEraseMemory(); });
  }
  void MenuEraseAndProgramMemory() {
    Busying([&] { upload_.MenuEraseAndProgramMemory(); });
  }
  void MenuEraseROM() {
    Busying([&] { upload_.MenuEraseROM(); });
  }
  void MenuEraseAndProgramROM() {
    Busying([&] { upload_.MenuEraseAndProgramROM(); });
  }
  void MenuOpenCOM(int k) {
    if (PortFree()) ports_.MenuOpenCOM(k);
  }
  void MenuChangeBoudRate(int code) { settings_.MenuChangeBoudRate(code); }
  void MenuDafaultBoudRate() { settings_.MenuDafaultBoudRate(); }
  void MenuSetDeviceAddress() { settings_.MenuSetDeviceAddress(); }
  void MenuUserButtonRAM() { settings_.MenuUserButtonRAM(); }
  void MenuUserButtonROM() { settings_.MenuUserButtonROM(); }
  void MenuUserButtonRepeat() { settings_.MenuUserButtonRepeat(); }
  void MenuInvertChannel() {
    if (PortFree()) Edit({}, [&] { options_.MenuInvertChannel(); });
  }
  void MenuBinChannel() {
    if (PortFree()) Edit({}, [&] { options_.MenuBinChannel(); });
  }

  void SceneTimerTimer() {
    Busying([&] { playback_.SceneTimerTimer(); });
  }
  void StepWork() {
    Busying([&] { upload_.StepWork(); });
  }
  void ForAllScenesSelected() {
    if (PortFree()) Edit({}, [&] { list_.ForAllScenesSelected(); });
  }
  void LoopEnableButtonClick() { playback_.LoopEnableButtonClick(); }
  void StopButtonClick() {
    Busying([&] { playback_.StopButtonClick(); });
  }
  void PauseButtonClick() {
    Busying([&] { playback_.PauseButtonClick(); });
  }
  void PlayButtonClick() {
    Edit({}, [&] { playback_.PlayButtonClick(); });
  }
  void SourceChoiceSelected() { playback_.SourceChoiceSelected(); }
  void GlobalSpeedScroll() {
    if (PortFree()) {
      Edit({Gesture::Kind::kDrag, ids::kGlobalSpeed}, [&] { global_.GlobalSpeedScroll(); });
    }
  }
  void DeleteSceneClick() {
    if (PortFree()) Edit({}, [&] { list_.DeleteSceneClick(); });
  }
  void AddSceneClick() {
    if (PortFree()) Edit({}, [&] { list_.AddSceneClick(); });
  }
  void SceneOrderControlUp() {
    if (PortFree()) Edit({}, [&] { list_.SceneOrderControlUp(); });
  }
  void SceneOrderControlDown() {
    if (PortFree()) Edit({}, [&] { list_.SceneOrderControlDown(); });
  }
  void SignalEnableClick() {
    if (PortFree()) global_.SignalEnableClick();
  }
  void OnOffAllClick() {
    if (PortFree()) Edit({}, [&] { global_.OnOffAllClick(); });
  }
  void SceneListSelected() {
    if (PortFree()) Edit({}, [&] { list_.SceneListSelected(); });
  }
  void SceneListDoubleClicked() {
    Edit({}, [&] { list_.SceneListDoubleClicked(); });
  }
  void WxEditEnter(int n) {
    if (PortFree()) Edit({}, [&] { strips_.WxEditEnter(n); });
  }
  void WxSliderScroll(int n) {
    if (PortFree()) {
      Edit({Gesture::Kind::kDrag, n}, [&] { strips_.WxSliderScroll(n); });
    }
  }
  void WxCheckBoxClick(int n) {
    if (PortFree()) Edit({}, [&] { strips_.WxCheckBoxClick(n); });
  }

  // ---- State (the members of the main window), read-only.
  // ----------------------------------------

  const WindowState& State() const { return state_; }
  const std::string& ProjectPath() const { return state_.ProjectPath; }
  const std::string& ProjectName() const { return state_.ProjectName; }
  const std::string& CurrentPort() const { return state_.CurrentPort; }
  const std::array<std::string, link::PortList::kMaxKept>& ComPorts() const {
    return state_.ComPorts;
  }
  int ComPortCount() const { return state_.ComPortCount; }
  int BaudRate() const { return state_.BaudRate; }
  int ButtonRepeatCount() const { return state_.ButtonRepeatCount; }
  int ButtonSource() const { return state_.ButtonSource; }
  bool Modified() const { return state_.Project.Modified(); }
  bool LoopEnabled() const { return state_.LoopEnabled; }
  bool ScenePanelEnabled() const { return state_.ScenePanelEnabled; }
  const scenes::SceneTable& Table() const { return state_.Scenes.Table(); }
  const channels::ChannelOptions& Options() const { return state_.Options; }

 private:
  bool PortFree() const { return !upload_.Busy(); }
  // An upload or a playback holds the port, or no scene is open for editing (a show is playing
  // or was stopped): no undo or redo.
  bool Busy() const {
    return upload_.Busy() || services_.scene_timer.IsRunning() || !state_.ScenePanelEnabled;
  }
  void ShowMenu() { history_.ShowMenu(Busy()); }
  // A handler whose edits form the gesture `gesture`; the undo items follow what it did.
  template <typename Handler>
  void Edit(Gesture gesture, Handler handler) {
    history_.Begin(gesture);
    handler();
    history_.After();
    ShowMenu();
  }
  // A handler that may take or give back the port: the undo items follow.
  template <typename Handler>
  void Busying(Handler handler) {
    handler();
    ShowMenu();
  }

  WindowState state_;
  Services services_;
  SceneDisplay display_;
  PanelStates panels_;
  PortSelection ports_;
  ControllerSettings settings_;
  Strips strips_;
  GlobalControls global_;
  ChannelOptionDialogs options_;
  ListEditing list_;
  ProjectCommands project_;
  Playback playback_;
  Upload upload_;
  EditHistory history_;
};

}  // namespace pelkor::presenter
