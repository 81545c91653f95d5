#pragma once
// The main window's behaviour without the toolkit: the window's state, the families of behaviour
// that work on it (scene display, panel states, strips and keys, global controls, channel options,
// list editing, project commands, playback, upload, controller settings, undo, rest pose,
// recording, game controllers) and the one path that runs the window's commands. The commands
// themselves are rows of the window's table (window_table.h): each names the family method it
// calls, its busy gate and what a refusal puts back (command.h), so the router holds no code of
// any one command. A reader looking for "what does Play do" opens playback.h; for "when may it
// run", its row. The port itself is the port session's.
//
// Guarantees that hold for every method:
//  - It runs on the caller's thread and returns when its step is done; long work (an upload,
//    playback) goes on in later steps the timers bring, so the window keeps repainting.
//  - It reaches the screen only through MainView and Dialogs, the controller only through the
//    Port, which only the PortSession opens and closes.
//  - Setting the view raises no handler, so no method re-enters another one through the view.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "link/port_list.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/closing.h"
#include "presenter/command.h"
#include "presenter/command_targets.h"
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
#include "presenter/window_title.h"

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

  // ---- The window's commands -------------------------------------------------------------------
  // Runs `command` (a row of the window's table, command.h) as its row says: its gate first;
  // refused, nothing runs and its put-back shows what is in force again; admitted, it runs once,
  // within its undo step. A show is stopped first for a kStopShow command, and a command that
  // ran after stopping one and left a scene selected (a new or opened project) ends with every
  // panel usable, as selecting that scene would. After every command but a kNone one the session
  // reports a port that failed on the way. False: refused, nothing ran.
  bool Run(const Command& command);
  // The same for the command of menu item `item`, or of the handler `name` ("AddSceneClick",
  // "WxSlider7Scroll"): what tools and tests use. Throws std::out_of_range for an item or a
  // name that no row has.
  bool Run(ids::Menu item);
  bool Run(const std::string& name);

  // ---- Events that are no row of the window's table --------------------------------------------
  // Those that send or edit pass the busy gate (a live move as Gate::kLive, an edit as kFree)
  // and join the undo steps as the rows do.

  // The close request (the close button, "Zakończ"). True: the window may be destroyed, the
  // port is closed. False: it stays, either because the save prompt kept it or because it waits
  // for what must reach the controller first (an upload's closing steps, the figure parked; see
  // closing.h), saying so meanwhile; once that is done the view is asked to close again, and
  // that request is let go. A take under way ends first, so it is in the list the save prompt
  // offers to keep. An upload goes on while the prompt is up; after it a question says that it
  // is under way and asks whether to take it back and close (No, or Cancel in the prompt,
  // leaves it going on).
  bool OnClose() {
    if (closing_.Over()) return true;
    if (closing_.Waiting()) return false;
    EndTakeBeforeClose();
    if (!project_.OnClose()) return false;
    return closing_.Begin();
  }
  // The window waits to close (OnClose returned false for that reason).
  bool ClosingWaits() const { return closing_.Waiting(); }
  // A close that may not wait keeps a modified project before anything else: an upload's closing
  // steps can take seconds (the EEPROM erase), and a session that ends meanwhile must not take
  // the work with it.
  ProjectCommands::ForcedClose OnForcedClose(const std::string& folder, const std::string& stamp) {
    EndTakeBeforeClose();
    ProjectCommands::ForcedClose closed = project_.KeepModified(folder, stamp);
    closing_.Now();
    return closed;
  }
  // The frame's key (PelkorFrmKeyDown): a run of one channel's keys is one undo step.
  // `command`: Ctrl or Alt is held (the key is then a menu shortcut, never a channel step).
  void PelkorFrmKeyDown(int key, bool command = false) {
    const int channel = command ? 0 : Strips::KeyChannel(key);
    const Gesture gesture = channel != 0 ? Gesture{Gesture::Kind::kKeys, channel} : Gesture{};
    Guarded(
        Gate::kLive, [&] { strips_.PelkorFrmKeyDown(key, command); }, gesture);
  }
  // A slider's thumb was released: the drag is one step from here on.
  void ScrollReleased() { history_.ScrollReleased(); }
  // The work timer: the next step of an upload, and the closing's once the upload is over.
  void StepWork() {
    Guarded(Gate::kAlways, [&] {
      upload_.StepWork();
      closing_.UploadStepped();
    });
  }
  // The close timer: the next step of the closing while the window waits to close.
  void StepClosing() { closing_.Step(); }
  // The sound timer: the next step of a soundtrack's decoding.
  void StepSound() {
    Guarded(Gate::kAlways, [&] { music_.StepDecoding(); });
  }
  // A scene chosen elsewhere than in the list box (a block of the timeline), as a click on its
  // row; refused, the list box shows the selection again.
  void SelectScene(int scene) {
    if (!Guarded(Gate::kFree, [&] { list_.SceneListSelected(scene); })) display_.ShowSelection();
  }

  // The game controllers' events since the last ones (game_control.h): live moves of the strips,
  // one undo step while they follow each other.
  void ControllerEvents(const std::vector<input::ControllerEvent>& events) {
    if (events.empty()) return;
    Guarded(Gate::kLive, [&] { game_.ControllerEvents(events); },
        {Gesture::Kind::kDrag, ids::kMenuGameController});
  }
  void ControllersPlugged(std::vector<std::string> names) {
    game_.ControllersPlugged(std::move(names));
  }

  // The timeline window's edits (see timeline_edits.h). A drag is refused while an upload or a
  // show holds the list, as every list edit is; the tap works only while the list plays, and the
  // show then goes on with the next scene where the tap put it (at once, or within the rounding).
  void TimelineBoundaryPress(int first, int last, double t_s) {
    Guarded(Gate::kFree, [&] { timeline_.Press(first, last, t_s); });
  }
  void TimelineBoundaryDrag(double t_s) {
    if (!timeline_.Dragging()) return;
    Guarded(Gate::kFree, [&] { timeline_.DragTo(t_s); },
        {Gesture::Kind::kDrag, kBoundaryDragControl});
  }
  void TimelineBoundaryRelease() {
    timeline_.Release();
    history_.ScrollReleased();
    ShowMenu();
  }
  bool TimelineDragging() const { return timeline_.Dragging(); }
  void TimelineTap(double t_s) {
    Guarded(Gate::kNoUpload, [&] {
      if (!playback_.Playing()) return;
      timeline_.Tap(t_s);
      playback_.Rehold();
    });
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
  // Runs `handler` when `gate` admits it, as Run(const Command&) runs a command of grouping
  // kStep, or of kDrag when `gesture` is a drag. False: refused, nothing ran.
  template <class Handler>
  bool Guarded(Gate gate, Handler&& handler, Gesture gesture = {}) {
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
    if (recording_.Active()) Guarded(Gate::kLive, [&] { recording_.EndTake(); });
  }
  // What a command refused by its gate puts back (see PutBack).
  void PutBackRefused(const Command& command);

  WindowState state_;
  Services services_;
  PortSession session_;
  // Before every family that changes the project or the port, so it follows them all.
  WindowTitle title_;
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
  Closing closing_;
  TimelineEdits timeline_;
  Recording recording_;
  GameControl game_;
  // The families as the window's commands reach them; last, once they all exist.
  CommandTargets targets_;
};

}  // namespace pelkor::presenter
