#pragma once
// Scene list editing: add, delete, move, select, rename, and apply one setting to every scene.
//
// Guarantees, after every handler:
//  - The list box shows exactly the scenes in use, item k the name of scene k, and the selected
//    item is the one selection, CurrentScene (the scene the strips belong to; SceneDisplay).
//  - Nothing is written beyond the table: adding to a full list is refused with a message box.
//  - A scene name is never empty and always fits the project file (1..255 bytes in Windows-1250,
//    every character one that code page holds): the name dialogs ask again until they get one or
//    are cancelled, saying why a name cannot be taken.
//  - Every change to the list marks the project modified: adding, deleting, renaming, moving and
//    the apply-to-all commands, and the store of the strips that adding and selecting make. A
//    step that leaves every scene as it was (a selection with the strips untouched, a rename to
//    the same name, a value every scene holds already) does not.

#include "text/translate.h"
#include <optional>
#include <string>

#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/ids.h"
#include "presenter/main_view.h"
#include "presenter/panel_states.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

// The message shown when a scene is added to a list that already holds every scene it can.
inline constexpr const char* kListFullText =
    text::TrNoop("Lista scen jest pełna: projekt może mieć najwyżej 2000 scen.");

class ListEditing {
 public:
  ListEditing(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
              SceneDisplay& display, PanelStates& panels)
      : state_(state),
        view_(view),
        dialogs_(dialogs),
        port_(port),
        display_(display),
        panels_(panels) {}

  // Stores the strips into the selected scene, asks for a name and inserts a scene after the
  // selected one, selected, holding what the strips show (a copy of the scene it follows, at the
  // end of the list too); into an empty list it comes as scene 0, cleared. Loads and sends
  // nothing.
  void AddSceneClick();
  // Removes the selected scene and shows and sends the one selected after it (the one before, or
  // the new first). Removing the only scene leaves one "Pusta scena" (in the window's language:
  // EmptySceneName; delay 0, every channel off), sends every channel off to address 0 and clears
  // the strips (delay field 10). With a list that has scenes but no selection nothing is removed.
  void DeleteSceneClick();
  // The selected scene one place towards the start or the end; it stays selected. Nothing is
  // sent and the strips keep what they show.
  void SceneOrderControlUp();
  void SceneOrderControlDown();
  // The user chose row `row` of the list (or a timeline block): enables the scene, execution,
  // list and signal controls, stores the strips into the scene they belonged to, then selects,
  // shows and sends scene `row`. A row below 0 chooses the first scene.
  void SceneListSelected(int row);
  // The user clicked a row of the list box: SceneListSelected with the row the list box shows
  // chosen (the one place the list box is read).
  void SceneListClicked() { SceneListSelected(view_.Selection(ids::kSceneList)); }
  // The list box shows the one selection again (a click that was refused).
  void ShowSelection() { display_.ShowSelection(); }
  // Asks for a new name for the selected scene; the dialog opens with the name it has.
  void SceneListDoubleClicked();
  // Address, delay or speed (the choice's item 0, 1, 2) from the scene fields into every scene
  // in use; the choice returns to no selection.
  void ForAllScenesSelected();

 private:
  void MoveOneItemUp();
  void MoveOneItemDown();
  // Shows `which` until it is cancelled (nothing) or confirmed with a name the file can hold
  // (its Windows-1250 bytes). An empty name asks again at once; any other name that cannot be
  // taken is explained in a message box first.
  std::optional<std::string> AskName(TextDialog which);
  // List items a and b show their scenes' names again.
  void ShowNames(int a, int b);

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  SceneDisplay& display_;
  PanelStates& panels_;
};

}  // namespace pelkor::presenter
