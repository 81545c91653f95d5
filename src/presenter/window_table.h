#pragma once
// The one description of the main window, toolkit-free: every control and menu item with its id,
// kind, place, range, first value, first state, texts and the handlers its events reach. Nothing
// else states these facts: the wx window builds its controls, menu bar and event bindings from
// these rows, and the tests' view starts from the same rows.
//
// Adding a command: its row here (window_controls.cpp or window_menus.cpp) naming the family
// method it calls, its gate and, where the toolkit changes something before the command runs,
// what a refusal puts back (command.h); then that method, and the row's texts in the catalogue.
// The router has nothing to add: MainPresenter::Run(const Command&) runs every row.

#include <string>
#include <vector>

#include "presenter/command.h"

namespace pelkor::presenter {

// What sort of control a row makes. The toolkit's style for each kind lives with the toolkit.
enum class ControlKind {
  kChoice,
  kStaticText,
  kStaticBitmap,
  kBitmapButton,
  kStripSlider,  // vertical, largest value at the top, with labels
  kWideSlider,   // horizontal, with labels
  kButton,
  kSpinField,   // a number field with compact arrows
  kSpinArrows,  // compact vertical arrows alone
  kCheckBox,
  kListBox,
  kStaticBox,
  kTextField,
  kTimer,  // no control: the window's one-shot scene timer
};

enum class Picture { kNone, kPlay, kPause, kStop, kLoopButton, kLoopOn, kLoopOff };

struct ControlRow {
  ControlKind kind;
  std::string member;  // the window's member that points to it
  std::string name;    // the toolkit's window name
  int id;
  int x, y, width, height;  // client coordinates; -1 x -1: the text's own size
  std::string text;                 // label or first text, UTF-8
  std::vector<std::string> items;   // choices
  int selection = -1;               // choices: the item selected at first
  int min = 0, max = 0, value = 0;  // sliders, spin fields, arrows
  std::string tooltip;
  Picture picture = Picture::kNone;
  int max_length = 0;       // text fields: characters accepted
  bool field_font = false;  // the small font of the 36 strip fields
  bool key_label = false;   // grey for good
  bool hidden = false;
  bool enabled = true;  // first state
  bool checked = false;
  // What a screen reader says: the name and the description, Polish sources ("Kanał {0}: pozycja")
  // with "{0}" for `channel`; AccessibleName() fills and translates them. Empty: the control's own
  // text is its name.
  std::string access_name;
  std::string access_description;
  int channel = 0;  // the strip's channel, 1..18; 0 elsewhere
  std::vector<Command> commands;
};

struct MenuItemRow {
  // kChoice: one of a group of which the program itself ticks one item or none (the port menu,
  // whose port may be lost); drawn as a radio item.
  enum class Kind { kNormal, kRadio, kSeparator, kSubmenu, kCheck, kChoice };
  int id;
  std::string text;  // UTF-8
  Kind kind;
  std::string help;
  bool marked = false;  // radio, check and choice items: marked at first
  std::vector<Command> commands;
  std::vector<MenuItemRow> submenu;  // kSubmenu only
  bool enabled = true;               // first state
  // Keys that choose the item ("Ctrl+Z"): the first is shown on the item; all of them act.
  std::vector<std::string> shortcuts;
};

struct MenuRow {
  std::string title;
  std::vector<MenuItemRow> items;
};

// Every control (and the scene timer), in creation order: the right column and the row below the
// strips, the 18 strips, ScenePanel last.
const std::vector<ControlRow>& ControlTable();
// The row of the control with `id`; the program's own ids only (anything else is a fault).
const ControlRow& ControlRowOf(int id);
// "Plik", "Edycja", "Programowanie", "Ustawienia", "Widok", in order.
const std::vector<MenuRow>& MenuTable();

// The control's accessible name and description in the chosen language: the row's own, filled in
// with its channel and keys; the name falls back to the row's text (translated).
std::string AccessibleName(const ControlRow& row);
std::string AccessibleDescription(const ControlRow& row);

// The order Tab walks the controls that take the focus (Shift+Tab the other way): the strips left
// to right (each: on/off, position slider, position field, speed slider, speed field), the scene's
// fields, the signal switches, the scene list and its buttons, then the playback controls.
std::vector<int> TabOrder();

// Every command of every control and menu item (each knows the id it answers), controls first.
std::vector<const Command*> Commands();
// The command of the handler `name` ("MenuUndo", "WxSlider7Scroll"), or of menu item `id`;
// nullptr when no row has one.
const Command* CommandNamed(const std::string& name);
const Command* MenuCommand(int id);

// Calls `visit(row)` for every menu item, submenus included, in menu order.
template <class Visit>
void ForEachMenuItem(const std::vector<MenuItemRow>& items, const Visit& visit) {
  for (const MenuItemRow& item : items) {
    visit(item);
    ForEachMenuItem(item.submenu, visit);
  }
}

}  // namespace pelkor::presenter
