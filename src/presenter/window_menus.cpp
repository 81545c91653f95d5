// The window's menu bar, one row per item.

#include <string>

#include "link/protocol.h"
#include "presenter/controller_settings.h"
#include "presenter/ids.h"
#include "presenter/main_presenter.h"
#include "presenter/window_table.h"
#include "scenes/project_settings_file.h"
#include "text/translate.h"

namespace pelkor::presenter {
namespace {

using text::TrNoop;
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
// A check item, chosen by `shortcut` as well when one is given.
MenuItemRow Check(int id, std::string text, Handler handler, std::string help,
                  std::string shortcut = {}) {
  MenuItemRow item = Item(id, std::move(text), std::move(handler), std::move(help));
  item.kind = Kind::kCheck;
  if (!shortcut.empty()) item.shortcuts = {std::move(shortcut)};
  return item;
}
MenuItemRow Disabled(MenuItemRow item) {
  item.enabled = false;
  return item;
}
MenuItemRow Separator() {
  return {-1, {}, Kind::kSeparator, {}, false, {}, {}, true, {}};
}
MenuItemRow Submenu(int id, std::string text, std::vector<MenuItemRow> items) {
  return {id, std::move(text), Kind::kSubmenu, {}, false, {}, std::move(items), true, {}};
}

// "COM1" .. "COM10" until start-up relabels them after the ports found; the first is marked.
// The port session ticks them, and none while its port is lost.
std::vector<MenuItemRow> PortItems() {
  std::vector<MenuItemRow> items;
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    MenuItemRow item = Radio(ids::PortMenuId(k), "COM" + std::to_string(k + 1),
                             PELKOR_NUMBERED_END(E::kMenu, MenuOpenCOM, std::to_string(k), k),
                             k == 0);
    item.kind = Kind::kChoice;
    items.push_back(std::move(item));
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
  items.push_back(Item(ids::kMenuDefaultBaudRate, TrNoop("Domyślna"),
                       PELKOR_HANDLER(E::kMenu, MenuDafaultBoudRate),
                       TrNoop("Ustawia 9600b/s w urz. bez względu na to poprzednie ustawienia")));
  return items;
}

// The capped speed, 1..10; the default is marked.
std::vector<MenuItemRow> SafeSpeedItems() {
  std::vector<MenuItemRow> items;
  for (int speed = scenes::kMinSafeStartSpeed; speed <= scenes::kMaxSafeStartSpeed; ++speed) {
    items.push_back(
        Radio(ids::SafeSpeedMenuId(speed), std::to_string(speed),
              PELKOR_NUMBERED_END(E::kMenu, MenuSafeSpeed, std::to_string(speed), speed),
              speed == scenes::kDefaultSafeStartSpeed));
  }
  return items;
}

std::vector<MenuItemRow> RestPoseItems() {
  namespace I = ids;
  return {
      Item(I::kMenuRestRemember, TrNoop("Zapamiętaj bieżącą"), PELKOR_HANDLER(E::kMenu, MenuRestRemember),
           TrNoop("Zapamiętuje włączone kanały, tak jak stoją suwaki, jako pozycję spoczynkową "
                  "adresu sceny")),
      Disabled(Item(I::kMenuRestClear, TrNoop("Wyczyść"), PELKOR_HANDLER(E::kMenu, MenuRestClear),
                    TrNoop("Usuwa pozycję spoczynkową wszystkich adresów"))),
      Separator(),
      Disabled(Item(I::kMenuGoToRest, TrNoop("Przejdź do spoczynku\tCtrl+Home"),
                    PELKOR_HANDLER(E::kMenu, MenuGoToRest),
                    TrNoop("Wysyła pozycję spoczynkową z ograniczoną prędkością"))),
      Separator(),
      Check(I::kMenuSafeStart, TrNoop("Łagodny start"), PELKOR_HANDLER(E::kMenu, MenuSafeStart),
            TrNoop("Pierwsza scena pokazu i powrót do pozycji spoczynkowej po zatrzymaniu idą z "
                   "ograniczoną prędkością, a pokaz czeka, aż serwa dojadą. Programu "
                   "uruchomionego przyciskiem na sterowniku komputer nie może w ten sposób "
                   "zabezpieczyć.")),
      Submenu(I::kMenuSafeSpeed, TrNoop("Prędkość łagodnego ruchu"), SafeSpeedItems()),
      Check(I::kMenuParkOnExit, TrNoop("Spoczynek przy zamykaniu"),
            PELKOR_HANDLER(E::kMenu, MenuParkOnExit),
            TrNoop("Przy zamykaniu programu wysyła pozycję spoczynkową z ograniczoną prędkością, "
                   "zanim port zostanie zamknięty")),
  };
}

std::vector<MenuRow> BuildTable() {
  namespace I = ids;
  return {
      {TrNoop("Plik"),
       {Item(I::kMenuNewFile, TrNoop("Nowy(wyczyść)"), PELKOR_HANDLER(E::kMenu, MenuNewFile)),
        Item(I::kMenuOpenFile, TrNoop("Otwórz"), PELKOR_HANDLER(E::kMenu, MenuOpenFile)),
        Item(I::kMenuSaveFileAs, TrNoop("Zapisz jako"), PELKOR_HANDLER(E::kMenu, MenuSaveFileAs)),
        Item(I::kMenuSaveFile, TrNoop("Zapisz"), PELKOR_HANDLER(E::kMenu, MenuSaveFile)),
        Item(I::kMenuAttachSoundtrack, TrNoop("Dołącz ścieżkę dźwiękową…"),
             PELKOR_HANDLER(E::kMenu, MenuAttachSoundtrack)),
        Item(I::kMenuDetachSoundtrack, TrNoop("Odłącz ścieżkę dźwiękową"),
             PELKOR_HANDLER(E::kMenu, MenuDetachSoundtrack))}},
      // Each item names the step it takes once there is one (EditHistory).
      {TrNoop("Edycja"),
       {Shortcut(Item(I::kMenuUndo, kUndoLabel, PELKOR_HANDLER(E::kMenu, MenuUndo)), {"Ctrl+Z"}),
        Shortcut(Item(I::kMenuRedo, kRedoLabel, PELKOR_HANDLER(E::kMenu, MenuRedo)),
                 {"Ctrl+Y", "Ctrl+Shift+Z"}),
        // A take: ticked while it runs (recording.h).
        Separator(),
        Check(I::kMenuRecord, TrNoop("Nagrywaj"), PELKOR_HANDLER(E::kMenu, MenuRecord),
              TrNoop("Nagrywa ruchy kanałów jako sceny po wybranej scenie; ponownie (lub Stop) kończy"),
              "Ctrl+R"),
        Item(I::kMenuRecordChannels, TrNoop("Nagrywaj na wybranych kanałach…"),
             PELKOR_HANDLER(E::kMenu, MenuRecordChannels),
             TrNoop("Zastępuje wybrane kanały w scenach, przez które przechodzi nagranie"))}},
      {TrNoop("Programowanie"),
       {Item(I::kMenuEraseMemory, TrNoop("Wyczyść pamięć (RAM)"),
             PELKOR_HANDLER(E::kMenu, MenuEraseMemory)),
        Item(I::kMenuEraseAndProgramMemory, TrNoop("Wyczyść i zaprogramuj (RAM)"),
             PELKOR_HANDLER(E::kMenu, MenuEraseAndProgramMemory)),
        Item(I::kMenuEraseROM, TrNoop("Wyczyść pamięć (ROM)"), PELKOR_HANDLER(E::kMenu, MenuEraseROM)),
        Item(I::kMenuEraseAndProgramROM, TrNoop("Wyczyść i zaprogramuj (ROM)"),
             PELKOR_HANDLER(E::kMenu, MenuEraseAndProgramROM))}},
      {TrNoop("Ustawienia"),
       {Submenu(I::kMenuPortCom, TrNoop("Port COM"), PortItems()),
        Submenu(I::kMenuBaudRate, TrNoop("Szybkość transmisji"), RateItems()),
        Item(I::kMenuSetDeviceAddress, TrNoop("Adres Urządzenia"),
             PELKOR_HANDLER(E::kMenu, MenuSetDeviceAddress)),
        Submenu(I::kMenuUserButton, TrNoop("Obsługa przycisku"),
                {Submenu(I::kMenuUserButtonSource, TrNoop("Czytaj program z"),
                         {Radio(I::kMenuUserButtonRAM, TrNoop("Pamięci RAM"),
                                PELKOR_HANDLER(E::kMenu, MenuUserButtonRAM), true),
                          Radio(I::kMenuUserButtonROM, TrNoop("Pamięci ROM"),
                                PELKOR_HANDLER(E::kMenu, MenuUserButtonROM))}),
                 Item(I::kMenuUserButtonRepeat, TrNoop("Ilość powtórzeń"),
                      PELKOR_HANDLER(E::kMenu, MenuUserButtonRepeat))}),
        Submenu(I::kMenuChannelSettings, TrNoop("Ustawienia kanałów"),
                {Item(I::kMenuInvertChannel, TrNoop("Kanały odwrócone"),
                      PELKOR_HANDLER(E::kMenu, MenuInvertChannel)),
                 Item(I::kMenuBinChannel, TrNoop("Kanały dwustanowe"),
                      PELKOR_HANDLER(E::kMenu, MenuBinChannel))}),
        Item(I::kMenuChannelNames, TrNoop("Nazwy kanałów…"), PELKOR_HANDLER(E::kMenu, MenuChannelNames)),
        Submenu(I::kMenuRestPose, TrNoop("Pozycja spoczynkowa"), RestPoseItems()),
        Item(I::kMenuGameController, TrNoop("Kontroler gier…"),
             PELKOR_HANDLER(E::kMenu, MenuGameController),
             TrNoop("Osie i przyciski pada lub joysticka sterujące kanałami"))}},
      {TrNoop("Widok"),
       {Item(I::kMenuShowTimeline, TrNoop("Przebieg sekwencji\tCtrl+T"),
             PELKOR_HANDLER(E::kMenu, MenuShowTimeline))}},
  };
}

}  // namespace

const std::vector<MenuRow>& MenuTable() {
  static const std::vector<MenuRow> table = BuildTable();
  return table;
}

}  // namespace pelkor::presenter
