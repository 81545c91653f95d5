#include "ui/menus.h"

#include <wx/menu.h>

#include "presenter/first_states.h"
#include "presenter/ids.h"

namespace pelkor::ui {
namespace {

using Kind = MenuItemRow::Kind;

MenuItemRow Item(int id, std::string text, std::string help = {}) {
  return {id, std::move(text), Kind::kNormal, std::move(help), {}};
}
MenuItemRow Radio(int id, std::string text) {
  return {id, std::move(text), Kind::kRadio, {}, {}};
}
MenuItemRow Separator() {
  return {wxID_SEPARATOR, {}, Kind::kSeparator, {}, {}};
}
MenuItemRow Submenu(int id, std::string text, std::vector<MenuItemRow> items) {
  return {id, std::move(text), Kind::kSubmenu, {}, std::move(items)};
}

std::vector<MenuItemRow> PortItems() {
  std::vector<MenuItemRow> items;
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    items.push_back(Radio(ids::PortMenuId(k), "COM" + std::to_string(k + 1)));
  }
  return items;
}

std::vector<MenuRow> BuildTable() {
  return {
      {"Plik",
       {Item(ids::kMenuNewFile, "Nowy(wyczyść)"), Item(ids::kMenuOpenFile, "Otwórz"),
        Item(ids::kMenuSaveFileAs, "Zapisz jako"), Item(ids::kMenuSaveFile, "Zapisz")}},
      {"Programowanie",
       {Item(ids::kMenuEraseMemory, "Wyczyść pamięć (RAM)"),
        Item(ids::kMenuEraseAndProgramMemory, "Wyczyść i zaprogramuj (RAM)"),
        Item(ids::kMenuEraseROM, "Wyczyść pamięć (ROM)"),
        Item(ids::kMenuEraseAndProgramROM, "Wyczyść i zaprogramuj (ROM)")}},
      {"Ustawienia",
       {Submenu(ids::kMenuPortCom, "Port COM", PortItems()),
        Submenu(ids::kMenuBaudRate, "Szybkość transmisji",
                {Radio(ids::kMenuBaud2400, "2400 b/s"), Radio(ids::kMenuBaud4800, "4800 b/s"),
                 Radio(ids::kMenuBaud9600, "9600 b/s"), Radio(ids::kMenuBaud19200, "19200 b/s"),
                 Radio(ids::kMenuBaud38400, "38400 b/s"), Radio(ids::kMenuBaud57600, "57600 b/s"),
                 Radio(ids::kMenuBaud115200, "115200 b/s"), Separator(),
                 Item(ids::kMenuDefaultBaudRate, "Domyślna",
                      "Ustawia 9600b/s w urz. bez względu na to poprzednie ustawienia")}),
        Item(ids::kMenuSetDeviceAddress, "Adres Urządzenia"),
        Submenu(ids::kMenuUserButton, "Obsługa przycisku",
                {Submenu(ids::kMenuUserButtonSource, "Czytaj program z",
                         {Radio(ids::kMenuUserButtonRAM, "Pamięci RAM"),
                          Radio(ids::kMenuUserButtonROM, "Pamięci ROM")}),
                 Item(ids::kMenuUserButtonRepeat, "Ilość powtórzeń")}),
        Submenu(ids::kMenuChannelSettings, "Ustawienia kanałów",
                {Item(ids::kMenuInvertChannel, "Kanały odwrócone"),
                 Item(ids::kMenuBinChannel, "Kanały dwustanowe")})}},
  };
}

wxMenu* BuildMenu(const std::vector<MenuItemRow>& items) {
  auto* menu = new wxMenu;
  for (const MenuItemRow& item : items) {
    const wxString text = wxString::FromUTF8(item.text);
    const wxString help = wxString::FromUTF8(item.help);
    switch (item.kind) {
      case Kind::kNormal:
        menu->Append(item.id, text, help, wxITEM_NORMAL);
        break;
      case Kind::kRadio:
        menu->Append(item.id, text, help, wxITEM_RADIO);
        break;
      case Kind::kSeparator:
        menu->AppendSeparator();
        break;
      case Kind::kSubmenu:
        menu->Append(
            new wxMenuItem(menu, item.id, text, help, wxITEM_NORMAL, BuildMenu(item.submenu)));
        break;
    }
  }
  return menu;
}

}  // namespace

const std::vector<MenuRow>& MenuTable() {
  static const std::vector<MenuRow> table = BuildTable();
  return table;
}

namespace {

void MarkFirst(wxMenuBar& bar, const std::vector<MenuItemRow>& items) {
  for (const MenuItemRow& item : items) {
    if (item.kind == MenuItemRow::Kind::kRadio && presenter::FirstMarked(item.id)) bar.Check(item.id, true);
    MarkFirst(bar, item.submenu);
  }
}

}  // namespace

wxMenuBar* BuildMenuBar() {
  auto* bar = new wxMenuBar;
  for (const MenuRow& menu : MenuTable()) {
    bar->Append(BuildMenu(menu.items), wxString::FromUTF8(menu.title));
  }
  // Radio items: marking one unmarks the others of its group.
  for (const MenuRow& menu : MenuTable()) MarkFirst(*bar, menu.items);
  return bar;
}

}  // namespace pelkor::ui
