/*
 * Stands in for the window in headless tests: the constructor fills two maps from the window's row
 * tables, setters overwrite plain fields, and getters and public members hand back what was last
 * written. Control calls go through At and the menu overrides through Item, the two lookups that
 * report an unknown id. The scene list's strings live apart in `list`, while its selection is a
 * field of the kSceneList control. Setters never call back into a presenter, so a test playing the
 * user sets the state and then runs the handler itself.
 */
#pragma once
// A MainView held in plain maps, starting in the state the window has when its controls have just
// been built and nothing has run yet. Any id the window does not have fails the running test, so
// a wrong id cannot pass unnoticed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "presenter/main_view.h"
#include "presenter/window_table.h"

namespace pelkor::presenter::test {

class FakeView : public MainView {
 public:
  struct Control {
    int value = 0;
    int min = 0;
    int max = 0;
    std::string text;
    bool editable = true;
    std::string tooltip;
    bool checked = false;
    bool enabled = true;
    int selection = -1;
  };
  // The constructor fills this by position, so a field added or moved here must be matched in its
  // braces.
  struct MenuItem {
    std::string label;
    bool checked = false;
    // Removal is a flag, not an erase: Menu() can still inspect the item, while Item() treats it
    // as missing.
    bool removed = false;
    std::string help;
    bool enabled = true;
  };

  // Every control and menu item of the window's rows, as the rows say they start.
  FakeView() {
    for (const ControlRow& row : ControlTable()) {
      // Timers get no entry, so passing a timer's id to a control method fails the test.
      if (row.kind == ControlKind::kTimer) continue;
      Control& c = controls_[row.id];
      c.min = row.min;
      c.max = row.max;
      c.value = row.value;
      c.text = row.text;
      c.tooltip = row.tooltip;
      c.enabled = row.enabled;
      c.checked = row.checked;
      c.selection = row.selection;
    }
    for (const MenuRow& menu : MenuTable()) {
      ForEachMenuItem(menu.items, [this](const MenuItemRow& item) {
        if (item.kind != MenuItemRow::Kind::kSeparator) {
          menu_[item.id] = {item.text, item.marked, false, item.help, item.enabled};
        }
      });
    }
  }

  // MainView
  void SetValue(int id, int value) override {
    Control& c = At(id);
    // Clamped to the current range: with 0..999, setting 5000 stores 999. `min` must not exceed
    // `max`.
    c.value = std::clamp(value, c.min, c.max);
  }
  int Value(int id) const override { return At(id).value; }
  void SetRange(int id, int min, int max) override {
    Control& c = At(id);
    c.min = min;
    c.max = max;
    // Narrowing moves the value at once: 500 under a new range of 0..254 becomes 254, and widening
    // later does not bring 500 back.
    c.value = std::clamp(c.value, min, max);
  }
  void SetText(int id, const std::string& text) override { At(id).text = text; }
  std::string Text(int id) const override { return At(id).text; }
  void SetEditable(int id, bool editable) override { At(id).editable = editable; }
  void SetToolTip(int id, const std::string& text) override { At(id).tooltip = text; }
  void SetChecked(int id, bool checked) override { At(id).checked = checked; }
  bool IsChecked(int id) const override { return At(id).checked; }
  void Enable(int id, bool enabled) override { At(id).enabled = enabled; }
  bool IsEnabled(int id) const override { return At(id).enabled; }
  void SetSelection(int id, int index) override { At(id).selection = index; }
  int Selection(int id) const override { return At(id).selection; }

  void ListClear() override {
    list.clear();
    // Only clearing resets the selection; inserting or deleting a row leaves the index as it was.
    At(ids::kSceneList).selection = -1;
  }
  void ListAppend(const std::string& text) override { list.push_back(text); }
  void ListInsert(int index, const std::string& text) override {
    // `index` may run from 0 to ListCount(); the upper end appends.
    list.insert(list.begin() + index, text);
  }
  void ListDelete(int index) override { list.erase(list.begin() + index); }
  void ListSetString(int index, const std::string& text) override {
    // An index outside the list, negative ones included, throws std::out_of_range.
    list.at(static_cast<std::size_t>(index)) = text;
  }
  int ListCount() const override { return static_cast<int>(list.size()); }

  void MenuSetLabel(int id, const std::string& text) override { Item(id).label = text; }
  void MenuSetHelp(int id, const std::string& text) override { Item(id).help = text; }
  void MenuRemove(int id) override { Item(id).removed = true; }
  void MenuCheck(int id, bool checked) override { Item(id).checked = checked; }
  bool MenuIsChecked(int id) const override { return Item(id).checked; }
  void MenuEnable(int id, bool enabled) override { Item(id).enabled = enabled; }
  bool MenuIsEnabled(int id) const override { return Item(id).enabled; }

  void SetTitle(const std::string& text) override { title = text; }
  void FocusFrame() override { ++focus_calls; }
  void ShowLoopLamp(bool lit) override { lamp_lit = lit; }
  void CloseWindow() override { ++close_requests; }

  // What the tests look at
  const MenuItem& Menu(int id) const { return menu_.at(id); }
  // Labels of the port items still present, in id order, so a removed item leaves no gap.
  std::vector<std::string> PortMenuLabels() const {
    std::vector<std::string> labels;
    for (int k = 0; k < ids::kPortMenuItems; ++k) {
      const MenuItem& item = menu_.at(ids::PortMenuId(k));
      if (!item.removed) labels.push_back(item.label);
    }
    return labels;
  }
  bool IsEditable(int id) const { return At(id).editable; }
  std::string ToolTip(int id) const { return At(id).tooltip; }

  std::vector<std::string> list;
  std::string title = "Pelkor";
  int focus_calls = 0;
  int close_requests = 0;
  bool lamp_lit = false;

 private:
  // Const, yet returns a writable reference, so getters and setters share one lookup.
  Control& At(int id) const {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
      ADD_FAILURE() << "the window has no control with id " << id;
      // ADD_FAILURE does not stop the test, so the caller still needs an object; writes to a wrong
      // id land here and leave real controls untouched.
      return scratch_;
    }
    return it->second;
  }
  MenuItem& Item(int id) const {
    auto it = menu_.find(id);
    if (it == menu_.end() || it->second.removed) {
      ADD_FAILURE() << "the menu has no item with id " << id;
      return scratch_item_;
    }
    return it->second;
  }

  // Mutable because the const lookups hand out writable references.
  mutable std::map<int, Control> controls_;
  mutable std::map<int, MenuItem> menu_;
  mutable Control scratch_;
  mutable MenuItem scratch_item_;
};

}  // namespace pelkor::presenter::test
