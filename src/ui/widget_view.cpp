/*
 * Carries out reads and writes that name a control or menu item by integer id on the wx widgets of
 * one frame. A control call looks the id up in the shared map, casts the window to the widget
 * kinds it can handle and acts on the first that fits; a menu call searches the frame's menu bar
 * instead. Nothing found is kept between calls, so controls added to the map later are reached and
 * a removed menu item is simply not found again. Text crosses the boundary as UTF-8 and is
 * converted on the way in and out.
 */
#include "ui/widget_view.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <set>

#include "platform/menu_help.h"
#include "presenter/ids.h"
#include "presenter/mnemonics.h"
#include "ui/spin_arrows.h"
#include "ui/spin_field.h"

namespace pelkor::ui {
namespace {

// FromUTF8 gives an empty string for malformed UTF-8, so such text shows as blank rather than in
// part.
wxString Wx(const std::string& utf8) {
  return wxString::FromUTF8(utf8);
}
std::string Utf8(const wxString& text) {
  // The buffer from utf8_str is a temporary; the std::string copies it before it goes.
  return std::string(text.utf8_str());
}

}  // namespace

WidgetView::WidgetView(wxFrame& frame, const std::unordered_map<int, wxWindow*>& controls)
    : frame_(frame), controls_(controls) {}

wxWindow* WidgetView::Find(int id) const {
  const auto found = controls_.find(id);
  return found == controls_.end() ? nullptr : found->second;
}

// A dynamic_cast of nullptr is nullptr, so one test by the caller covers both an unknown id and a
// control of another kind.
template <class T>
T* WidgetView::As(int id) const {
  return dynamic_cast<T*>(Find(id));
}

wxListBox* WidgetView::List() const {
  return As<wxListBox>(ids::kSceneList);
}

// FindItem searches submenus too, so an id is found at whatever depth its item sits. A frame
// without a menu bar gives nullptr, as an unknown id does.
wxMenuItem* WidgetView::MenuItem(int id) const {
  wxMenuBar* bar = frame_.GetMenuBar();
  return bar == nullptr ? nullptr : bar->FindItem(id);
}

void WidgetView::SetValue(int id, int value) {
  // A control already showing what it is given is left alone: showing a scene sets every strip,
  // and redrawing the ones that did not change is most of what that costs.
  if (auto* slider = As<wxSlider>(id)) {
    // Clamping comes before the comparison: on a slider of 0 to 127 already at 127, a value of 200
    // becomes 127 and nothing is redrawn. Comparing 200 itself would set the slider again on each
    // call.
    const int held = std::clamp(value, slider->GetMin(), slider->GetMax());
    if (slider->GetValue() != held) slider->SetValue(held);
  } else if (auto* field = As<SpinField>(id)) {
    field->SetValue(value);
  } else if (auto* arrows = As<SpinArrows>(id)) {
    arrows->SetValue(value);
  }
}

int WidgetView::Value(int id) const {
  if (auto* slider = As<wxSlider>(id)) return slider->GetValue();
  if (auto* field = As<SpinField>(id)) return field->GetValue();
  if (auto* arrows = As<SpinArrows>(id)) return arrows->GetValue();
  return 0;
}

// Set the range before the value when both change: a slider of 0 to 10 given 50 stops at 10, and
// widening it to 100 afterwards does not bring the 50 back.
void WidgetView::SetRange(int id, int min, int max) {
  if (auto* slider = As<wxSlider>(id)) {
    slider->SetRange(min, max);
  } else if (auto* field = As<SpinField>(id)) {
    field->SetRange(min, max);
  } else if (auto* arrows = As<SpinArrows>(id)) {
    arrows->SetRange(min, max);
  }
}

void WidgetView::SetText(int id, const std::string& text) {
  // The text control is tried before wxControl, its base class; the other way round, the last
  // branch would take it and set a label instead of the contents.
  if (auto* field = As<wxTextCtrl>(id)) {
    const wxString value = Wx(text);
    if (field->GetValue() != value) field->ChangeValue(value);
  } else if (auto* spin = As<SpinField>(id)) {
    const wxString value = Wx(text);
    if (spin->Field()->GetValue() != value) spin->Field()->ChangeValue(value);
  } else if (auto* control = As<wxControl>(id)) {
    const wxString value = Wx(text);
    // GetLabelText and SetLabelText are a pair: the setter doubles '&' and the getter undoes it.
    // "A & B" is stored as "A && B" and read back as "A & B", so unchanged text compares equal.
    if (control->GetLabelText() != value) control->SetLabelText(value);
  }
}

std::string WidgetView::Text(int id) const {
  if (auto* field = As<wxTextCtrl>(id)) return Utf8(field->GetValue());
  if (auto* spin = As<SpinField>(id)) return Utf8(spin->Field()->GetValue());
  if (auto* control = As<wxControl>(id)) return Utf8(control->GetLabelText());
  return {};
}

void WidgetView::SetEditable(int id, bool editable) {
  if (auto* field = As<wxTextCtrl>(id)) field->SetEditable(editable);
}

void WidgetView::SetToolTip(int id, const std::string& text) {
  if (wxWindow* window = Find(id)) window->SetToolTip(Wx(text));
}

void WidgetView::SetChecked(int id, bool checked) {
  if (auto* box = As<wxCheckBox>(id); box != nullptr && box->GetValue() != checked) {
    box->SetValue(checked);
  }
}

bool WidgetView::IsChecked(int id) const {
  auto* box = As<wxCheckBox>(id);
  return box != nullptr && box->GetValue();
}

void WidgetView::Enable(int id, bool enabled) {
  if (wxWindow* window = Find(id)) window->Enable(enabled);
}

bool WidgetView::IsEnabled(int id) const {
  // The control's own state: a modal dialog disabling the frame must not read as a disabled group.
  wxWindow* window = Find(id);
  return window != nullptr && window->IsThisEnabled();
}

void WidgetView::SetSelection(int id, int index) {
  if (auto* choice = As<wxChoice>(id)) {
    // An index outside the entries clears the selection: with three entries, 0 to 2 select, while
    // -1 and 3 leave none selected.
    choice->SetSelection(index >= 0 && index < static_cast<int>(choice->GetCount()) ? index
                                                                                    : wxNOT_FOUND);
  } else if (auto* list = As<wxListBox>(id)) {
    if (index >= 0 && index < static_cast<int>(list->GetCount())) {
      list->SetSelection(index);
    } else {
      list->SetSelection(wxNOT_FOUND);
    }
  }
}

// wxNOT_FOUND is -1, so a control with nothing selected and an id without a choice or list read
// the same.
int WidgetView::Selection(int id) const {
  if (auto* choice = As<wxChoice>(id)) return choice->GetSelection();
  if (auto* list = As<wxListBox>(id)) return list->GetSelection();
  return -1;
}

void WidgetView::ListClear() {
  if (wxListBox* list = List()) list->Clear();
}

void WidgetView::ListAppend(const std::string& text) {
  if (wxListBox* list = List()) list->Append(Wx(text));
}

void WidgetView::ListInsert(int index, const std::string& text) {
  wxListBox* list = List();
  // An index equal to the count is allowed here and adds at the end; ListDelete and ListSetString
  // need an existing row and ignore it.
  if (list == nullptr || index < 0 || index > static_cast<int>(list->GetCount())) return;
  list->Insert(Wx(text), static_cast<unsigned>(index));
}

void WidgetView::ListDelete(int index) {
  wxListBox* list = List();
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->GetCount())) return;
  list->Delete(static_cast<unsigned>(index));
}

