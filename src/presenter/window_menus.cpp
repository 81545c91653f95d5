// The window's menu bar, one row per item.

#include <string>

#include "link/protocol.h"
#include "presenter/channel_option_dialogs.h"
#include "presenter/command_targets.h"
#include "presenter/controller_settings.h"
#include "presenter/edit_history.h"
#include "presenter/game_control.h"
#include "presenter/ids.h"
#include "presenter/main_view.h"
#include "presenter/music.h"
#include "presenter/port_session.h"
#include "presenter/project_commands.h"
#include "presenter/recording.h"
#include "presenter/rest_pose.h"
#include "presenter/upload.h"
#include "presenter/window_table.h"
#include "scenes/project_settings_file.h"
#include "text/translate.h"

namespace pelkor::presenter {
namespace {

using text::TrNoop;
using Kind = MenuItemRow::Kind;
using E = EventKind;

// The item's command answers the item's id.
Command For(int id, Command command) {
  command.id = id;
  return command;
}
MenuItemRow Item(int id, std::string text, Command command, std::string help = {}) {
  return {id, std::move(text), Kind::kNormal, std::move(help), false,
          {For(id, std::move(command))}, {}, true, {}};
}
MenuItemRow Radio(int id, std::string text, Command command, bool marked = false) {
  return {id, std::move(text), Kind::kRadio, {}, marked, {For(id, std::move(command))}, {}, true,
          {}};
}
// An item first disabled, chosen by `shortcuts` as well.
MenuItemRow Shortcut(MenuItemRow item, std::vector<std::string> shortcuts) {
  item.enabled = false;
  item.shortcuts = std::move(shortcuts);
  return item;
}
// A check item, chosen by `shortcut` as well when one is given.
MenuItemRow Check(int id, std::string text, Command command, std::string help,
                  std::string shortcut = {}) {
  MenuItemRow item = Item(id, std::move(text), std::move(command), std::move(help));
  item.kind = Kind::kCheck;
  if (!shortcut.empty()) item.shortcuts = {std::move(shortcut)};
  return item;
}
// An item chosen by `shortcuts` as well.
MenuItemRow Keys(MenuItemRow item, std::vector<std::string> shortcuts) {
  item.shortcuts = std::move(shortcuts);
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

// What a refused port item puts back: the ticks the session shows (none while its port is lost).
void ShowPortChoice(const CommandTargets& t) {
  t.Get<PortSession>().ShowChoice();
}
// What refused radio items put back: the tick on the item in force.
int RateItemInForce(const CommandTargets& t) {
  return t.Get<ControllerSettings>().RateItemInForce();
}
int ButtonItemInForce(const CommandTargets& t) {
  return t.Get<ControllerSettings>().ButtonItemInForce();
}
// What a refused "Nagrywaj" puts back: its tick, on while a take runs.
int TakeRunning(const CommandTargets& t) {
  return t.Get<Recording>().Active() ? 1 : 0;
}

// "COM1" .. "COM10" until start-up relabels them after the ports found; the first is marked.
// The port session ticks them, and none while its port is lost.
std::vector<MenuItemRow> PortItems() {
  std::vector<MenuItemRow> items;
  for (int k = 0; k < ids::kPortMenuItems; ++k) {
    MenuItemRow item =
        Radio(ids::PortMenuId(k), "COM" + std::to_string(k + 1),
              Calls<&PortSession::ChoosePort>(E::kMenu, "MenuOpenCOM" + std::to_string(k), k)
                  .Refused(PutBack::Shown(ShowPortChoice)),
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
                          Calls<&ControllerSettings::MenuChangeBoudRate>(
                              E::kMenu, "MenuChangeBoudRate" + number, code)
                              .Refused(PutBack::Radio(RateItemInForce)),
                          code == kDefaultRateCode));
  }
  items.push_back(Separator());
  items.push_back(Item(ids::kMenuDefaultBaudRate, TrNoop("Domyślna"),
                       PELKOR_COMMAND(E::kMenu, ControllerSettings, MenuDafaultBoudRate),
                       TrNoop("Ustawia 9600b/s w urz. bez względu na to poprzednie ustawienia")));
  return items;
}

// The capped speed, 1..10; the default is marked. A show under way reads it when it stops.
std::vector<MenuItemRow> SafeSpeedItems() {
  std::vector<MenuItemRow> items;
  for (int speed = scenes::kMinSafeStartSpeed; speed <= scenes::kMaxSafeStartSpeed; ++speed) {
    items.push_back(Radio(ids::SafeSpeedMenuId(speed), std::to_string(speed),
                          Calls<&RestPoseCommands::MenuSafeSpeed>(
                              E::kMenu, "MenuSafeSpeed" + std::to_string(speed), speed)
                              .When(Gate::kAlways),
                          speed == scenes::kDefaultSafeStartSpeed));
  }
  return items;
}

// Remembering and clearing the pose and sending it wait while an upload or a show holds the
// port; the safe-start settings change at any time (a show under way reads them when it stops).
std::vector<MenuItemRow> RestPoseItems() {
  namespace I = ids;
  using R = RestPoseCommands;
  return {
      Item(I::kMenuRestRemember, TrNoop("Zapamiętaj bieżącą"),
           PELKOR_COMMAND(E::kMenu, R, MenuRestRemember),
           TrNoop("Zapamiętuje włączone kanały, tak jak stoją suwaki, jako pozycję spoczynkową "
                  "adresu sceny")),
      Disabled(Item(I::kMenuRestClear, TrNoop("Wyczyść"),
                    PELKOR_COMMAND(E::kMenu, R, MenuRestClear),
                    TrNoop("Usuwa pozycję spoczynkową wszystkich adresów"))),
      Separator(),
      Disabled(Item(I::kMenuGoToRest, TrNoop("Przejdź do spoczynku\tCtrl+Home"),
                    PELKOR_COMMAND(E::kMenu, R, MenuGoToRest),
                    TrNoop("Wysyła pozycję spoczynkową z ograniczoną prędkością"))),
      Separator(),
      Check(I::kMenuSafeStart, TrNoop("Łagodny start"),
            PELKOR_COMMAND(E::kMenu, R, MenuSafeStart).When(Gate::kAlways),
            TrNoop("Pierwsza scena pokazu i powrót do pozycji spoczynkowej po zatrzymaniu idą z "
                   "ograniczoną prędkością, a pokaz czeka, aż serwa dojadą. Programu "
                   "uruchomionego przyciskiem na sterowniku komputer nie może w ten sposób "
                   "zabezpieczyć.")),
      Submenu(I::kMenuSafeSpeed, TrNoop("Prędkość łagodnego ruchu"), SafeSpeedItems()),
      Check(I::kMenuParkOnExit, TrNoop("Spoczynek przy zamykaniu"),
            PELKOR_COMMAND(E::kMenu, R, MenuParkOnExit).When(Gate::kAlways),
            TrNoop("Przy zamykaniu programu wysyła pozycję spoczynkową z ograniczoną prędkością, "
                   "zanim port zostanie zamknięty")),
  };
}

std::vector<MenuRow> BuildTable() {
  namespace I = ids;
  using P = ProjectCommands;
  using U = Upload;
  using S = ControllerSettings;
  // New, Open, the soundtrack and the uploads stop a show first, as Stop does, and then go on.
  // "Zakończ" closes the window as its close button does (MainPresenter::OnClose decides).
  return {
      {TrNoop("Plik"),
       {Keys(Item(I::kMenuNewFile, TrNoop("Nowy(wyczyść)"),
                  PELKOR_COMMAND(E::kMenu, P, MenuNewFile).When(Gate::kStopShow)),
             {"Ctrl+N"}),
        Keys(Item(I::kMenuOpenFile, TrNoop("Otwórz"),
                  PELKOR_COMMAND(E::kMenu, P, MenuOpenFile).When(Gate::kStopShow)),
             {"Ctrl+O"}),
        Keys(Item(I::kMenuSaveFileAs, TrNoop("Zapisz jako"),
                  PELKOR_COMMAND(E::kMenu, P, MenuSaveFileAs).When(Gate::kNoTake).NoStep()),
             {"Ctrl+Shift+S"}),
        Keys(Item(I::kMenuSaveFile, TrNoop("Zapisz"),
                  PELKOR_COMMAND(E::kMenu, P, MenuSaveFile).When(Gate::kNoTake).NoStep()),
             {"Ctrl+S"}),
        Item(I::kMenuAttachSoundtrack, TrNoop("Dołącz ścieżkę dźwiękową…"),
             PELKOR_COMMAND(E::kMenu, Music, MenuAttachSoundtrack).When(Gate::kStopShow)),
        Item(I::kMenuDetachSoundtrack, TrNoop("Odłącz ścieżkę dźwiękową"),
             PELKOR_COMMAND(E::kMenu, Music, MenuDetachSoundtrack).When(Gate::kStopShow)),
        // Enabled while the project has a soundtrack (Music).
        Disabled(Item(I::kMenuSoundtrackOffset, TrNoop("Przesunięcie ścieżki dźwiękowej…"),
                      PELKOR_COMMAND(E::kMenu, Music, MenuSoundtrackOffset).When(Gate::kStopShow),
                      TrNoop("Sekunda pokazu, w której zaczyna się muzyka"))),
        Separator(),
        Keys(Item(I::kMenuQuit, TrNoop("Zakończ"),
                  Calls<&MainView::CloseWindow>(E::kMenu, "MenuQuit").When(Gate::kAlways).NoStep()),
             {"Ctrl+Q"})}},
      // Each item names the step it takes once there is one (EditHistory).
      {TrNoop("Edycja"),
       {Shortcut(Item(I::kMenuUndo, kUndoLabel,
                      PELKOR_COMMAND(E::kMenu, EditHistory, MenuUndo).When(Gate::kEdit)),
                 {"Ctrl+Z"}),
        Shortcut(Item(I::kMenuRedo, kRedoLabel,
                      PELKOR_COMMAND(E::kMenu, EditHistory, MenuRedo).When(Gate::kEdit)),
                 {"Ctrl+Y", "Ctrl+Shift+Z"}),
        // A take: ticked while it runs (recording.h); it begins only while nothing holds the
        // port and the list.
        Separator(),
        Check(I::kMenuRecord, TrNoop("Nagrywaj"),
              PELKOR_COMMAND(E::kMenu, Recording, MenuRecord)
                  .When(Gate::kLive)
                  .Refused(PutBack::Tick(TakeRunning)),
              TrNoop("Nagrywa ruchy kanałów jako sceny po wybranej scenie; ponownie (lub Stop) kończy"),
              "Ctrl+R"),
        Item(I::kMenuRecordChannels, TrNoop("Nagrywaj na wybranych kanałach…"),
             PELKOR_COMMAND(E::kMenu, Recording, MenuRecordChannels).When(Gate::kLive),
             TrNoop("Zastępuje wybrane kanały w scenach, przez które przechodzi nagranie"))}},
      {TrNoop("Programowanie"),
       {Item(I::kMenuEraseMemory, TrNoop("Wyczyść pamięć (RAM)"),
             PELKOR_COMMAND(E::kMenu, U, MenuEraseMemory).When(Gate::kStopShow)),
        Item(I::kMenuEraseAndProgramMemory, TrNoop("Wyczyść i zaprogramuj (RAM)"),
             PELKOR_COMMAND(E::kMenu, U, MenuEraseAndProgramMemory).When(Gate::kStopShow)),
        Item(I::kMenuEraseROM, TrNoop("Wyczyść pamięć (ROM)"),
             PELKOR_COMMAND(E::kMenu, U, MenuEraseROM).When(Gate::kStopShow)),
        Item(I::kMenuEraseAndProgramROM, TrNoop("Wyczyść i zaprogramuj (ROM)"),
             PELKOR_COMMAND(E::kMenu, U, MenuEraseAndProgramROM).When(Gate::kStopShow))}},
      {TrNoop("Ustawienia"),
       {Submenu(I::kMenuPortCom, TrNoop("Port COM"), PortItems()),
        Submenu(I::kMenuBaudRate, TrNoop("Szybkość transmisji"), RateItems()),
        Item(I::kMenuSetDeviceAddress, TrNoop("Adres Urządzenia"),
             PELKOR_COMMAND(E::kMenu, S, MenuSetDeviceAddress)),
        Submenu(I::kMenuUserButton, TrNoop("Obsługa przycisku"),
                {Submenu(I::kMenuUserButtonSource, TrNoop("Czytaj program z"),
                         {Radio(I::kMenuUserButtonRAM, TrNoop("Pamięci RAM"),
                                PELKOR_COMMAND(E::kMenu, S, MenuUserButtonRAM)
                                    .Refused(PutBack::Radio(ButtonItemInForce)),
                                true),
                          Radio(I::kMenuUserButtonROM, TrNoop("Pamięci ROM"),
                                PELKOR_COMMAND(E::kMenu, S, MenuUserButtonROM)
                                    .Refused(PutBack::Radio(ButtonItemInForce)))}),
                 Item(I::kMenuUserButtonRepeat, TrNoop("Ilość powtórzeń"),
                      PELKOR_COMMAND(E::kMenu, S, MenuUserButtonRepeat))}),
        Submenu(I::kMenuChannelSettings, TrNoop("Ustawienia kanałów"),
                {Item(I::kMenuInvertChannel, TrNoop("Kanały odwrócone"),
                      PELKOR_COMMAND(E::kMenu, ChannelOptionDialogs, MenuInvertChannel)),
                 Item(I::kMenuBinChannel, TrNoop("Kanały dwustanowe"),
                      PELKOR_COMMAND(E::kMenu, ChannelOptionDialogs, MenuBinChannel))}),
        Item(I::kMenuChannelNames, TrNoop("Nazwy kanałów…"),
             PELKOR_COMMAND(E::kMenu, P, MenuChannelNames).When(Gate::kAlways)),
        Submenu(I::kMenuRestPose, TrNoop("Pozycja spoczynkowa"), RestPoseItems()),
        Item(I::kMenuGameController, TrNoop("Kontroler gier…"),
             PELKOR_COMMAND(E::kMenu, GameControl, MenuGameController),
             TrNoop("Osie i przyciski pada lub joysticka sterujące kanałami"))}},
      // The timeline only shows, so it opens at any time.
      {TrNoop("Widok"),
       {Item(I::kMenuShowTimeline, TrNoop("Przebieg sekwencji\tCtrl+T"),
             Calls<&MainView::ShowTimeline>(E::kMenu, "MenuShowTimeline")
                 .When(Gate::kAlways)
                 .NoStep())}},
  };
}

}  // namespace

// The table is built on the first call and handed out by reference from then on, so pointers to
// its handlers, such as a Binding holds, stay valid while the program runs.
const std::vector<MenuRow>& MenuTable() {
  // Being const, the table describes first states only: marks, enabled states and port labels that
  // change at run time have to be kept elsewhere.
  static const std::vector<MenuRow> table = BuildTable();
  return table;
}

}  // namespace pelkor::presenter
