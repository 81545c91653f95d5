#pragma once
// MainView with real widgets: the window's controls and menu items, reached by id.
//
// Every setter is programmatic and raises no handler (text fields take their text through
// ChangeValue; sliders, spin controls, choices, the list and check boxes are set without events).
// Values outside a control's range are held at the nearer end, as the widgets hold them. An id
// that names no control of the right kind is ignored by setters and reads as 0, "", false or -1.
// Labels of static texts and boxes show text literally ('&' is no mnemonic there).

#include <functional>
#include <string>
#include <unordered_map>

#include "presenter/main_view.h"

class wxFrame;
class wxWindow;
class wxListBox;
class wxMenuItem;

namespace pelkor::ui {

class WidgetView : public presenter::MainView {
 public:
  // `controls` maps control ids to the frame's controls; both must outlive the view. The map may
  // be filled after the view is made.
  WidgetView(wxFrame& frame, const std::unordered_map<int, wxWindow*>& controls);

  void SetValue(int id, int value) override;
  int Value(int id) const override;
  void SetRange(int id, int min, int max) override;

  void SetText(int id, const std::string& text) override;
  std::string Text(int id) const override;
  void SetEditable(int id, bool editable) override;
  void SetToolTip(int id, const std::string& text) override;

  void SetChecked(int id, bool checked) override;
  bool IsChecked(int id) const override;

  void Enable(int id, bool enabled) override;
  bool IsEnabled(int id) const override;

  void SetSelection(int id, int index) override;
  int Selection(int id) const override;

  void ListClear() override;
  void ListAppend(const std::string& text) override;
  void ListInsert(int index, const std::string& text) override;
  void ListDelete(int index) override;
  void ListSetString(int index, const std::string& text) override;
  int ListCount() const override;

  void MenuSetLabel(int id, const std::string& text) override;
  void MenuSetHelp(int id, const std::string& text) override;
  void MenuRemove(int id) override;
  void MenuCheck(int id, bool checked) override;
  bool MenuIsChecked(int id) const override;
  void MenuEnable(int id, bool enabled) override;
  bool MenuIsEnabled(int id) const override;

  void SetTitle(const std::string& title) override;
  void FocusFrame() override;
  void ShowLoopLamp(bool lit) override;
  void ShowTimeline() override {
    if (show_timeline_) show_timeline_();
  }
  // The frame's Close(), after the event under way: the close request then comes as from the
  // close button.
  void CloseWindow() override;
  // What ShowTimeline does: the frame owns the timeline window.
  void SetShowTimeline(std::function<void()> show) { show_timeline_ = std::move(show); }

 private:
  std::function<void()> show_timeline_;
  wxWindow* Find(int id) const;
  template <class T>
  T* As(int id) const;
  wxListBox* List() const;
  wxMenuItem* MenuItem(int id) const;

  wxFrame& frame_;
  const std::unordered_map<int, wxWindow*>& controls_;
};

}  // namespace pelkor::ui