void WidgetView::ListSetString(int index, const std::string& text) {
  wxListBox* list = List();
  if (list == nullptr || index < 0 || index >= static_cast<int>(list->GetCount())) return;
  list->SetString(static_cast<unsigned>(index), Wx(text));
}

int WidgetView::ListCount() const {
  wxListBox* list = List();
  return list == nullptr ? 0 : static_cast<int>(list->GetCount());
}

void WidgetView::MenuSetLabel(int id, const std::string& text) {
  wxMenuItem* item = MenuItem(id);
  if (item == nullptr) return;
  // Port names and steps are shown as they are: no character of theirs turns into a mnemonic by
  // itself; the item gets one of its own, not taken by its siblings.
  std::set<char> taken;
  if (wxMenu* menu = item->GetMenu()) {
    for (const wxMenuItem* sibling : menu->GetMenuItems()) {
      // The item's own present mnemonic does not count as taken, so it stays available for the new
      // label.
      if (sibling == item) continue;
      // A zero result means the sibling has no mnemonic and adds nothing to the set.
      if (const char c = presenter::MnemonicOf(std::string(sibling->GetItemLabel().utf8_str()))) {
        taken.insert(c);
      }
    }
  }
  // Escaping goes first: done after WithMnemonic, it would also escape the '&' that marks the new
  // mnemonic.
  wxString label =
      Wx(presenter::WithMnemonic(presenter::EscapeMnemonics(text), taken));
  // The item keeps its shortcut: a label without one would drop it.
  const wxString shortcut = item->GetItemLabel().AfterFirst('\t');
  // The label holds text and shortcut split by a tab: from "Play\tCtrl+P" the part "Ctrl+P" is
  // carried over to the new text. It has to be read before SetItemLabel replaces the old label.
  if (!shortcut.empty()) label << '\t' << shortcut;
  item->SetItemLabel(label);
}

