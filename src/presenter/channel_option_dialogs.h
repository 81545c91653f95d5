#pragma once
// The channel options: which channels are inverted and which are two-state, chosen in their two
// dialogs, and what a change of kind does to the strips and the scenes.

#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class ChannelOptionDialogs {
 public:
  ChannelOptionDialogs(WindowState& state, MainView& view, Dialogs& dialogs,
                       SceneDisplay& display)
      : state_(state), view_(view), dialogs_(dialogs), display_(display) {}

  void MenuInvertChannel();
  void MenuBinChannel();

 private:
  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  SceneDisplay& display_;
};

}  // namespace pelkor::presenter
