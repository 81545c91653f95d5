#pragma once
// The main window's behaviour without the toolkit: the window's state and one method per event
// handler, named after the handler. Each handler is a one-line forward into the family that owns
// the behaviour (scene display, panel states, strips and keys, global controls, channel options,
// list editing, project commands, playback, upload, controller settings), behind one busy gate;
// the port itself is the port session's. A reader looking for "what does Play do" opens that
// family's file pair.
//
// Guarantees that hold for every method:
//  - It runs on the caller's thread and returns when its step is done; long work (an upload,
//    playback) goes on in later steps the timers bring, so the window keeps repainting.
//  - It reaches the screen only through MainView and Dialogs, the controller only through the
//    Port, which only the PortSession opens and closes.
//  - Setting the view raises no handler, so no method re-enters another one through the view.

#include <memory>

#include "link/port_list.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/controller_settings.h"
#include "presenter/edit_history.h"
#include "presenter/game_control.h"
#include "presenter/global_controls.h"
#include "presenter/ids.h"
#include "presenter/list_editing.h"
#include "presenter/music.h"
#include "presenter/panel_states.h"
#include "presenter/playback.h"
#include "presenter/port_session.h"
#include "presenter/project_commands.h"
#include "presenter/rest_pose.h"
#include "presenter/recording.h"
#include "presenter/scene_display.h"
#include "presenter/services.h"
#include "presenter/strips.h"
#include "presenter/timeline_edits.h"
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
  // port at 9600 or "Brak Portu COM" when there is none; a port that cannot be opened is told in a
  // notice that does not hold the window back); ClearScene; every scene cleared; no
  // project file; scene 0 "Pusta scena" with delay 10; RefreshSceneList, which sends channels 1..18
  // "off" to address 0 (90 bytes); all channel options false. Ends with the focus on the frame.
  void Start();

  // Opens the project file `path` (made absolute against the working folder) as "Otwórz" does
  // once its dialog is confirmed; meant for a file named when the program starts, after Start().
  // A file that cannot be opened shows the open error and leaves the project as it was.
  void OpenAtStartup(const std::string& path);

  // ---- Handlers, one per binding family of the window's event table. --------------------------
  // Each passes the busy gate first (Admit): while an upload or a show holds the port and the
  // scene list, a handler that would send, reopen the port or edit the list does not run, so
  // nothing comes between a program's begin frame and its end marker and no list edit runs while
  // a show plays. New, Open and the uploads stop a show first, as Stop does, and then go on. A
  // refused radio item gets its tick put back on the item in force. After every handler the
  // session reports a port that failed on the way, and a show under way then stops as Stop does.

  // A close during an upload first finishes the upload's closing steps (see Upload::FinishNow).
  // With park on exit, the rest pose goes out at the capped speed before the port closes.
  // A take under way ends first, so it is in the list the save prompt offers to keep.
  bool OnClose() {
    EndTakeBeforeClose();
    upload_.FinishNow();
    if (!project_.OnClose()) return false;
    rest_.Park();
    session_.Close();
    return true;
  }
  // A close that may not wait keeps a modified project before anything else: an upload's closing
  // steps can take seconds (the EEPROM erase), and a session that ends meanwhile must not take
  // the work with it.
  ProjectCommands::ForcedClose OnForcedClose(const std::string& folder, const std::string& stamp) {
    EndTakeBeforeClose();
    ProjectCommands::ForcedClose closed = project_.KeepModified(folder, stamp);
    upload_.FinishNow();
    rest_.ParkNow();
    session_.Close();
    return closed;
  }
  // `command`: Ctrl or Alt is held (the key is then a menu shortcut, never a channel step).
  void PelkorFrmKeyDown(int key, bool command = false) {
    const int channel = command ? 0 : Strips::KeyChannel(key);
    const Gesture gesture = channel != 0 ? Gesture{Gesture::Kind::kKeys, channel} : Gesture{};
    Run(
        Gate::kLive, [&] { strips_.PelkorFrmKeyDown(key, command); }, gesture);
  }

  void MenuNewFile() {
    Run(Gate::kStopShow, [&] { project_.MenuNewFile(); });
  }
  void MenuOpenFile() {
    Run(Gate::kStopShow, [&] { project_.MenuOpenFile(); });
  }
  // "Dołącz ścieżkę dźwiękową…" and "Odłącz ścieżkę dźwiękową".
  void MenuAttachSoundtrack() {
    Run(Gate::kStopShow, [&] { music_.MenuAttachSoundtrack(); });
  }
  void MenuDetachSoundtrack() {
    Run(Gate::kStopShow, [&] { music_.MenuDetachSoundtrack(); });
  }
  // "Cofnij" and "Ponów".
  void MenuUndo() {
    Run(Gate::kFree, [&] {
      if (!UndoRefused()) history_.MenuUndo();
    });
  }
  void MenuRedo() {
    Run(Gate::kFree, [&] {
      if (!UndoRefused()) history_.MenuRedo();
    });
  }
  // A slider's thumb was released: the drag is one step from here on.
  void ScrollReleased() { history_.ScrollReleased(); }
  void MenuSaveFileAs() {
    if (!recording_.Active()) project_.MenuSaveFileAs();
  }
  void MenuSaveFile() {
    if (!recording_.Active()) project_.MenuSaveFile();
  }
  void MenuChannelNames() {
    Run(Gate::kAlways, [&] { project_.MenuChannelNames(); });
  }
  void MenuEraseMemory() {
    Run(Gate::kStopShow, [&] { upload_.MenuEraseMemory(); });
  }
  void MenuEraseAndProgramMemory() {
    Run(Gate::kStopShow, [&] { upload_.MenuEraseAndProgramMemory(); });
  }
  void MenuEraseROM() {
    Run(Gate::kStopShow, [&] { upload_.MenuEraseROM(); });
  }
  void MenuEraseAndProgramROM() {
    Run(Gate::kStopShow, [&] { upload_.MenuEraseAndProgramROM(); });
  }
  void MenuOpenCOM(int k) {
    if (!Run(Gate::kFree, [&] { session_.ChoosePort(k); })) session_.ShowChoice();
  }
  void MenuChangeBoudRate(int code) {
    if (!Run(Gate::kFree, [&] { settings_.MenuChangeBoudRate(code); })) {
      services_.view.MenuCheck(settings_.RateItemInForce(), true);
    }
  }
  void MenuDafaultBoudRate() {
    Run(Gate::kFree, [&] { settings_.MenuDafaultBoudRate(); });
  }
  void MenuSetDeviceAddress() {
    Run(Gate::kFree, [&] { settings_.MenuSetDeviceAddress(); });
  }
  void MenuUserButtonRAM() {
    if (!Run(Gate::kFree, [&] { settings_.MenuUserButtonRAM(); })) RetickButtonSource();
  }
  void MenuUserButtonROM() {
    if (!Run(Gate::kFree, [&] { settings_.MenuUserButtonROM(); })) RetickButtonSource();
  }
  void MenuUserButtonRepeat() {
    Run(Gate::kFree, [&] { settings_.MenuUserButtonRepeat(); });
  }
  void MenuInvertChannel() {
    Run(Gate::kFree, [&] { options_.MenuInvertChannel(); });
  }
  void MenuBinChannel() {
    Run(Gate::kFree, [&] { options_.MenuBinChannel(); });
  }

  // "Pozycja spoczynkowa": remembering and clearing the pose and sending it are refused while an
  // upload or a show holds the port; the safe-start settings change at any time (a show under
  // way reads them when it stops).
  void MenuRestRemember() {
    Run(Gate::kFree, [&] { rest_.MenuRestRemember(); });
  }
  void MenuRestClear() {
    Run(Gate::kFree, [&] { rest_.MenuRestClear(); });
  }
  void MenuGoToRest() {
    Run(Gate::kFree, [&] { rest_.MenuGoToRest(); });
  }
  void MenuSafeStart() {
    Run(Gate::kAlways, [&] { rest_.MenuSafeStart(); });
  }
  void MenuParkOnExit() {
    Run(Gate::kAlways, [&] { rest_.MenuParkOnExit(); });
  }
  void MenuSafeSpeed(int speed) {
    Run(Gate::kAlways, [&] { rest_.MenuSafeSpeed(speed); });
  }

  // "Nagrywaj" (Ctrl+R) and "Nagrywaj na wybranych kanałach…": a take begins, or the one under
  // way ends (recording.h). A take begins only while nothing holds the port and the list.
  void MenuRecord() {
    if (!Run(Gate::kLive, [&] { recording_.MenuRecord(); })) {
      services_.view.MenuCheck(ids::kMenuRecord, recording_.Active());
    }
  }
  void MenuRecordChannels() {
    Run(Gate::kLive, [&] { recording_.MenuRecordChannels(); });
  }

  // The game controllers' events since the last ones (game_control.h): live moves of the strips,
  // one undo step while they follow each other.
  void ControllerEvents(const std::vector<input::ControllerEvent>& events) {
    if (events.empty()) return;
    Run(Gate::kLive, [&] { game_.ControllerEvents(events); },
        {Gesture::Kind::kDrag, ids::kMenuGameController});
  }
  void ControllersPlugged(std::vector<std::string> names) {
    game_.ControllersPlugged(std::move(names));
  }
  // "Kontroler gier…".
  void MenuGameController() {
    Run(Gate::kFree, [&] { game_.MenuGameController(); });
  }

  // Opens the show's timeline, or brings it to the front; allowed at any time (it only shows).
  void MenuShowTimeline() { services_.view.ShowTimeline(); }

  // The timeline window's edits (see timeline_edits.h). A drag is refused while an upload or a
  // show holds the list, as every list edit is; the tap works only while the list plays, and the
  // show then goes on with the next scene where the tap put it (at once, or within the rounding).
  void TimelineBoundaryPress(int first, int last, double t_s) {
    Run(Gate::kFree, [&] { timeline_.Press(first, last, t_s); });
  }
  void TimelineBoundaryDrag(double t_s) {
    if (!timeline_.Dragging()) return;
    Run(Gate::kFree, [&] { timeline_.DragTo(t_s); },
        {Gesture::Kind::kDrag, kBoundaryDragControl});
  }
  void TimelineBoundaryRelease() {
    timeline_.Release();
    history_.ScrollReleased();
    ShowMenu();
  }
  bool TimelineDragging() const { return timeline_.Dragging(); }
  void TimelineTap(double t_s) {
    Run(Gate::kNoUpload, [&] {
      if (!playback_.Playing()) return;
      timeline_.Tap(t_s);
      playback_.Rehold();
    });
  }

  void SceneTimerTimer() {
    Run(Gate::kAlways, [&] { playback_.SceneTimerTimer(); });
  }
  void StepWork() {
    Run(Gate::kAlways, [&] { upload_.StepWork(); });
  }
  void StepSound() {
    Run(Gate::kAlways, [&] { music_.StepDecoding(); });
  }
  void ForAllScenesSelected() {
    if (!Run(Gate::kFree, [&] { list_.ForAllScenesSelected(); })) {
      services_.view.SetSelection(ids::kForAllScenes, -1);
    }
  }
  void LoopEnableButtonClick() { playback_.LoopEnableButtonClick(); }
  // While a take runs, Stop ends the take and does nothing else.
  void StopButtonClick() {
    if (recording_.Active()) {
      Run(Gate::kLive, [&] { recording_.EndTake(); });
      return;
    }
    Run(Gate::kNoUpload, [&] { playback_.StopButtonClick(); });
  }
  void PauseButtonClick() {
    Run(Gate::kNoUpload, [&] { playback_.PauseButtonClick(); });
  }
  void PlayButtonClick() {
    Run(Gate::kNoUpload, [&] { playback_.PlayButtonClick(); });
  }
  void SourceChoiceSelected() { playback_.SourceChoiceSelected(); }
  void GlobalSpeedScroll() {
    Run(Gate::kLive, [&] { global_.GlobalSpeedScroll(); },
        {Gesture::Kind::kDrag, ids::kGlobalSpeed});
  }
  void DeleteSceneClick() {
    Run(Gate::kFree, [&] { list_.DeleteSceneClick(); });
  }
  void AddSceneClick() {
    Run(Gate::kFree, [&] { list_.AddSceneClick(); });
  }
  void SceneOrderControlUp() {
    Run(Gate::kFree, [&] { list_.SceneOrderControlUp(); });
  }
  void SceneOrderControlDown() {
    Run(Gate::kFree, [&] { list_.SceneOrderControlDown(); });
  }
  // The signal switch touches neither the list nor a show's frames: it works during a show (the
  // show goes on unheard while it is off), but not while an upload holds the port.
  void SignalEnableClick() {
    if (!Run(Gate::kNoUpload, [&] { global_.SignalEnableClick(); })) {
      services_.view.SetChecked(ids::kSignalEnable, session_.SignalOn());
    }
  }
  void OnOffAllClick() {
    Run(Gate::kLive, [&] { global_.OnOffAllClick(); });
  }
  // The row the user chose in the list box; SelectScene: a scene chosen elsewhere (a block of
  // the timeline), as a click on its row. Refused, the list box shows the selection again.
  void SceneListSelected() { SelectScene(services_.view.Selection(ids::kSceneList)); }
  void SelectScene(int scene) {
    if (!Run(Gate::kFree, [&] { list_.SceneListSelected(scene); })) display_.ShowSelection();
  }
  void SceneListDoubleClicked() {
    Run(Gate::kFree, [&] { list_.SceneListDoubleClicked(); });
  }
  void WxEditEnter(int n) {
    Run(Gate::kLive, [&] { strips_.WxEditEnter(n); });
  }
  void WxSliderScroll(int n) {
    Run(Gate::kLive, [&] { strips_.WxSliderScroll(n); }, {Gesture::Kind::kDrag, n});
  }
  void WxCheckBoxClick(int n) {
    Run(Gate::kLive, [&] { strips_.WxCheckBoxClick(n); });
  }

  // ---- State (the members of the main window), read-only.
  // ----------------------------------------

  const WindowState& State() const { return state_; }
  const std::string& ProjectPath() const { return state_.ProjectPath; }
  const std::string& ProjectName() const { return state_.ProjectName; }
  const PortSession& Session() const { return session_; }
  const std::string& CurrentPort() const { return session_.CurrentPort(); }
  const std::array<std::string, link::PortList::kMaxKept>& ComPorts() const {
    return session_.ComPorts();
  }
  int ComPortCount() const { return session_.ComPortCount(); }
  int BaudRate() const { return session_.BaudRate(); }
  int ButtonRepeatCount() const { return state_.ButtonRepeatCount; }
  int ButtonSource() const { return state_.ButtonSource; }
  bool Modified() const { return state_.Project.Modified(); }
  bool LoopEnabled() const { return state_.LoopEnabled; }
  bool ScenePanelEnabled() const { return state_.ScenePanelEnabled; }
  const scenes::SceneTable& Table() const { return state_.Scenes.Table(); }
  const channels::ChannelOptions& Options() const { return state_.Options; }
  const scenes::ProjectSettings& Settings() const { return state_.Settings; }
  // The scene list is being played from the computer.
  bool ListPlaying() const { return playback_.Playing(); }
  // A take is being recorded; the last one put into the list.
  bool IsRecording() const { return recording_.Active(); }
  const Recording::Summary& LastTake() const { return recording_.LastTake(); }
  // The soundtrack (none when the project has none) and its decoded sound (null when none or
  // unreadable), for the timeline's waveform.
  const std::optional<scenes::Soundtrack>& Soundtrack() const { return music_.Track(); }
  std::shared_ptr<const audio::Sound> SoundtrackSound() const { return music_.Sound(); }
  // The one selection (SceneDisplay::Selected): -1 for none.
  int SelectedScene() const { return display_.Selected(); }
  // The show on air, as the playback accounts for it (Playback::OnAirNow).
  std::optional<Playback::OnAir> OnAir() { return playback_.OnAirNow(); }

  // ---- What follows the window's state is told, and never asks again and again (the timeline):
  // the project's events (scenes::Project::Subscribe), the selection each time it is shown, the
  // show on air each time it changes, and each new line speed.
  [[nodiscard]] scenes::Subscription SubscribeProject(
      std::function<void(const scenes::ProjectEvent&)> callback) {
    return state_.Project.Subscribe(std::move(callback));
  }
  [[nodiscard]] scenes::Subscription SubscribeSelection(std::function<void(const int&)> callback) {
    return display_.SubscribeSelection(std::move(callback));
  }
  [[nodiscard]] scenes::Subscription SubscribeOnAir(std::function<void(const bool&)> callback) {
    return playback_.SubscribeOnAir(std::move(callback));
  }
  [[nodiscard]] scenes::Subscription SubscribeBaudRate(std::function<void(const int&)> callback) {
    return session_.SubscribeBaudRate(std::move(callback));
  }

 private:
  // What a handler asks of the busy gate.
  enum class Gate {
    kAlways,    // runs whoever holds the port (the timers of the holders themselves)
    kLive,      // a live move of the strips: as kFree, and also while a take is recorded
    kNoUpload,  // refused while an upload holds the port; runs during a show
    kFree,      // refused while an upload or a show holds the port and the list, or a take runs
    kStopShow,  // refused during an upload; a show is stopped first, as Stop does
  };
  // Runs `handler` when the gate admits it, its edits part of `gesture` (one undo step unless it
  // goes on with the gesture before), then lets the session report a failed port; "Cofnij" and
  // "Ponów" then show what they would take. False: refused, nothing ran.
  template <class Handler>
  bool Run(Gate gate, Handler&& handler, Gesture gesture = {}) {
    if (!Admit(gate)) return false;
    const bool stopped = gate == Gate::kStopShow && StopShow();
    history_.Begin(gesture);
    const bool recording = recording_.Active();
    handler();
    if (recording && !recording_.Active()) history_.Interrupt();
    history_.After();
    AfterStoppedShow(stopped);
    // A line lost under a show ends the show as Stop does: nothing it sends arrives any more.
    if (session_.CheckLine()) StopShow();
    history_.ShowMenu(UndoRefused());
    return true;
  }
  bool Admit(Gate gate) const;
  bool UndoRefused() const;
  void ShowMenu() { history_.ShowMenu(UndoRefused()); }
  // Stops a show under way; true when there was one.
  bool StopShow();
  // A command that ran after stopping a show and left a scene selected (a new or opened project)
  // ends with every panel usable, as selecting that scene would.
  void AfterStoppedShow(bool stopped);
  void EndTakeBeforeClose() {
    if (recording_.Active()) Run(Gate::kLive, [&] { recording_.EndTake(); });
  }
  // The push-button item of the source in force ticked again.
  void RetickButtonSource();

  WindowState state_;
  Services services_;
  PortSession session_;
  SceneDisplay display_;
  PanelStates panels_;
  ControllerSettings settings_;
  Strips strips_;
  GlobalControls global_;
  ChannelOptionDialogs options_;
  ListEditing list_;
  ProjectCommands project_;
  Music music_;
  Playback playback_;
  Upload upload_;
  EditHistory history_;
  RestPoseCommands rest_;
  TimelineEdits timeline_;
  Recording recording_;
  GameControl game_;
};

}  // namespace pelkor::presenter