void WidgetView::MenuSetHelp(int id, const std::string& text) {
  wxMenuItem* item = MenuItem(id);
  if (item == nullptr) return;
  item->SetHelp(Wx(text));
  // The window has no status bar, where wx would show the help string.
  platform::ShowMenuHelp(*item, text);
}

void WidgetView::MenuRemove(int id) {
  // Destroy is called on the menu that directly holds the item, which may be a submenu, and
  // deletes the item as well as detaching it. Pointers to it held elsewhere are dangling
  // afterwards.
  if (wxMenuItem* item = MenuItem(id)) item->GetMenu()->Destroy(item);
}

void WidgetView::MenuCheck(int id, bool checked) {
  // Check is meant for checkable items, so plain ones are passed over; MenuIsChecked reads them as
  // false.
  if (wxMenuItem* item = MenuItem(id); item != nullptr && item->IsCheckable()) item->Check(checked);
}

bool WidgetView::MenuIsChecked(int id) const {
  wxMenuItem* item = MenuItem(id);
  return item != nullptr && item->IsCheckable() && item->IsChecked();
}

void WidgetView::MenuEnable(int id, bool enabled) {
  if (wxMenuItem* item = MenuItem(id)) item->Enable(enabled);
}

bool WidgetView::MenuIsEnabled(int id) const {
  wxMenuItem* item = MenuItem(id);
  return item != nullptr && item->IsEnabled();
}

void WidgetView::SetTitle(const std::string& title) {
  frame_.SetTitle(Wx(title));
}

void WidgetView::CloseWindow() {
  // The lambda captures the frame's address rather than the view, so the delayed call does not
  // touch the view.
  wxFrame* frame = &frame_;
  frame_.CallAfter([frame] { frame->Close(); });
}

void WidgetView::FocusFrame() {
  frame_.SetFocus();
}

void WidgetView::ShowLoopLamp(bool lit) {
  // The two hidden bitmaps hold the pictures; the button shows a copy of one of them.
  auto* button = As<wxBitmapButton>(ids::kLoopEnableButton);
  auto* source =
      As<wxStaticBitmap>(lit ? ids::kWxStaticBitmapLoopEnable : ids::kWxStaticBitmapLoopDisable);
  // With either control missing, the button keeps the picture it has.
  if (button == nullptr || source == nullptr) return;
  button->SetBitmapLabel(source->GetBitmap());
}

}  // namespace pelkor::ui
