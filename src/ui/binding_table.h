#pragma once
// The window's event table as data: one row per binding family. A row names the event kind, the
// ids it covers (one id, or a contiguous range), the handler's name (with the control's number for
// a range) and the presenter method it reaches. PelkorFrm binds every row in one loop.
//
// Adding a handler touches this table and its presenter family only.

#include <string>
#include <vector>

#include "presenter/main_presenter.h"

namespace pelkor::ui {

enum class EventKind {
  kMenu,          // wxEVT_MENU
  kButton,        // wxEVT_BUTTON
  kChoice,        // wxEVT_CHOICE
  kCheckBox,      // wxEVT_CHECKBOX
  kListBox,       // wxEVT_LISTBOX
  kListBoxDouble, // wxEVT_LISTBOX_DCLICK
  kTextEnter,     // wxEVT_TEXT_ENTER
  kScroll,        // the nine wxEVT_SCROLL_* types, one binding each
  kSpinUp,        // wxEVT_SPIN_UP, bound on the control itself
  kSpinDown,      // wxEVT_SPIN_DOWN, bound on the control itself
  kTimer,         // wxEVT_TIMER
};

using PlainMethod = void (presenter::MainPresenter::*)();
using IndexedMethod = void (presenter::MainPresenter::*)(int);

struct BindingRow {
  EventKind kind;
  int first_id;
  int count;           // ids first_id .. first_id + count - 1
  std::string handler;  // a single binding's handler; for a range, the stem: stem + number + tail
  std::string tail;     // for a range
  PlainMethod plain = nullptr;      // either this ...
  IndexedMethod indexed = nullptr;  // ... or this, called with first_arg + (id - first_id)
  int first_arg = 0;

  // The handler's name for `id` of this row.
  std::string HandlerFor(int id) const;
};

// Every binding but the two the frame handles itself (the close request and the key hook), in
// binding order.
const std::vector<BindingRow>& BindingTable();

}  // namespace pelkor::ui
