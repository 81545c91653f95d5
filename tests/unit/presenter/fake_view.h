#pragma once
// A MainView held in plain maps, starting in the state the window has when its controls have just
// been built and nothing has run yet. Any id the window does not have fails the running test, so
// a wrong id cannot pass unnoticed.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "presenter/first_states.h"
#include "presenter/ids.h"
#include "presenter/main_view.h"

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
  struct MenuItem {
    std::string label;
    bool checked = false;
    bool removed = false;
    std::string help;
    bool enabled = true;
  };

  FakeView() {
    namespace I = ids;
    for (int ch = 1; ch <= 18; ++ch) {
      AddRanged(I::PositionSliderId(ch), 1, 999, 500);
      AddRanged(I::SpeedSliderId(ch), 1, 20, 20);
      Add(I::CheckBoxId(ch));
      Add(I::UpperKeyLabelId(ch));
      Add(I::LowerKeyLabelId(ch));
      Add(I::NumberLabelId(ch)).text = std::to_string(ch);
      Add(I::PositionEditId(ch)).text = "500";
      Add(I::SpeedEditId(ch)).text = "20";
    }
    Add(I::kForAllScenes).selection = -1;
    Add(I::kWxStaticText58);
    Add(I::kWxStaticBitmapLoopDisable);
    Add(I::kWxStaticBitmapLoopEnable);
    Add(I::kLoopEnableButton);
    Add(I::kStopButton);
    Add(I::kPauseButton);
    Add(I::kPlayButton);
    Add(I::kSourceChoice).selection = 0;
    AddRanged(I::kGlobalSpeed, 1, 20, 20);
    Add(I::kDeleteScene);
    Add(I::kAddScene);
    AddRanged(I::kExecAddress, 0, 255, 0);
    AddRanged(I::kRepeatCount, 1, 9999999, 1);
    AddRanged(I::kSceneOrderControl, 0, 100, 0);
    Add(I::kSignalEnable);
    Add(I::kOnOffAll);
    Add(I::kSceneList);
    Add(I::kExecutePanel);
    Add(I::kListPanel);
    Add(I::kSignalPanel);
    Add(I::kWxStaticText57);
    Add(I::kWxStaticText56);
    Add(I::kWxStaticText55);
    AddRanged(I::kSceneAddress, 0, 254, 0);
    AddRanged(I::kSceneDelay, 0, 65535, 10);
    Add(I::kScenePanel).text = "Pusta scena";

    for (int k = 0; k < ids::kPortMenuItems; ++k) {
      menu_[ids::PortMenuId(k)] = {"COM" + std::to_string(k + 1), false, false, {}};
    }
    const std::vector<std::pair<int, std::string>> rates = {
        {I::kMenuBaud2400, "2400 b/s"},    {I::kMenuBaud4800, "4800 b/s"},
        {I::kMenuBaud9600, "9600 b/s"},    {I::kMenuBaud19200, "19200 b/s"},
        {I::kMenuBaud38400, "38400 b/s"},  {I::kMenuBaud57600, "57600 b/s"},
        {I::kMenuBaud115200, "115200 b/s"}};
    for (const auto& [id, label] : rates) menu_[id] = {label, false, false, {}};
    menu_[I::kMenuUserButtonRAM] = {"Pamięci RAM", false, false, {}};
    menu_[I::kMenuUserButtonROM] = {"Pamięci ROM", false, false, {}};
    menu_[I::kMenuUndo] = {"Cofnij", false, false, {}, false};
    menu_[I::kMenuRedo] = {"Ponów", false, false, {}, false};
    // The first states the window's layout starts with, from the same table.
    for (auto& [id, item] : menu_) item.checked = FirstMarked(id);
    for (auto& [id, control] : controls_) {
      control.enabled = FirstEnabled(id);
      control.checked = FirstChecked(id);
    }
  }

  // MainView
  void SetValue(int id, int value) override {
    Control& c = At(id);
    c.value = std::clamp(value, c.min, c.max);
  }
  int Value(int id) const override { return At(id).value; }
  void SetRange(int id, int min, int max) override {
    Control& c = At(id);
    c.min = min;
    c.max = max;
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
    At(ids::kSceneList).selection = -1;
  }
  void ListAppend(const std::string& text) override { list.push_back(text); }
  void ListInsert(int index, const std::string& text) override {
    list.insert(list.begin() + index, text);
  }
  void ListDelete(int index) override { list.erase(list.begin() + index); }
  void ListSetString(int index, const std::string& text) override {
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

  // What the tests look at
  const MenuItem& Menu(int id) const { return menu_.at(id); }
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
  bool lamp_lit = false;

 private:
  Control& Add(int id) { return controls_[id]; }
  Control& AddRanged(int id, int min, int max, int value) {
    Control& c = controls_[id];
    c.min = min;
    c.max = max;
    c.value = value;
    return c;
  }
  Control& At(int id) const {
    auto it = controls_.find(id);
    if (it == controls_.end()) {
      ADD_FAILURE() << "the window has no control with id " << id;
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

  mutable std::map<int, Control> controls_;
  mutable std::map<int, MenuItem> menu_;
  mutable Control scratch_;
  mutable MenuItem scratch_item_;
};

}  // namespace pelkor::presenter::test
