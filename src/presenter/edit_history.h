#pragma once
// Undo and redo in the window: the user's gestures as steps of the project's history, the two
// menu items, and what an undo or a redo shows.
//
// Guarantees:
//  - One gesture is one step, however many edits it makes: a slider drag from the first scroll
//    to the thumb's release; a run of channel keys on one channel with less than kKeyRunGap
//    between presses; one Enter in a field; one click (a check box, "Wł/Wył wszystkie", a list
//    command); one dialog confirmed, with the scenes it clears. Any other gesture ends the one
//    before.
//  - An undo or a redo selects the scene the step left current, shows it and sends its 18
//    channels as selecting it does (nothing reaches a closed port, so nothing while "Wysyłaj
//    sygnał" is off); the list box shows the scenes' names and order again when the step changed
//    them, and the strips take the channel kinds again when it changed the options.
//  - "Cofnij" and "Ponów" name the step they would take ("Cofnij: usunięcie sceny „Machanie”")
//    and are disabled when there is none, and while an upload or a playback holds the port.

#include "text/translate.h"
#include <string>

#include "exec/clock.h"
#include "presenter/main_view.h"
#include "presenter/project_commands.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// What gesture a handler is part of.
struct Gesture {
  enum class Kind {
    kOnce,  // the handler's edits are one step of their own
    kDrag,  // a slider drag: `control` is the slider's id
    kKeys,  // a channel key: `control` is the channel (1..18)
  };
  Kind kind = Kind::kOnce;
  int control = 0;
};

// The menu texts of the two items, and what goes before a step's description.
inline constexpr const char* kUndoLabel = text::TrNoop("Cofnij");
inline constexpr const char* kRedoLabel = text::TrNoop("Ponów");

class EditHistory {
 public:
  // Keys on one channel closer together than this are one step.
  static constexpr exec::Clock::Duration kKeyRunGap = std::chrono::seconds(1);

  EditHistory(WindowState& state, MainView& view, exec::Clock& clock, SceneDisplay& display,
              ProjectCommands& project)
      : state_(state), view_(view), clock_(clock), display_(display), project_(project) {}

  // Before a handler that may edit the project: continues the open gesture when `gesture` goes
  // on with it (the same slider before its release, a key of the same channel within
  // kKeyRunGap), else ends it and opens a new one.
  void Begin(Gesture gesture);
  // After that handler: a kOnce gesture ends; a drag or a key run stays open for more.
  void After();
  // A slider's thumb was released (or a scroll ended): the drag's step is complete.
  void ScrollReleased();
  // The open gesture ends here, whatever it is (a take ended in the middle of it).
  void Interrupt() { End(); }

  // "Cofnij" and "Ponów".
  void MenuUndo();
  void MenuRedo();

  // Shows the two items as the history and `busy` (an upload or a playback holds the port) say.
  // Touches the view only when a label or state differs from what it last showed.
  void ShowMenu(bool busy);

  // "Cofnij: <step>" or "Cofnij" alone when there is nothing to undo; the same for "Ponów".
  std::string UndoText() const;
  std::string RedoText() const;

 private:
  void End();
  void Show(const scenes::Step& step);

  WindowState& state_;
  MainView& view_;
  exec::Clock& clock_;
  SceneDisplay& display_;
  ProjectCommands& project_;

  Gesture open_;
  bool is_open_ = false;
  exec::Clock::TimePoint last_key_{};

  std::string shown_undo_;
  std::string shown_redo_;
  int shown_state_ = -1;  // the enabled states last shown, as bits; -1: nothing shown yet
};

}  // namespace pelkor::presenter
