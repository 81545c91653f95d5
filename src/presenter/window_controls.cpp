// The window's controls, one row each, and the lookups over them.

#include <stdexcept>
#include <string>
#include <unordered_map>

#include "channels/channel_options.h"
#include "link/commands.h"
#include "presenter/command_targets.h"
#include "presenter/global_controls.h"
#include "presenter/ids.h"
#include "presenter/list_editing.h"
#include "presenter/playback.h"
#include "presenter/port_session.h"
#include "presenter/recording.h"
#include "presenter/strips.h"
#include "presenter/window_state.h"
#include "presenter/window_table.h"
#include "scenes/scene_table.h"
#include "text/translate.h"

namespace pelkor::presenter {
namespace {

using text::TrNoop;

// Builds the constant table that describes the window's controls and answers questions about it:
// by id, by command name, by menu id, in tab order and as spoken text. The fixed rows come first,
// then the rows of the 18 channel strips, then the scene panel. The table is built on first use
// and kept for the rest of the run, and the indexes hold pointers into it, so its rows must not
// move or change once it exists. Commands() joins its commands with those of MenuTable(), and
// CommandNamed() and MenuCommand() search that joined list. Texts are stored as source strings and
// translated when the accessible name or description is asked for.
constexpr int kChannels = 18;

// The key that raises (upper) and lowers (lower) each channel, as its labels show them.
constexpr const char* kUpperKeys[kChannels] = {"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "0", "A", "S", "D", "F", "G", "H", "J", "K"};
// Both key arrays are indexed by channel - 1 and must stay in step: channel 3 is raised by "3" and
// lowered by "E", channel 10 by "0" and "P". Changing an entry here changes the label and the
// spoken text together, because FillAccess reads the same arrays.
constexpr const char* kLowerKeys[kChannels] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O",
                                               "P", "Z", "X", "C", "V", "B", "N", "M", ","};

// Rows are written as a chain of named setters so each reads as its row of the layout.
struct Row {
  // The setters write straight into this row. When the chain is done, data is copied or moved into
  // the table and the Row around it is dropped.
  ControlRow data;
  // The id has to be known from construction on, because On() copies it into the commands chained
  // later.
  Row(ControlKind kind, std::string member, std::string name, int id, int x, int y, int w, int h) {
    data.kind = kind;
    data.member = std::move(member);
    data.name = std::move(name);
    data.id = id;
    data.x = x;
    data.y = y;
    data.width = w;
    data.height = h;
  }
  // The comma makes the assignment first and then yields *this, so the chain goes on with the same
  // object. The reference may point to a temporary, so a finished chain has to be stored by value,
  // as the head array and the strip lambdas do.
  Row& Text(std::string text) { return data.text = std::move(text), *this; }
  // selection is the zero-based index of the item shown first, and -1 shows none: the "for all
  // scenes" choice starts at -1, the source choice at 0.
  Row& Items(std::vector<std::string> items, int selection) {
    data.items = std::move(items);
    data.selection = selection;
    return *this;
  }
  Row& Range(int min, int max, int value) {
    data.min = min;
    data.max = max;
    data.value = value;
    return *this;
  }
  Row& Tip(std::string tip) { return data.tooltip = std::move(tip), *this; }
  Row& Pic(Picture picture) { return data.picture = picture, *this; }
  Row& Hidden() { return data.hidden = true, *this; }
  Row& Disabled() { return data.enabled = false, *this; }
  Row& Checked() { return data.checked = true, *this; }
  // max_length counts characters and is set to fit the largest value: 2 for speeds up to 20, 3 for
  // positions up to 999.
  Row& Field(int max_length) {
    data.max_length = max_length;
    data.field_font = true;
    return *this;
  }
  // The key labels only show which keys move a channel: grey and disabled for good.
  Row& KeyLabel() {
    // The flag tells these labels apart from other disabled text, such as WxStaticText58, which is
    // disabled without being a key label.
    data.key_label = true;
    return Disabled();
  }
  // The name a screen reader says for the control, and what it adds when asked; "{0}" stands for
  // the strip's channel, "{1}" and "{2}" for its raising and lowering keys.
  Row& Access(std::string name, std::string description = {}) {
    // Both strings are kept as untranslated patterns with their placeholders; FillAccess
    // translates and fills them on request. Leaving the description out keeps it empty, which for
    // a spin field makes AccessibleDescription speak the range instead.
    data.access_name = std::move(name);
    data.access_description = std::move(description);
    return *this;
  }
  Row& Channel(int channel) { return data.channel = channel, *this; }
  // The control's command answers the control's id.
  Row& On(Command command) {
    // The command is taken by value, so setting its id touches this copy alone. Commands are
    // appended, so one row can answer several events, as the order arrows do with up and down.
    command.id = data.id;
    return data.commands.push_back(std::move(command)), *this;
  }
};

// Same-name rows: the member is named like the window.
Row Named(ControlKind kind, const std::string& name, int id, int x, int y, int w, int h) {
  // Rows whose window name differs from the member, such as SceneList with "listBox", call the Row
  // constructor directly.
  return Row(kind, name, name, id, x, y, w, h);
}

// The stem is a plain C string, so the sum works because std::to_string gives a std::string:
// "WxEdit" and 19 give "WxEdit19".
std::string Numbered(const char* stem, int n) {
  return stem + std::to_string(n);
}

// Channel strip i (1..18): the controls of one column, 30 px apart.
int StripOffset(int channel) {
  // Channel 1 gives 0 and channel 18 gives 510. The sliders of the last strip then start at 12 +
  // 510 = 522 and end at 552, still inside the scene panel, whose right edge is 3 + 554 = 557. A
  // wider spacing or another channel would need a wider panel.
  return 30 * (channel - 1);
}

// Adds eight groups of 18 rows, 144 in all, grouped by kind of control and not by strip. Groups of
// the same kind share one member numbering, so their offsets must not overlap: the static texts
// take 1..18 for the upper keys, 19..36 for the channel numbers and 37..54 for the lower keys, and
// the fixed rows go on from 55.
void AddStrips(std::vector<ControlRow>& rows) {
  using K = ControlKind;
  using E = EventKind;
  // Runs from channel 18 down to 1, so table order is the reverse of the order on screen. The make
  // lambdas deduce a plain Row as their return type, which copies the row out of the chain before
  // the temporary it was built in is gone.
  auto each_channel_down = [&](auto make) {
    for (int i = kChannels; i >= 1; --i) rows.push_back(make(i, StripOffset(i)).data);
  };
  each_channel_down([](int i, int dx) {
    // For channel 3 this is WxStaticText39 at x = 21 + 60 = 81, showing "E". The top, 335, is
    // where the position slider ends (85 + 250).
    return Named(K::kStaticText, Numbered("WxStaticText", 36 + i), ids::LowerKeyLabelId(i), 21 + dx,
                 335, -1, -1)
        .Text(kLowerKeys[i - 1])
        .Channel(i)
        .Access(TrNoop("Kanał {0}: klawisz w dół {2}"))
        .KeyLabel();
  });
  each_channel_down([](int i, int dx) {
    return Named(K::kStaticText, Numbered("WxStaticText", i), ids::UpperKeyLabelId(i), 21 + dx, 65,
                 -1, -1)
        .Text(kUpperKeys[i - 1])
        .Channel(i)
        .Access(TrNoop("Kanał {0}: klawisz w górę {1}"))
        .KeyLabel();
  });
  each_channel_down([](int i, int dx) {
    // Speeds take the second half of the WxEdit numbers, 19..36. The command gets the same number,
    // kChannels + i, so channel 1 is 19 in both places; the two must change together.
    return Named(K::kTextField, Numbered("WxEdit", 18 + i), ids::SpeedEditId(i), 14 + dx, 435, 18,
                 18)
        .Text(std::to_string(channels::kDefaultSpeed))
        .Field(2)
        .Channel(i)
        .Access(TrNoop("Kanał {0}: prędkość, pole"),
                TrNoop("Prędkość serwa od 1 do 20; Enter zapisuje, Escape wraca do okna"))
        .On(PELKOR_NUMBERED(E::kTextEnter, Strips, WxEdit, Enter, kChannels + i).When(Gate::kLive));
  });
  each_channel_down([](int i, int dx) {
    // Positions take WxEdit1..18, so here the member number equals the channel, unlike in the
    // speed fields.
    return Named(K::kTextField, Numbered("WxEdit", i), ids::PositionEditId(i), 10 + dx, 355, 25, 18)
        .Text(std::to_string(channels::kDefaultPosition))
        .Field(3)
        .Channel(i)
        .Access(TrNoop("Kanał {0}: pozycja, pole"),
                TrNoop("Pozycja serwa od 1 do 999; Enter zapisuje, Escape wraca do okna"))
        .On(PELKOR_NUMBERED(E::kTextEnter, Strips, WxEdit, Enter, i).When(Gate::kLive));
  });
  each_channel_down([](int i, int dx) {
    // WxSlider19..36 belong to the speeds and 1..18 to the positions, and the number given to the
    // command follows the same split. The slider ends at 375 + 60 = 435, right where the speed
    // field begins.
    return Named(K::kStripSlider, Numbered("WxSlider", 18 + i), ids::SpeedSliderId(i), 12 + dx, 375,
                 30, 60)
        // At the start-up speed, like the position sliders.
        .Range(channels::kMinSpeed, channels::kMaxSpeed, channels::kDefaultSpeed)
        .Channel(i)
        .Access(TrNoop("Kanał {0}: prędkość"))
        .On(PELKOR_NUMBERED(E::kScroll, Strips, WxSlider, Scroll, kChannels + i)
                .When(Gate::kLive)
                .Drag());
  });
  each_channel_down([](int i, int dx) {
    // Two-digit numbers stand 3 px further left so they stay centred over the column.
    const int x = (i <= 9 ? 21 : 18) + dx;
    // Channel 9 stands at 21 + 240 = 261 and channel 10 at 18 + 270 = 288, so the step between
    // them is 27 px and not 30.
    return Named(K::kStaticText, Numbered("WxStaticText", 18 + i), ids::NumberLabelId(i), x, 25, -1,
                 -1)
        .Text(std::to_string(i))
        .Channel(i)
        .Access(TrNoop("Kanał {0}"));
  });
  each_channel_down([](int i, int dx) {
    // The box shows no text of its own, so the accessible name is what tells which channel it
    // switches.
    return Named(K::kCheckBox, Numbered("WxCheckBox", i), ids::CheckBoxId(i), 17 + dx, 45, 15, 15)
        .Channel(i)
        .Access(TrNoop("Kanał {0}: włączony"),
                TrNoop("Wyłączony kanał nie dostaje poleceń i nie ma prędkości w scenie"))
        .On(PELKOR_NUMBERED(E::kCheckBox, Strips, WxCheckBox, Click, i).When(Gate::kLive));
  });
  each_channel_down([](int i, int dx) {
    // In the description, {1} and {2} become the strip's own keys: for channel 1, "1" raises and
    // "Q" lowers.
    return Named(K::kStripSlider, Numbered("WxSlider", i), ids::PositionSliderId(i), 12 + dx, 85,
                 30, 250)
        // Made at the position the start-up shows (500), so showing the first scene moves none.
        .Range(channels::kMinPosition, channels::kMaxPosition, channels::kDefaultPosition)
        .Channel(i)
        .Access(TrNoop("Kanał {0}: pozycja"),
                TrNoop("Klawisz {1} podnosi, klawisz {2} obniża, gdy fokus ma okno"))
        .On(PELKOR_NUMBERED(E::kScroll, Strips, WxSlider, Scroll, i).When(Gate::kLive).Drag());
  });
}

// Stop ends a take under way and does nothing else; otherwise it stops what plays.
void StopOrEndTake(CommandTargets& t, int) {
  // The choice is made at the moment of the click, by asking Recording, so the button needs no
  // relabelling when a take begins or ends.
  if (t.Get<Recording>().Active()) {
    t.Get<Recording>().EndTake();
  } else {
    t.Get<Playback>().StopButtonClick();
  }
}

// What refused controls put back: the state in force.
int NoItem(const CommandTargets&) {
  // Matches the selection the choice is built with, so a refused pick leaves it looking as it did
  // at start-up.
  return -1;
}
// Reads the state from the port session and not from the check box, so what is put back is what is
// really in force, whatever the click did to the tick.
int SignalOn(const CommandTargets& t) {
  return t.Get<PortSession>().SignalOn() ? 1 : 0;
}
// What a refused click in the scene list puts back: the one selection, shown again.
void ShowSelection(const CommandTargets& t) {
  // Unlike NoItem and SignalOn this returns no value to put back; ListEditing redraws the
  // selection itself.
  t.Get<ListEditing>().ShowSelection();
}

// Called once, from ControlTable(). The texts wrapped in TrNoop stay source strings here, so the
// finished table does not depend on the language in force when it is built.
std::vector<ControlRow> BuildTable() {
  using K = ControlKind;
  using E = EventKind;
  // The rows are written as Row so that the setters can be chained; their data is moved over to
  // plain ControlRow below. SignalEnable and SceneList name what to put back when their command is
  // refused, because those controls show a state the refused click may have disturbed.
  const Row head[] = {
      Row(K::kTimer, "SceneTimer", "SceneTimer", ids::kSceneTimer, 0, 0, 0, 0)
          .On(PELKOR_COMMAND(E::kTimer, Playback, SceneTimerTimer).When(Gate::kAlways)),
      Named(K::kChoice, "ForAllScenes", ids::kForAllScenes, 305, 502, 243, 23)
          .Items({TrNoop("Zastosuj adres do wszystkich scen"),
                  TrNoop("Zastosuj opóźnienie do wszystkich scen"),
                  TrNoop("Zastosuj prędkość do wszystkich scen")},
                 -1)
          .Tip(TrNoop("Zastosuj do wszystkich scen"))
          .Access(TrNoop("Zastosuj do wszystkich scen"))
          // Refused, the choice shows no item again, as after it ran.
          .On(PELKOR_COMMAND(E::kChoice, ListEditing, ForAllScenesSelected)
                  .Refused(PutBack::Selection(NoItem))),
      Named(K::kStaticText, "WxStaticText58", ids::kWxStaticText58, 565, 504, -1, -1)
          .Text(TrNoop("Adres serwokontrolera:"))
          .Disabled(),
      Row(K::kStaticBitmap, "WxStaticBitmapLoopDisable", "staticBitmap",
          ids::kWxStaticBitmapLoopDisable, 576, 108, 27, 14)
          .Pic(Picture::kLoopOff)
          .Hidden(),
      Named(K::kBitmapButton, "LoopEnableButton", ids::kLoopEnableButton, 641, 470, 27, 15)
          .Pic(Picture::kLoopButton)
          .Tip(TrNoop("Zapętlaj"))
          .Access(TrNoop("Zapętlaj"), TrNoop("Odtwarzanie zaczyna się od nowa po ostatniej scenie"))
          .On(PELKOR_COMMAND(E::kButton, Playback, LoopEnableButtonClick)
                  .When(Gate::kAlways)
                  .NoStep()),
      Named(K::kBitmapButton, "StopButton", ids::kStopButton, 747, 470, 28, 24)
          .Pic(Picture::kStop)
          .Tip(TrNoop("Zatrzymaj"))
          .Access(TrNoop("Zatrzymaj"))
          .On(Does(E::kButton, "StopButtonClick", StopOrEndTake).When(Gate::kHalt)),
      Named(K::kBitmapButton, "PauseButton", ids::kPauseButton, 717, 470, 28, 24)
          .Pic(Picture::kPause)
          .Tip(TrNoop("Wstrzymaj"))
          .Access(TrNoop("Wstrzymaj"))
          .On(PELKOR_COMMAND(E::kButton, Playback, PauseButtonClick).When(Gate::kNoUpload)),
      Named(K::kBitmapButton, "PlayButton", ids::kPlayButton, 687, 470, 28, 24)
          .Pic(Picture::kPlay)
          .Tip(TrNoop("Odtwórz"))
          .Access(TrNoop("Odtwórz"))
          .On(PELKOR_COMMAND(E::kButton, Playback, PlayButtonClick).When(Gate::kNoUpload)),
      Named(K::kChoice, "SourceChoice", ids::kSourceChoice, 565, 440, 209, 23)
          .Items({TrNoop("Lista Scen"), TrNoop("Pamięć RAM"), TrNoop("Pamięć ROM")}, 0)
          .Access(TrNoop("Źródło programu"))
          .On(PELKOR_COMMAND(E::kChoice, Playback, SourceChoiceSelected)
                  .When(Gate::kAlways)
                  .NoStep()),
      Named(K::kWideSlider, "GlobalSpeed", ids::kGlobalSpeed, 411, 470, 145, 30)
          .Range(channels::kMinSpeed, channels::kMaxSpeed, channels::kDefaultSpeed)
          .Access(TrNoop("Prędkość ogólna"))
          .On(PELKOR_COMMAND(E::kScroll, GlobalControls, GlobalSpeedScroll)
                  .When(Gate::kLive)
                  .Drag()),
      Named(K::kButton, "DeleteScene", ids::kDeleteScene, 675, 383, 100, 25)
          .Text(TrNoop("Usuń scenę"))
          .Disabled()
          .On(PELKOR_COMMAND(E::kButton, ListEditing, DeleteSceneClick)),
      Named(K::kButton, "AddScene", ids::kAddScene, 565, 383, 100, 25)
          .Text(TrNoop("Dodaj scenę"))
          .On(PELKOR_COMMAND(E::kButton, ListEditing, AddSceneClick)),
      Row(K::kStaticBitmap, "WxStaticBitmapLoopEnable", "staticBitmap",
          ids::kWxStaticBitmapLoopEnable, 576, 93, 27, 14)
          .Pic(Picture::kLoopOn)
          .Hidden(),
      // The address a stored program runs at: 255 would start a new frame on the line.
      Row(K::kSpinField, "ExecAddress", "wxSpinCtrl", ids::kExecAddress, 723, 500, 50, 24)
          .Range(0, link::kMaxAddress, 0)
          .Tip(TrNoop("Adres serwokontrolera wykonującego sekwencje"))
          .Access(TrNoop("Adres serwokontrolera wykonującego sekwencje"))
          .Disabled(),
      Row(K::kSpinField, "RepeatCount", "wxSpinCtrl", ids::kRepeatCount, 565, 470, 73, 24)
          .Range(1, 9999999, 1)
          .Tip(TrNoop("Liczba powtórzeń"))
          .Access(TrNoop("Liczba powtórzeń")),
      Named(K::kSpinArrows, "SceneOrderControl", ids::kSceneOrderControl, 765, 82, 10, 295)
          .Range(0, 100, 0)
          .Tip(TrNoop("Zmień kolejność scen"))
          .Access(TrNoop("Zmień kolejność scen"))
          .Disabled()
          .On(PELKOR_COMMAND(E::kSpinUp, ListEditing, SceneOrderControlUp))
          .On(PELKOR_COMMAND(E::kSpinDown, ListEditing, SceneOrderControlDown)),
      Named(K::kCheckBox, "SignalEnable", ids::kSignalEnable, 680, 26, 97, 18)
          .Text(TrNoop("Wysyłaj sygnał"))
          .Checked()
          // The switch touches neither the list nor a show's frames: it works during a show
          // (the show goes on unheard while it is off), not while an upload holds the port.
          .On(PELKOR_COMMAND(E::kCheckBox, GlobalControls, SignalEnableClick)
                  .When(Gate::kNoUpload)
                  .Refused(PutBack::Check(SignalOn))),
      Named(K::kButton, "OnOffAll", ids::kOnOffAll, 566, 23, 105, 25)
          .Text(TrNoop("Wł/Wył wszystkie"))
          .On(PELKOR_COMMAND(E::kButton, GlobalControls, OnOffAllClick).When(Gate::kLive)),
      Row(K::kListBox, "SceneList", "listBox", ids::kSceneList, 564, 81, 198, 297)
          .Access(TrNoop("Lista scen"),
                  TrNoop("Wybrana scena jest pokazana na kanałach; dwuklik zmienia jej nazwę"))
          .On(Calls<&ListEditing::SceneListClicked>(E::kListBox, "SceneListSelected")
                  .Refused(PutBack::Shown(ShowSelection)))
          .On(PELKOR_COMMAND(E::kListBoxDouble, ListEditing, SceneListDoubleClicked)),
      Row(K::kStaticBox, "ExecutePanel", "groupBox", ids::kExecutePanel, 560, 418, 220, 115)
          .Text(TrNoop("Wykonywanie programu")),
      Row(K::kStaticBox, "ListPanel", "groupBox", ids::kListPanel, 560, 61, 220, 352)
          .Text(TrNoop("Lista scen")),
      Row(K::kStaticBox, "SignalPanel", "groupBox", ids::kSignalPanel, 560, 1, 220, 55)
          .Text(TrNoop("Wysyłanie sygnału")),
      Named(K::kStaticText, "WxStaticText57", ids::kWxStaticText57, 12, 476, -1, -1)
          .Text(TrNoop("Adres serwokontrolera:")),
      Named(K::kStaticText, "WxStaticText56", ids::kWxStaticText56, 305, 476, -1, -1)
          .Text(TrNoop("Prędkość ogólna:")),
      Named(K::kStaticText, "WxStaticText55", ids::kWxStaticText55, 12, 503, -1, -1)
          .Text(TrNoop("Opóźnienie po scenie ( x 0,1 sekundy ):")),
      Row(K::kSpinField, "SceneAddress", "wxSpinCtrl", ids::kSceneAddress, 226, 473, 60, 24)
          .Range(0, link::kMaxAddress, scenes::kDefaultAddress)
          .Access(TrNoop("Adres serwokontrolera sceny")),
      Row(K::kSpinField, "SceneDelay", "wxSpinCtrl", ids::kSceneDelay, 226, 500, 60, 24)
          .Range(0, link::kMaxDelay, scenes::kDefaultDelay)
          .Access(TrNoop("Opóźnienie po scenie, w dziesiątych częściach sekundy")),
  };
  std::vector<ControlRow> rows;
  // head is const, so this copies each row; it happens once in the program's run.
  for (const Row& row : head) rows.push_back(row.data);
  AddStrips(rows);
  // The panel that surrounds the strips goes in last, after the strip rows. Its right edge, 557,
  // leaves 3 px before the panels on the right, which begin at 560.
  rows.push_back(Row(K::kStaticBox, "ScenePanel", "groupBox", ids::kScenePanel, 3, 1, 554, 532)
                     .Text(scenes::kEmptySceneName)  // the first scene's name, as Start gives it
                     .data);
  return rows;
}

}  // namespace

// The static is initialised on the first call and never altered, so references and pointers to its
// rows and commands stay valid for as long as the program runs normally. ControlRowOf() and
// Commands() rely on that.
const std::vector<ControlRow>& ControlTable() {
  static const std::vector<ControlRow> table = BuildTable();
  return table;
}

// Looks the row up in an index built on the first call. An unknown id counts as a programming
// error and throws, where CommandNamed() and MenuCommand() answer null.
const ControlRow& ControlRowOf(int id) {
  static const auto by_id = [] {
    std::unordered_map<int, const ControlRow*> index;
    // The loop variable must be a reference: the index keeps the address of the row in the table,
    // and the address of a copy would dangle. Assignment through [] means that of two rows with
    // one id the later would win, so ids have to be unique.
    for (const ControlRow& row : ControlTable()) index[row.id] = &row;
    return index;
  }();
  const auto found = by_id.find(id);
  if (found == by_id.end()) throw std::out_of_range("no control with id " + std::to_string(id));
  return *found->second;
}

namespace {

// Turns a stored pattern into the spoken text. For channel 3, "Kanał {0}: klawisz w dół {2}"
// becomes, in the source language, "Kanał 3: klawisz w dół E".
std::string FillAccess(const std::string& pattern, const ControlRow& row) {
  // A row without a pattern gets an empty string at once, with no lookup in the translations.
  if (pattern.empty()) return {};
  const std::string channel = std::to_string(row.channel);
  // Guards the key arrays: a row outside 1..18, such as one that belongs to no strip, would index
  // past their ends. It gets empty keys instead, which do not show as long as its pattern has no
  // placeholders.
  const bool strip = row.channel >= 1 && row.channel <= kChannels;
  const std::string upper = strip ? kUpperKeys[row.channel - 1] : "";
  const std::string lower = strip ? kLowerKeys[row.channel - 1] : "";
  // Translation comes before filling, because the translations are keyed by the pattern with its
  // placeholders and not by the text of one channel. The order of the list fixes the meaning of
  // {0}, {1} and {2}.
  return text::Fill(text::Tr(pattern), {channel, upper, lower});
}

}  // namespace

// An explicit accessible name wins over the visible text. Buttons such as AddScene set no name and
// are spoken by their label, while picture buttons have no label and need Access().
std::string AccessibleName(const ControlRow& row) {
  if (!row.access_name.empty()) return FillAccess(row.access_name, row);
  return text::Tr(row.text);
}

// The range is spoken only for a spin field that has no description of its own. RepeatCount, with
// 1 and 9999999, gives "Liczba od 1 do 9999999" in the source language.
std::string AccessibleDescription(const ControlRow& row) {
  // A number field is an entry to GTK, which reports its text but not its range: the
  // description says it.
  if (row.access_description.empty() && row.kind == ControlKind::kSpinField) {
    return text::Fill(text::Tr("Liczba od {0} do {1}"),
                      {std::to_string(row.min), std::to_string(row.max)});
  }
  return FillAccess(row.access_description, row);
}

// Lists 107 ids, five for each of the 18 strips and 17 others, and makes a new vector on every
// call. The order is written out by hand because table order would run from channel 18 to 1 and by
// kind. A new control that should take the focus has to be added here as well as to the table.
std::vector<int> TabOrder() {
  std::vector<int> order;
  for (int channel = 1; channel <= kChannels; ++channel) {
    // Within a strip the focus goes from the check box to the position slider and its field, then
    // to the speed slider and its field, before moving to the next channel.
    order.insert(order.end(), {ids::CheckBoxId(channel), ids::PositionSliderId(channel),
                               ids::PositionEditId(channel), ids::SpeedSliderId(channel),
                               ids::SpeedEditId(channel)});
  }
  // ExecAddress and DeleteScene are listed although they start out disabled, so their place is
  // ready for when they are enabled.
  order.insert(order.end(),
               {ids::kSceneAddress, ids::kSceneDelay, ids::kGlobalSpeed, ids::kForAllScenes,
                ids::kOnOffAll, ids::kSignalEnable, ids::kSceneList, ids::kSceneOrderControl,
                ids::kAddScene, ids::kDeleteScene, ids::kSourceChoice, ids::kRepeatCount,
                ids::kLoopEnableButton, ids::kPlayButton, ids::kPauseButton, ids::kStopButton,
                ids::kExecAddress});
  return order;
}

// The vector is new on each call, but its pointers lead into the two static tables and may be kept
// after the vector is gone. Controls come before menus, which decides which command wins when
// CommandNamed() meets a name twice.
std::vector<const Command*> Commands() {
  std::vector<const Command*> commands;
  for (const ControlRow& row : ControlTable()) {
    for (const Command& command : row.commands) commands.push_back(&command);
  }
  for (const MenuRow& menu : MenuTable()) {
    // The item is taken by reference because the addresses of its commands are kept; with a copy
    // they would dangle after the visit. Items without commands, such as separators, add nothing.
    ForEachMenuItem(menu.items, [&](const MenuItemRow& item) {
      for (const Command& command : item.commands) commands.push_back(&command);
    });
  }
  return commands;
}

// Finds a control's or a menu item's command by its name, and returns null for an unknown name, so
// callers must check the result.
const Command* CommandNamed(const std::string& name) {
  static const auto by_name = [] {
    std::unordered_map<std::string, const Command*> index;
    // emplace leaves an existing entry alone, so the first command with a name is the one found,
    // the opposite of the index in ControlRowOf().
    for (const Command* command : Commands()) index.emplace(command->name, command);
    return index;
  }();
  const auto found = by_name.find(name);
  return found == by_name.end() ? nullptr : found->second;
}

// Finds the command of a menu item, or null when the id has none, as with a submenu's own id,
// whose row carries no command.
const Command* MenuCommand(int id) {
  static const auto by_id = [] {
    std::unordered_map<int, const Command*> index;
    for (const Command* command : Commands()) {
      // The event filter keeps the controls' commands out, so a control that shared an id with a
      // menu item could not be returned in its place.
      if (command->event == EventKind::kMenu) index.emplace(command->id, command);
    }
    return index;
  }();
  const auto found = by_id.find(id);
  return found == by_id.end() ? nullptr : found->second;
}

}  // namespace pelkor::presenter
