#pragma once
// Scene display: between the scene list and the strips. Every family that shows or stores a
// scene calls these; none copies them.

#include <string>

#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/window_state.h"
#include "scenes/publisher.h"

namespace pelkor::presenter {

// Takes the strips' changes while a take runs.
class StripCapture {
 public:
  virtual ~StripCapture() = default;
  virtual void Capture() = 0;
};

class SceneDisplay {
 public:
  // With `session`, the first scene sent after the port opens is a gentle one when safe start
  // is on (see MakeScene).
  SceneDisplay(WindowState& state, MainView& view, link::Port& port,
               const PortSession* session = nullptr)
      : state_(state), view_(view), port_(port), session_(session) {}

  // Strips to position 500, speed 20, unchecked; GlobalSpeed 20, SceneAddress 0, SceneDelay 10.
  // Sends nothing and leaves the table alone.
  void ClearScene();
  // Stores the strips and the two scene fields into scene `index` (never its name); the focus
  // returns to the frame. The project is modified only when the scene held other values. Only
  // scenes in use are written: any other index stores nothing.
  void SaveScene(int index);
  // Shows scene `index` in the strips and scene fields and sends its 18 channels, 1..18 in order,
  // to the address SceneAddress then shows. Changes neither the table, Modified, CurrentScene nor
  // the list. An index outside the table shows and sends nothing.
  // With safe start on, the frames go capped (exec::SendCappedScene) while where the servos stand
  // is not known from what this window sent: the first scene that moves a channel after the port
  // opens, and the first after the rest pose was sent.
  void MakeScene(int index);

  // Where the servos were last sent, for the gentle moves: the rest pose (NoteRestSent), or
  // anything else that moves them (NoteMovesSent).
  void NoteRestSent() { at_rest_ = true; }
  void NoteMovesSent();
  // The rest pose is the last thing sent that moves the servos.
  bool AtRest() const { return at_rest_; }
  // Rebuilds SceneList from the scenes in use, selects scene 0 (Select) and, when there is one,
  // enables DeleteScene and SceneOrderControl; MakeScene(0) even for an empty list.
  void RefreshSceneList();

  // The selection. There is one: CurrentScene of the project's scene list, the scene the strips
  // belong to. The list box only shows it, and the timeline too; no family keeps a selected row
  // of its own. Stop is the one moment with no scene selected (Deselect): CurrentScene stays,
  // since the strips still belong to that scene, but nothing counts as selected until a scene is
  // selected again.
  //
  // The selected scene: CurrentScene while it is selected and in use; -1 for an empty list and
  // after Deselect.
  int Selected() const;
  // Scene `index` becomes the selection (CurrentScene, held within the list) and the list box
  // shows it. Shows nothing in the strips and sends nothing.
  void Select(int index);
  // Stop's "no scene selected": the list box selects nothing until the next Select.
  void Deselect();
  // The list box shows the selection as it stands (none for an empty list or after Deselect).
  void ShowSelection();
  // The list box holds the scenes in use, item k the name of scene k, and shows the selection.
  void ShowSceneList();
  // `callback` is told the selection (Selected()) each time the list box is told to show it,
  // so that whatever else shows it follows the one selection.
  [[nodiscard]] scenes::Subscription SubscribeSelection(std::function<void(const int&)> callback) {
    return selection_shown_.Subscribe(std::move(callback));
  }
  // The closing steps of every strip change: the strips are stored into the scene selected in the
  // list (SaveScene), and the focus returns to the frame. While a capture is set (a take runs),
  // the capture takes the change instead and no scene is stored.
  void StripChanged();
  // What StripChanged hands the change to instead of storing it; nullptr: nothing (it stores).
  // It may be set again from within its own Capture().
  void SetCapture(StripCapture* capture) { capture_ = capture; }

  // What the strips and scene fields show, as a scene stores it.
  scenes::SceneFields StripFields() const;

  // The UTF-8 text the view shows for a scene's name bytes.
  static std::string DisplayName(const std::string& name_bytes);
  // The text "%d" gives: what the strip fields show.
  static std::string Decimal(int value);

 private:
  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  const PortSession* session_;
  bool at_rest_ = false;
  bool deselected_ = false;  // after Stop: no scene counts as selected
  // The session's open count when a scene last moved the servos on the line.
  unsigned long moved_on_open_ = 0;
  StripCapture* capture_ = nullptr;
  scenes::Publisher<int> selection_shown_;
};

}  // namespace pelkor::presenter
