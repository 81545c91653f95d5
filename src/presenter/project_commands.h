#pragma once
// The project commands: new, open, save, save as, and closing the window, with the prompts that
// keep a modified project from being lost.

#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class ProjectCommands {
 public:
  ProjectCommands(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
                  SceneDisplay& display)
      : state_(state), view_(view), dialogs_(dialogs), port_(port), display_(display) {}

  void MenuNewFile();
  void MenuOpenFile();
  void MenuSaveFileAs();
  void MenuSaveFile();
  // Window close request. True: the window may be destroyed, and the port has been closed.
  // False: the window stays open and the port stays as it was.
  bool OnClose();

 private:
  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  SceneDisplay& display_;
};

}  // namespace pelkor::presenter
