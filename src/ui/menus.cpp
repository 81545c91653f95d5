/*
 * Turns the presenter's menu table into wx objects in two independent passes. The menu bar is
 * built by translating the texts of one level, giving them mnemonics together, then creating its
 * items and recursing into submenus. Marks and disabled states are applied by item id once the
 * whole bar stands. An item's first shortcut travels in its label, and later ones go to a separate
 * accelerator table carrying the same id, so both raise the same command.
 */
#include "ui/menus.h"

#include <wx/menu.h>

#include "platform/menu_help.h"

#include <string>
#include <vector>

#include "presenter/mnemonics.h"
#include "presenter/window_table.h"
#include "text/translate.h"

namespace pelkor::ui {
namespace {

using presenter::MenuItemRow;
using Kind = MenuItemRow::Kind;

// The items' texts in the chosen language, each with a mnemonic of its own among its siblings.
std::vector<std::string> Labels(const std::vector<MenuItemRow>& items) {
  std::vector<std::string> labels;
  for (const MenuItemRow& item : items) {
    // Separators get an entry too, which keeps labels[k] matched to items[k]. Escaping comes
    // before the mnemonics are added, so an ampersand in the text itself is not taken for one.
    labels.push_back(presenter::EscapeMnemonics(text::Tr(item.text)));
  }
  return presenter::WithMnemonics(labels);
}

wxMenu* BuildMenu(const std::vector<MenuItemRow>& items) {
  auto* menu = new wxMenu;
  const std::vector<std::string> labels = Labels(items);
  for (std::size_t k = 0; k < items.size(); ++k) {
    const MenuItemRow& item = items[k];
    wxString text = wxString::FromUTF8(labels[k]);
    // wx reads what follows the tab as the item's accelerator.
    if (!item.shortcuts.empty()) text << '\t' << item.shortcuts.front();
    const wxString help = wxString::FromUTF8(text::Tr(item.help));
    switch (item.kind) {
      case Kind::kNormal:
        menu->Append(item.id, text, help, wxITEM_NORMAL);
        break;
      case Kind::kRadio:
        menu->Append(item.id, text, help, wxITEM_RADIO);
        break;
      case Kind::kCheck:
        menu->Append(item.id, text, help, wxITEM_CHECK);
        break;
      case Kind::kChoice: {
        // A check item, which the program may leave unticked, with a radio item's look.
        wxMenuItem* added = menu->Append(item.id, text, help, wxITEM_CHECK);
        platform::DrawAsChoice(*added);
        break;
      }
      case Kind::kSeparator:
        menu->AppendSeparator();
        break;
      case Kind::kSubmenu:
        // Each submenu level gets its mnemonics separately; the new item owns the submenu.
        menu->Append(
            new wxMenuItem(menu, item.id, text, help, wxITEM_NORMAL, BuildMenu(item.submenu)));
        break;
    }
  }
  return menu;
}

}  // namespace

wxMenuBar* BuildMenuBar() {
  auto* bar = new wxMenuBar;
  std::vector<std::string> titles;
  for (const presenter::MenuRow& menu : presenter::MenuTable()) {
    titles.push_back(presenter::EscapeMnemonics(text::Tr(menu.title)));
  }
  titles = presenter::WithMnemonics(titles);
  std::size_t k = 0;
  for (const presenter::MenuRow& menu : presenter::MenuTable()) {
    bar->Append(BuildMenu(menu.items), wxString::FromUTF8(titles[k++]));
  }
  // Check and Enable look items up by id through the bar, so the menus must already be attached.
  for (const presenter::MenuRow& menu : presenter::MenuTable()) {
    presenter::ForEachMenuItem(menu.items, [bar](const MenuItemRow& item) {
      if ((item.kind == Kind::kRadio || item.kind == Kind::kCheck || item.kind == Kind::kChoice) &&
          item.marked) {
        bar->Check(item.id, true);
      }
      if (!item.enabled) bar->Enable(item.id, false);
    });
  }
  return bar;
}

wxAcceleratorTable ExtraShortcuts() {
  std::vector<wxAcceleratorEntry> entries;
  for (const presenter::MenuRow& menu : presenter::MenuTable()) {
    presenter::ForEachMenuItem(menu.items, [&entries](const MenuItemRow& item) {
      // Starts at 1 because the label carries shortcut 0: three shortcuts give two entries here,
      // one or none gives nothing.
      for (std::size_t k = 1; k < item.shortcuts.size(); ++k) {
        wxAcceleratorEntry entry;
        if (entry.FromString(item.shortcuts[k])) {
          // The parsed text supplies flags and key; the command id has to be added. Text that does
          // not parse is skipped.
          entry.Set(entry.GetFlags(), entry.GetKeyCode(), item.id);
          entries.push_back(entry);
        }
      }
    });
  }
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

}  // namespace pelkor::ui
