#pragma once
// What the presenter needs of the main window, toolkit-free. The wx window implements it with
// real widgets; tests implement it with plain maps.
//
// Controls and menu items are named by their ids (ids.h). Every setter is programmatic: it raises
// no handler of the control (text fields take their text without a text event). Texts are UTF-8.

#include <string>

namespace pelkor::presenter {

class MainView {
 public:
  virtual ~MainView() = default;

  // Sliders, spin controls and the scene-order arrows. A value outside the control's range is held
  // at the nearer end, as the controls themselves do; Value() then reads that end.
  virtual void SetValue(int id, int value) = 0;
  virtual int Value(int id) const = 0;
  virtual void SetRange(int id, int min, int max) = 0;

  // Text fields (their contents), static texts, static boxes and buttons (their labels).
  virtual void SetText(int id, const std::string& text) = 0;
  virtual std::string Text(int id) const = 0;
  virtual void SetEditable(int id, bool editable) = 0;  // text fields only
  virtual void SetToolTip(int id, const std::string& text) = 0;

  // Check boxes.
  virtual void SetChecked(int id, bool checked) = 0;
  virtual bool IsChecked(int id) const = 0;

  // Any control.
  virtual void Enable(int id, bool enabled) = 0;
  virtual bool IsEnabled(int id) const = 0;

  // Choices and the list box: the selected item, -1 for none.
  virtual void SetSelection(int id, int index) = 0;
  virtual int Selection(int id) const = 0;

  // The scene list box.
  virtual void ListClear() = 0;
  virtual void ListAppend(const std::string& text) = 0;
  virtual void ListInsert(int index, const std::string& text) = 0;
  virtual void ListDelete(int index) = 0;
  virtual void ListSetString(int index, const std::string& text) = 0;
  virtual int ListCount() const = 0;

  // Menu items.
  virtual void MenuSetLabel(int id, const std::string& text) = 0;
  // The item's help string, shown where the desktop shows menu help (a tooltip on the item here).
  virtual void MenuSetHelp(int id, const std::string& text) = 0;
  virtual void MenuRemove(int id) = 0;
  virtual void MenuCheck(int id, bool checked) = 0;
  virtual bool MenuIsChecked(int id) const = 0;
  virtual void MenuEnable(int id, bool enabled) = 0;
  virtual bool MenuIsEnabled(int id) const = 0;

  // The window.
  virtual void SetTitle(const std::string& title) = 0;
  // Gives the keyboard focus to the window itself, so the channel keys work again.
  virtual void FocusFrame() = 0;
  // The loop button's picture: lit lamp (looping on) or dark lamp (off).
  virtual void ShowLoopLamp(bool lit) = 0;
  // Opens the show's timeline window, or raises it when open. A view without one ignores it.
  virtual void ShowTimeline() {}
  // Asks the window to close, as its close button does: the close request reaches the presenter
  // (MainPresenter::OnClose) once the call that asked has returned, never inside it.
  virtual void CloseWindow() = 0;
};

}  // namespace pelkor::presenter
