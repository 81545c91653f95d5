#pragma once
// The menu bar as data: three menus, their items with ids, texts, kinds and help strings, the
// radio groups (the ten port items, the seven rates ended by a separator, the two push-button
// sources) and the marks they start with.

#include <string>
#include <vector>

class wxMenuBar;

namespace pelkor::ui {

struct MenuItemRow {
  enum class Kind { kNormal, kRadio, kSeparator, kSubmenu };
  int id;
  std::string text;  // UTF-8
  Kind kind;
  std::string help;
  std::vector<MenuItemRow> submenu;  // kSubmenu only
};

struct MenuRow {
  std::string title;
  std::vector<MenuItemRow> items;
};

// "Plik", "Programowanie", "Ustawienia", in order.
const std::vector<MenuRow>& MenuTable();

// Builds the menu bar from MenuTable() and marks "9600 b/s". The first item of every other radio
// group is marked by the group itself; start-up marks the first port item explicitly.
wxMenuBar* BuildMenuBar();

}  // namespace pelkor::ui
