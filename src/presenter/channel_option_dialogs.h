#pragma once
// The channel options: which channels are inverted and which are two-state, chosen in their two
// dialogs, and what a change of kind does to the strips and the scenes.
//
// Guarantees:
//  - Cancelling either dialog changes nothing, and the next opening shows the ticks in force.
//  - Confirming sets that dialog's selection and rebuilds both flag arrays from both selections.
//  - Neither sends anything or shows a scene: a new inversion takes effect with the next command
//    built for the channel.
//  - A channel that changes kind (two-state <-> proportional) gets its strip reset to the new
//    kind's rest state with the box cleared, and is switched off (position and speed 0) in every
//    scene; every other channel keeps its strip and its scene values.
//  - The project is marked modified when the flags changed (the file keeps them, and a two-state
//    change rewrote scenes), never for a confirmation that changed nothing.

#include "channels/channel_options.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class ChannelOptionDialogs {
 public:
  ChannelOptionDialogs(WindowState& state, MainView& view, Dialogs& dialogs, SceneDisplay& display)
      : state_(state), view_(view), dialogs_(dialogs), display_(display) {}

  // "Kanały odwrócone".
  void MenuInvertChannel();
  // "Kanały dwustanowe".
  void MenuBinChannel();

  // The options in force when "Kanały dwustanowe" was last opened.
  const channels::ChannelOptions& OldState() const { return old_state_; }

 private:
  // Channel `channel` (1..18) now is (or no longer is) two-state: its strip's rest state.
  void ResetStrip(int channel, bool two_state);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  SceneDisplay& display_;
  channels::ChannelOptions old_state_;
};

}  // namespace pelkor::presenter
