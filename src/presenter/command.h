#pragma once
// A window command as data: the event that reaches it, what it calls, when it may run, what a
// refusal puts back on the screen and how its edits join the undo history. Every handler row of
// the window's table (window_table.h) holds one; MainPresenter::Run(const Command&) is the one
// path that runs them all, so no command has code of its own in the router.
//
// Guarantees of that path, for every command:
//  - A command its gate refuses calls nothing and edits nothing; what the toolkit already
//    changed on its own (a radio item ticked, a check box flipped, a list item selected) is put
//    back as the row's PutBack says, so the screen shows what is in force.
//  - A command the gate admits runs once. Unless its grouping is kNone, its edits are part of
//    one undo step (a drag's scroll events join the step the same control began), a port that
//    failed on the way is reported, and "Cofnij" and "Ponów" then show what they would take.

#include <string>
#include <utility>

namespace pelkor::presenter {

class CommandTargets;  // what a command reaches (command_targets.h)

// The events a handler answers. Each names one toolkit event type, except kScroll (every scroll
// type of a slider) and the spin kinds (bound on the control itself).
enum class EventKind {
  kMenu,
  kButton,
  kChoice,
  kCheckBox,
  kListBox,
  kListBoxDouble,
  kTextEnter,
  kScroll,
  kSpinUp,
  kSpinDown,
  kTimer,
};

// When a command may run, against what holds the port and the list: an upload, a show played
// from the computer, a take being recorded. The gate keeps anything from coming between a
// program's begin frame and its end marker, and any list edit from running while a show plays.
enum class Gate {
  kAlways,    // runs whoever holds the port (the holders' own timers, settings a show reads later)
  kLive,      // a live move of the strips: refused while an upload or a show holds the port;
              // runs while a take is recorded
  kNoUpload,  // refused while an upload holds the port or a take runs; runs during a show
  kFree,      // refused while an upload or a show holds the port and the list, or a take runs
  kEdit,      // as kFree, and refused too while no scene is open for editing (a show stopped,
              // until a scene is selected): undo and redo
  kStopShow,  // as kNoUpload; a show under way is stopped first, as Stop does, then it runs
  kHalt,      // while a take runs, as kLive (Stop ends the take); otherwise as kNoUpload
  kNoTake,    // refused only while a take runs (saving: an upload or a show changes no file)
};

// How a command's edits join the history of undo steps.
enum class Grouping {
  kStep,  // one step of their own: a click, an Enter, a dialog confirmed, a menu command
  kDrag,  // a drag of the row's control: each event goes on with the step it began, up to the
          // thumb's release
  kNone,  // no part of the history: the command edits nothing, the open step stays open, and
          // nothing else is done after it (saving, showing a window, choosing what Play plays)
};

// What a refused command puts back. `in_force` reads what the screen should show; for kRadio it
// names the radio item in force, which gets the tick; for kTick, kCheck and kSelection it is the
// value the row's own menu item or control gets back. For kShown, `show` has the family that owns
// what is in force show it again (the port items' ticks, the one selection).
struct PutBack {
  enum class Kind { kNothing, kRadio, kTick, kCheck, kSelection, kShown };
  using InForce = int (*)(const CommandTargets&);
  using Show = void (*)(const CommandTargets&);

  static PutBack Radio(InForce in_force) { return {Kind::kRadio, in_force}; }
  static PutBack Tick(InForce in_force) { return {Kind::kTick, in_force}; }
  static PutBack Check(InForce in_force) { return {Kind::kCheck, in_force}; }
  static PutBack Selection(InForce in_force) { return {Kind::kSelection, in_force}; }
  static PutBack Shown(Show show) { return {Kind::kShown, nullptr, show}; }

  Kind kind = Kind::kNothing;
  InForce in_force = nullptr;
  Show show = nullptr;
};

struct Command {
  using Action = void (*)(CommandTargets&, int arg);

  EventKind event = EventKind::kMenu;
  std::string name;  // the handler's name: "MenuSaveFile", "WxSlider7Scroll", "MenuOpenCOM3"
  Action action = nullptr;
  int arg = 0;  // what numbered handlers pass on: the channel, the port item, the rate code
  int id = 0;   // the control or menu item it answers; set by the row that holds it
  Gate gate = Gate::kFree;
  Grouping grouping = Grouping::kStep;
  PutBack put_back;

  // The row's words: Command(...).When(Gate::kLive).Drag().
  Command& When(Gate g) { return gate = g, *this; }
  Command& Drag() { return grouping = Grouping::kDrag, *this; }
  Command& NoStep() { return grouping = Grouping::kNone, *this; }
  Command& Refused(PutBack p) { return put_back = p, *this; }
};

}  // namespace pelkor::presenter
