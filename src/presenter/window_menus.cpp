// The window's menu bar, one row per item.

#include <string>

#include "link/protocol.h"
#include "presenter/controller_settings.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "presenter/window_table.h"

namespace pelkor::presenter {
namespace {

using Kind = MenuItemRow::Kind;
using E = EventKind;

MenuItemRow Item(int id, std::string text, Handler handler, std::string help = {}) {
  return {
      id, std::move(text), Kind::kNormal, std::move(help), false, {std::move(handler)}, {}, true,
      {}};
}
MenuItemRow Radio(int id, std::string text, Handler handler, bool marked = false) {
  return {id, std::move(text), Kind::kRadio, {}, marked, {std::move(handler)}, {}, true, {}};
}
// An item first disabled, chosen by `shortcuts` as well.
MenuItemRow Shortcut(MenuItemRow item, std::vector<std::string> shortcuts) {
  item.enabled = false;
  item.shortcuts = std::move(shortcuts);
  return item;
}
MenuItemRow Separator() {
  return {-1, {}, Kind::kSeparator, {}, false, {}, {}, true, {}};
}
MenuItemRow Submenu(int id, std::string text, std::vector<MenuItemRow> items) {
  return {id, std::move(text), Kind::kSubmenu, {}, false, {}, std::move(items), true, {}};
}

// "COM1" .. "COM10" until start-up relabels them after the ports found; the first is marked.
std::vector<MenuItemRow> PortItems() {
  std::vector<MenuItemRow> items;
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    items.push_back(Radio(ids::PortMenuId(k), "COM" + std::to_string(k + 1),
                          PELKOR_NUMBERED_END(E::kMenu, MenuOpenCOM, std::to_string(k), k),
                          k == 0));
  }
  return items;
}

// The seven rates in code order; the first handler carries no number, the others count from 0.
std::vector<MenuItemRow> RateItems() {
  std::vector<MenuItemRow> items;
  for (int code = 0; code < kRateCodes; ++code) {
    const std::string number = code > 0 ? std::to_string(code - 1) : "";
    items.push_back(Radio(RateMenuId(code), std::to_string(link::BaudRateForCode(code)) + " b/s",
                          PELKOR_NUMBERED_END(E::kMenu, MenuChangeBoudRate, number, code),
                          code == kDefaultRateCode));
  }
  items.push_back(Separator());
  items.push_back(Item(ids::kMenuDefaultBaudRate, "Domyślna",
                       PELKOR_HANDLER(E::kMenu, MenuDafaultBoudRate),
                       "Ustawia 9600b/s w urz. bez względu na to poprzednie ustawienia"));
  return items;
}

std::vector<MenuRow> BuildTable() {
  namespace I = ids;
  return {
      {"Plik",
       {Item(I::kMenuNewFile, "Nowy(wyczyść)", PELKOR_HANDLER(E::kMenu, MenuNewFile)),
        Item(I::kMenuOpenFile, "Otwórz", PELKOR_HANDLER(E::kMenu, MenuOpenFile)),
        Item(I::kMenuSaveFileAs, "Zapisz jako", PELKOR_HANDLER(E::kMenu, MenuSaveFileAs)),
        Item(I::kMenuSaveFile, "Zapisz", PELKOR_HANDLER(E::kMenu, MenuSaveFile)),
        Item(I::kMenuAttachSoundtrack, "Dołącz ścieżkę dźwiękową…",
             PELKOR_HANDLER(E::kMenu, MenuAttachSoundtrack)),
        Item(I::kMenuDetachSoundtrack, "Odłącz ścieżkę dźwiękową",
             PELKOR_HANDLER(E::kMenu, MenuDetachSoundtrack))}},
      // Each item names the step it takes once there is one (EditHistory).
      {"Edycja",
       {Shortcut(Item(I::kMenuUndo, kUndoLabel, PELKOR_HANDLER(E::kMenu, MenuUndo)), {"Ctrl+Z"}),
        Shortcut(Item(I::kMenuRedo, kRedoLabel, PELKOR_HANDLER(E::kMenu, MenuRedo)),
                 {"Ctrl+Y", "Ctrl+Shift+Z"})}},
      {"Programowanie",
       {Item(I::kMenuEraseMemory, "Wyczyść pamięć (RAM)",
             PELKOR_HANDLER(E::kMenu, MenuEraseMemory)),
        Item(I::kMenuEraseAndProgramMemory, "Wyczyść i zaprogramuj (RAM)",
             PELKOR_HANDLER(E::kMenu, MenuEraseAndProgramMemory)),
        Item(I::kMenuEraseROM, "Wyczyść pamięć (ROM)", PELKOR_HANDLER(E::kMenu, MenuEraseROM)),
        Item(I::kMenuEraseAndProgramROM, "Wyczyść i zaprogramuj (ROM)",
             PELKOR_HANDLER(E::kMenu, MenuEraseAndProgramROM))}},
      {"Ustawienia",
       {Submenu(I::kMenuPortCom, "Port COM", PortItems()),
        Submenu(I::kMenuBaudRate, "Szybkość transmisji", RateItems()),
        Item(I::kMenuSetDeviceAddress, "Adres Urządzenia",
             PELKOR_HANDLER(E::kMenu, MenuSetDeviceAddress)),
        Submenu(I::kMenuUserButton, "Obsługa przycisku",
                {Submenu(I::kMenuUserButtonSource, "Czytaj program z",
                         {Radio(I::kMenuUserButtonRAM, "Pamięci RAM",
                                PELKOR_HANDLER(E::kMenu, MenuUserButtonRAM), true),
                          Radio(I::kMenuUserButtonROM, "Pamięci ROM",
                                PELKOR_HANDLER(E::kMenu, MenuUserButtonROM))}),
                 Item(I::kMenuUserButtonRepeat, "Ilość powtórzeń",
                      PELKOR_HANDLER(E::kMenu, MenuUserButtonRepeat))}),
        Submenu(I::kMenuChannelSettings, "Ustawienia kanałów",
                {Item(I::kMenuInvertChannel, "Kanały odwrócone",
                      PELKOR_HANDLER(E::kMenu, MenuInvertChannel)),
                 Item(I::kMenuBinChannel, "Kanały dwustanowe",
                      PELKOR_HANDLER(E::kMenu, MenuBinChannel))}),
        Item(I::kMenuChannelNames, "Nazwy kanałów…", PELKOR_HANDLER(E::kMenu, MenuChannelNames))}},
      {"Widok",
       {Item(I::kMenuShowTimeline, "Przebieg sekwencji\tCtrl+T",
             PELKOR_HANDLER(E::kMenu, MenuShowTimeline))}},
  };
}

}  // namespace

const std::vector<MenuRow>& MenuTable() {
  static const std::vector<MenuRow> table = BuildTable();
  return table;
}

}  // namespace pelkor::presenter
