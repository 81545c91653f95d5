/*
 * Turns user gestures into steps of the project's history and replays those steps from the menu.
 * Begin opens a step or lets the open one run on; After, ScrollReleased or a Begin that doesn't
 * match closes it through End. Undo and redo also go through End before they touch the history,
 * and hand the step they get to Show.
 */
#include "presenter/edit_history.h"

#include "presenter/ids.h"

namespace pelkor::presenter {

void EditHistory::Begin(Gesture gesture) {
  const exec::Clock::TimePoint now = clock_.Now();
  // Decided before last_key_ takes the new time; afterwards the gap would be zero and a key run
  // would never expire.
  const bool goes_on = is_open_ && gesture.kind != Gesture::Kind::kOnce &&
                       gesture.kind == open_.kind && gesture.control == open_.control &&
                       (gesture.kind != Gesture::Kind::kKeys || now - last_key_ < kKeyRunGap);
  // Continuing presses move the time too, so the gap runs between neighbouring presses: keys at 0,
  // 0.8 and 1.6 s are one step, while one at 2.6 s, exactly a second later, opens another.
  if (gesture.kind == Gesture::Kind::kKeys) last_key_ = now;
  if (goes_on) return;
  End();
  state_.Project.BeginStep();
  open_ = gesture;
  is_open_ = true;
}

void EditHistory::After() {
  if (is_open_ && open_.kind == Gesture::Kind::kOnce) End();
}

void EditHistory::ScrollReleased() {
  if (is_open_ && open_.kind == Gesture::Kind::kDrag) End();
}

void EditHistory::End() {
  if (!is_open_) return;
  state_.Project.EndStep();
  is_open_ = false;
}

void EditHistory::MenuUndo() {
  End();
  if (const scenes::Step* step = state_.Project.Undo()) Show(*step);
  view_.FocusFrame();
}

void EditHistory::MenuRedo() {
  End();
  if (const scenes::Step* step = state_.Project.Redo()) Show(*step);
  view_.FocusFrame();
}

void EditHistory::Show(const scenes::Step& step) {
  if (step.list_changed) {
    display_.ShowSceneList();
  } else {
    display_.ShowSelection();
  }
  view_.Enable(ids::kDeleteScene, true);
  view_.Enable(ids::kSceneOrderControl, true);
  display_.MakeScene(state_.Scenes.CurrentScene());
}

std::string EditHistory::UndoText() const {
  const scenes::History& history = state_.Project.Steps();
  if (!history.CanUndo()) return text::Tr(kUndoLabel);
  return text::Fill(text::Tr("{0}: {1}"), {text::Tr(kUndoLabel), history.NextUndo().description});
}

std::string EditHistory::RedoText() const {
  const scenes::History& history = state_.Project.Steps();
  if (!history.CanRedo()) return text::Tr(kRedoLabel);
  return text::Fill(text::Tr("{0}: {1}"), {text::Tr(kRedoLabel), history.NextRedo().description});
}

void EditHistory::ShowMenu(bool busy) {
  const scenes::History& history = state_.Project.Steps();
  const std::string undo = UndoText();
  const std::string redo = RedoText();
  // Bit 1 is undo and bit 2 is redo, so 3 enables both; the initial -1 matches no result, which
  // makes the first call set both items.
  const int enabled = (!busy && history.CanUndo() ? 1 : 0) | (!busy && history.CanRedo() ? 2 : 0);
  if (undo != shown_undo_) view_.MenuSetLabel(ids::kMenuUndo, shown_undo_ = undo);
  if (redo != shown_redo_) view_.MenuSetLabel(ids::kMenuRedo, shown_redo_ = redo);
  if (enabled != shown_state_) {
    view_.MenuEnable(ids::kMenuUndo, (enabled & 1) != 0);
    view_.MenuEnable(ids::kMenuRedo, (enabled & 2) != 0);
    shown_state_ = enabled;
  }
}

}  // namespace pelkor::presenter
