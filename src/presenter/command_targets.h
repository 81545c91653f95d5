#pragma once
// What the window's commands reach: the window's state, its view and every family of behaviour,
// each by its type. A row names the family method it calls (Calls<&ListEditing::AddSceneClick>)
// and the path that runs commands hands it the targets; no code stands between the two.

#include <string>
#include <tuple>
#include <utility>

#include "presenter/command.h"

namespace pelkor::presenter {

struct WindowState;
class MainView;
class PortSession;
class ControllerSettings;
class Strips;
class GlobalControls;
class ChannelOptionDialogs;
class ListEditing;
class ProjectCommands;
class Music;
class Playback;
class Upload;
class EditHistory;
class RestPoseCommands;
class Recording;
class GameControl;

class CommandTargets {
 public:
  CommandTargets(WindowState& state, MainView& view, PortSession& session,
                 ControllerSettings& settings, Strips& strips, GlobalControls& global,
                 ChannelOptionDialogs& options, ListEditing& list, ProjectCommands& project,
                 Music& music, Playback& playback, Upload& upload, EditHistory& history,
                 RestPoseCommands& rest, Recording& recording, GameControl& game)
      : all_(state, view, session, settings, strips, global, options, list, project, music,
             playback, upload, history, rest, recording, game) {}

  // The one object of type `T` (WindowState, MainView or a family).
  template <class T>
  T& Get() const {
    return std::get<T&>(all_);
  }

 private:
  std::tuple<WindowState&, MainView&, PortSession&, ControllerSettings&, Strips&, GlobalControls&,
             ChannelOptionDialogs&, ListEditing&, ProjectCommands&, Music&, Playback&, Upload&,
             EditHistory&, RestPoseCommands&, Recording&, GameControl&>
      all_;
};

namespace detail {

template <class Method>
struct MethodOf;
template <class T>
struct MethodOf<void (T::*)()> {
  using Target = T;
  static constexpr bool kTakesArg = false;
};
template <class T>
struct MethodOf<void (T::*)(int)> {
  using Target = T;
  static constexpr bool kTakesArg = true;
};

template <auto Method>
void CallMethod(CommandTargets& targets, int arg) {
  using Of = MethodOf<decltype(Method)>;
  auto& target = targets.Get<typename Of::Target>();
  if constexpr (Of::kTakesArg) {
    (target.*Method)(arg);
  } else {
    (void)arg;
    (target.*Method)();
  }
}

}  // namespace detail

// The command `name` answering `event`, calling `Method` (a method of a family, the view or the
// state, taking nothing or the row's number) with `arg`.
template <auto Method>
Command Calls(EventKind event, std::string name, int arg = 0) {
  Command command;
  command.event = event;
  command.name = std::move(name);
  command.action = &detail::CallMethod<Method>;
  command.arg = arg;
  return command;
}

// The command `name` answering `event` that does `action`: for a command that is no one family's
// method (it chooses between two).
inline Command Does(EventKind event, std::string name, Command::Action action) {
  Command command;
  command.event = event;
  command.name = std::move(name);
  command.action = action;
  return command;
}

}  // namespace pelkor::presenter

// A command named after the method it calls, so a row cannot name one handler and call
// another: PELKOR_COMMAND(kMenu, ProjectCommands, MenuSaveFile) is "MenuSaveFile".
#define PELKOR_COMMAND(event, Target, method) \
  ::pelkor::presenter::Calls<&Target::method>((event), #method)
// A numbered command whose number stands inside the method's name: PELKOR_NUMBERED(kScroll,
// Strips, WxSlider, Scroll, 7) is "WxSlider7Scroll", calling Strips::WxSliderScroll(7).
#define PELKOR_NUMBERED(event, Target, stem, tail, n) \
  ::pelkor::presenter::Calls<&Target::stem##tail>((event), #stem + std::to_string(n) + #tail, (n))
