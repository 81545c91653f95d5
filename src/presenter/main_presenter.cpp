/*
 * Puts together the main window's behaviour and decides when a command may run. A command row goes
 * through Run: Admit checks its gate against the closing, the port session, the take under way and
 * the scene panel flag. If refused, PutBackRefused makes the control show the value in force
 * again. If admitted, the action runs directly or through Guarded, which wraps it in an undo step
 * and checks the line afterwards. The families share one window state, so Start must fill it
 * before commands arrive.
 */
#include "presenter/main_presenter.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "presenter/window_table.h"
#include "scenes/scene_names.h"

namespace pelkor::presenter {

// The families keep what they are given here, so construction order matters. Members are built in
// the order the class declares them, not the order of this list; a family handed another one must
// be declared after it. `targets_` takes nearly all of them and therefore comes last.
MainPresenter::MainPresenter(Services services, link::PortEnumerator enumerate)
    : services_(services),
      session_(services.view, services.dialogs, services.port, std::move(enumerate)),
      title_(state_, services.view, session_),
      display_(state_, services.view, services.port, &session_),
      panels_(state_, services.view),
      settings_(state_, services.view, services.dialogs, services.port, session_),
      strips_(state_, services.view, services.port, display_),
      global_(state_, services.view, session_, display_, strips_),
      options_(state_, services.view, services.dialogs, display_),
      list_(state_, services.view, services.dialogs, services.port, display_, panels_),
      project_(state_, services.view, services.dialogs, display_),
      music_(state_, services.view, services.dialogs, services.audio, services.clock,
             services.sound_timer),
      playback_(state_, services.view, services.port, session_, services.scene_timer, music_,
                display_, panels_),
      upload_(state_, services.view, services.dialogs, services.port, session_, services.work_timer,
              services.clock),
      history_(state_, services.view, services.clock, display_, project_),
      rest_(state_, services.view, services.port, display_),
      closing_(services.view, services.dialogs, session_, upload_, playback_, rest_,
               services.close_timer, services.clock),
      timeline_(state_, services.view),
      recording_(state_, services.view, services.dialogs, services.clock, display_, music_,
                 title_),
      game_(state_, services.view, services.dialogs, strips_),
      targets_(state_, services.view, session_, settings_, strips_, global_, options_, list_,
               project_, music_, playback_, upload_, history_, rest_, recording_, game_) {}

void MainPresenter::Start() {
  // The panel is enabled as the window is built; the keys depend on this flag alone.
  state_.ScenePanelEnabled = true;
  // The port opens before the first scene is shown, so its 18 commands reach the controller.
  session_.StartUp();
  display_.ClearScene();
  state_.ProjectPath.clear();
  state_.ProjectName.clear();
  // The first scene goes out with every channel plain (not inverted, not two-state).
  state_.Project.Renew(scenes::EmptySceneName(), scenes::kDefaultDelay, channels::ChannelOptions{});
  // Runs after Renew, so the list and the strips show the fresh scene rather than the old table.
  display_.RefreshSceneList();
  // The undo entries depend on Gate::kEdit, which reads ScenePanelEnabled; the flag set at the top
  // must already be true here.
  ShowMenu();
  services_.view.FocusFrame();
}

// Answers from the present state alone and changes nothing, so it can be asked repeatedly, also
// just to grey the menu.
bool MainPresenter::Admit(Gate gate) const {
  // A window waiting to close lets nothing else reach the line or the project; only the
  // timers of the work under way go on.
  if (closing_.Waiting() && gate != Gate::kAlways) return false;
  switch (gate) {
    case Gate::kAlways:
      return true;
    case Gate::kLive:
      return !session_.Busy();
    case Gate::kFree:
      return !session_.Busy() && !recording_.Active();
    case Gate::kEdit:
      return Admit(Gate::kFree) && state_.ScenePanelEnabled;
    // Both gates look at who holds the port, not whether it is busy: a holder other than an upload
    // does not refuse them. They differ in Guarded, where kStopShow also ends the show first.
    case Gate::kNoUpload:
    case Gate::kStopShow:
      return session_.HeldBy() != PortSession::Holder::kUpload && !recording_.Active();
    // A take would make kNoUpload refuse, so stopping could not end it. With a take active and the
    // session not busy, this asks kLive and gets true, where kNoUpload gives false.
    case Gate::kHalt:
      return recording_.Active() ? Admit(Gate::kLive) : Admit(Gate::kNoUpload);
    case Gate::kNoTake:
      return !recording_.Active();
  }
  // A gate value with no case above is refused.
  return false;
}

bool MainPresenter::UndoRefused() const {
  return !Admit(Gate::kEdit);
}

bool MainPresenter::Run(const Command& command) {
  // The closing is tested again because Admit lets kAlways through while the window waits, which
  // is meant for timers and not for commands.
  if (!Admit(command.gate) || closing_.Waiting()) {
    PutBackRefused(command);
    return false;
  }
  const auto act = [&] { command.action(targets_, command.arg); };
  // Without grouping the action skips Guarded: no undo step, no stopping of a show, no line check
  // and no menu refresh.
  if (command.grouping == Grouping::kNone) {
    act();
    return true;
  }
  // A drag is known by its control: the next scroll of another one begins another step.
  const Gesture gesture =
      command.grouping == Grouping::kDrag ? Gesture{Gesture::Kind::kDrag, command.id} : Gesture{};
  // Guarded asks the gate a second time; nothing has run in between, so the answer is the same.
  return Guarded(command.gate, act, gesture);
}

bool MainPresenter::Run(ids::Menu item) {
  const Command* command = MenuCommand(item);
  if (command == nullptr) {
    throw std::out_of_range("no command for menu item " + std::to_string(item));
  }
  return Run(*command);
}

bool MainPresenter::Run(const std::string& name) {
  const Command* command = CommandNamed(name);
  if (command == nullptr) throw std::out_of_range("no command named " + name);
  return Run(*command);
}

void MainPresenter::PutBackRefused(const Command& command) {
  const PutBack& back = command.put_back;
  // This kind brings its own function to redraw the control and needs no value, so it is handled
  // before `in_force` is looked at.
  if (back.kind == PutBack::Kind::kShown) {
    back.show(targets_);
    return;
  }
  if (back.in_force == nullptr) return;
  const int in_force = back.in_force(targets_);
  MainView& view = services_.view;
  switch (back.kind) {
    case PutBack::Kind::kNothing:
    case PutBack::Kind::kShown:
      break;
    case PutBack::Kind::kRadio:
      // For a radio group the value is itself the menu item to mark, not the refused command's id;
      // the tick below marks the command's own item.
      view.MenuCheck(in_force, true);
      break;
    case PutBack::Kind::kTick:
      view.MenuCheck(command.id, in_force != 0);
      break;
    case PutBack::Kind::kCheck:
      view.SetChecked(command.id, in_force != 0);
      break;
    case PutBack::Kind::kSelection:
      view.SetSelection(command.id, in_force);
      break;
  }
}

// The result tells Guarded whether a show was really ended, which AfterStoppedShow needs once the
// handler has run.
bool MainPresenter::StopShow() {
  if (!playback_.Playing()) return false;
  playback_.StopShow();
  return true;
}

void MainPresenter::AfterStoppedShow(bool stopped) {
  if (stopped && display_.Selected() >= 0) playback_.EnablePanels();
}

void MainPresenter::OpenAtStartup(const std::string& path) {
  // The title and later saves show and use the full path, whatever folder the program ran in.
  std::error_code error;
  // The overload with an error code reports failure without throwing; the path is then opened as
  // it was given. An empty path is also passed on unchanged, so it never turns into the working
  // folder.
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  project_.OpenPath(error || path.empty() ? path : absolute.string());
  services_.view.FocusFrame();
}

}  // namespace pelkor::presenter
