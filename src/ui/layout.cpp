#include "ui/layout.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/slider.h>
#include <wx/spinbutt.h>

#include <string>

#include "presenter/ids.h"

namespace pelkor::ui {
namespace {

constexpr int kChannels = 18;
constexpr long kStripSliderStyle = wxSL_VERTICAL | wxSL_BOTH | wxSL_INVERSE;

// The key that raises (upper) and lowers (lower) each channel, as its labels show them.
constexpr const char* kUpperKeys[kChannels] = {"1", "2", "3", "4", "5", "6", "7", "8", "9",
                                               "0", "A", "S", "D", "F", "G", "H", "J", "K"};
constexpr const char* kLowerKeys[kChannels] = {"Q", "W", "E", "R", "T", "Y", "U", "I", "O",
                                               "P", "Z", "X", "C", "V", "B", "N", "M", ","};

// Rows are written as a chain of named setters so each reads as its row of the layout.
struct Row {
  ControlRow data;
  Row(Kind kind, std::string member, std::string name, int id, int x, int y, int w, int h) {
    data.kind = kind;
    data.member = std::move(member);
    data.name = std::move(name);
    data.id = id;
    data.x = x;
    data.y = y;
    data.width = w;
    data.height = h;
  }
  Row& Style(long style) { return data.style = style, *this; }
  Row& Text(std::string text) { return data.text = std::move(text), *this; }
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
  Row& Field(int max_length) {
    data.max_length = max_length;
    data.field_font = true;
    return *this;
  }
  Row& KeyLabel() { return data.key_label = true, *this; }
};

// Same-name rows: the member is named like the window.
Row Named(Kind kind, const std::string& name, int id, int x, int y, int w, int h) {
  return Row(kind, name, name, id, x, y, w, h);
}

std::string Numbered(const char* stem, int n) {
  return stem + std::to_string(n);
}

void AddStrips(std::vector<ControlRow>& rows) {
  auto each_channel_down = [&](auto make) {
    for (int i = kChannels; i >= 1; --i) rows.push_back(make(i, StripOffset(i)).data);
  };
  each_channel_down([](int i, int dx) {
    return Named(Kind::kStaticText, Numbered("WxStaticText", 36 + i), ids::LowerKeyLabelId(i),
                 21 + dx, 335, -1, -1)
        .Text(kLowerKeys[i - 1])
        .KeyLabel();
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kStaticText, Numbered("WxStaticText", i), ids::UpperKeyLabelId(i), 21 + dx,
                 65, -1, -1)
        .Text(kUpperKeys[i - 1])
        .KeyLabel();
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kTextField, Numbered("WxEdit", 18 + i), ids::SpeedEditId(i), 14 + dx, 435,
                 18, 18)
        .Text("20")
        .Field(2);
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kTextField, Numbered("WxEdit", i), ids::PositionEditId(i), 10 + dx, 355, 25,
                 18)
        .Text("500")
        .Field(3);
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kSlider, Numbered("WxSlider", 18 + i), ids::SpeedSliderId(i), 12 + dx, 375,
                 30, 60)
        .Style(kStripSliderStyle)
        .Range(1, 20, 20);  // at the start-up speed, like the position sliders
  });
  each_channel_down([](int i, int dx) {
    // Two-digit numbers stand 3 px further left so they stay centred over the column.
    const int x = (i <= 9 ? 21 : 18) + dx;
    return Named(Kind::kStaticText, Numbered("WxStaticText", 18 + i), ids::NumberLabelId(i), x, 25,
                 -1, -1)
        .Text(std::to_string(i));
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kCheckBox, Numbered("WxCheckBox", i), ids::CheckBoxId(i), 17 + dx, 45, 15,
                 15);
  });
  each_channel_down([](int i, int dx) {
    return Named(Kind::kSlider, Numbered("WxSlider", i), ids::PositionSliderId(i), 12 + dx, 85, 30,
                 250)
        .Style(kStripSliderStyle)
        // Made at the position the start-up shows (500), so showing the first scene moves none.
        .Range(1, 999, 500);
  });
}

std::vector<ControlRow> BuildTable() {
  using K = Kind;
  const Row head[] = {
      Named(K::kChoice, "ForAllScenes", ids::kForAllScenes, 305, 502, 243, 23)
          .Items({"Zastosuj adres do wszystkich scen", "Zastosuj opóźnienie do wszystkich scen",
                  "Zastosuj prędkość do wszystkich scen"},
                 -1)
          .Tip("Zastosuj do wszystkich scen"),
      Named(K::kStaticText, "WxStaticText58", ids::kWxStaticText58, 565, 504, -1, -1)
          .Text("Adres serwokontrolera:"),
      Row(K::kStaticBitmap, "WxStaticBitmapLoopDisable", "staticBitmap",
          ids::kWxStaticBitmapLoopDisable, 576, 108, 27, 14)
          .Pic(Picture::kLoopOff)
          .Hidden(),
      Named(K::kBitmapButton, "LoopEnableButton", ids::kLoopEnableButton, 641, 470, 27, 15)
          .Style(wxBU_AUTODRAW)
          .Pic(Picture::kLoopButton)
          .Tip("Zapętlaj"),
      Named(K::kBitmapButton, "StopButton", ids::kStopButton, 747, 470, 28, 24)
          .Style(wxBU_AUTODRAW)
          .Pic(Picture::kStop)
          .Tip("Stop"),
      Named(K::kBitmapButton, "PauseButton", ids::kPauseButton, 717, 470, 28, 24)
          .Style(wxBU_AUTODRAW)
          .Pic(Picture::kPause)
          .Tip("Pause"),
      Named(K::kBitmapButton, "PlayButton", ids::kPlayButton, 687, 470, 28, 24)
          .Style(wxBU_AUTODRAW)
          .Pic(Picture::kPlay)
          .Tip("Play"),
      Named(K::kChoice, "SourceChoice", ids::kSourceChoice, 565, 440, 209, 23)
          .Items({"Lista Scen", "Pamięć RAM", "Pamięć ROM"}, 0),
      Named(K::kSlider, "GlobalSpeed", ids::kGlobalSpeed, 411, 470, 145, 30)
          .Style(wxSL_HORIZONTAL | wxSL_BOTH | wxSL_SELRANGE)
          .Range(1, 20, 20),
      Named(K::kButton, "DeleteScene", ids::kDeleteScene, 675, 383, 100, 25)
          .Text("Usuń scenę"),
      Named(K::kButton, "AddScene", ids::kAddScene, 565, 383, 100, 25).Text("Dodaj scenę"),
      Row(K::kStaticBitmap, "WxStaticBitmapLoopEnable", "staticBitmap",
          ids::kWxStaticBitmapLoopEnable, 576, 93, 27, 14)
          .Pic(Picture::kLoopOn)
          .Hidden(),
      Row(K::kSpinField, "ExecAddress", "wxSpinCtrl", ids::kExecAddress, 723, 500, 50, 24)
          .Style(wxSP_ARROW_KEYS)
          .Range(0, 255, 0)
          .Tip("Adres serwokontrolera wykonującego sekwencje"),
      Row(K::kSpinField, "RepeatCount", "wxSpinCtrl", ids::kRepeatCount, 565, 470, 73, 24)
          .Style(wxSP_ARROW_KEYS)
          .Range(1, 9999999, 1)
          .Tip("Liczba powtórzeń"),
      Named(K::kSpinArrows, "SceneOrderControl", ids::kSceneOrderControl, 765, 82, 10, 295)
          .Style(wxSP_VERTICAL)
          .Range(0, 100, 0)
          .Tip("Zmień kolejność scen"),
      Named(K::kCheckBox, "SignalEnable", ids::kSignalEnable, 680, 26, 97, 18)
          .Text("Wysyłaj sygnał"),
      Named(K::kButton, "OnOffAll", ids::kOnOffAll, 566, 23, 105, 25).Text("Wł/Wył wszystkie"),
      Row(K::kListBox, "SceneList", "listBox", ids::kSceneList, 564, 81, 198, 297)
          .Style(wxLB_SINGLE),
      Row(K::kStaticBox, "ExecutePanel", "groupBox", ids::kExecutePanel, 560, 418, 220, 115)
          .Text("Wykonywanie programu"),
      Row(K::kStaticBox, "ListPanel", "groupBox", ids::kListPanel, 560, 61, 220, 352)
          .Text("Lista scen"),
      Row(K::kStaticBox, "SignalPanel", "groupBox", ids::kSignalPanel, 560, 1, 220, 55)
          .Text("Wysyłąnie sygnału"),
      Named(K::kStaticText, "WxStaticText57", ids::kWxStaticText57, 12, 476, -1, -1)
          .Text("Adres serwokontrolera:"),
      Named(K::kStaticText, "WxStaticText56", ids::kWxStaticText56, 305, 476, -1, -1)
          .Text("Prędkość ogólna:"),
      Named(K::kStaticText, "WxStaticText55", ids::kWxStaticText55, 12, 503, -1, -1)
          .Text("Opóźnienie po scenie ( x 0.1 sekundy ):"),
      Row(K::kSpinField, "SceneAddress", "wxSpinCtrl", ids::kSceneAddress, 226, 473, 60, 24)
          .Style(wxSP_ARROW_KEYS)
          .Range(0, 254, 0),
      Row(K::kSpinField, "SceneDelay", "wxSpinCtrl", ids::kSceneDelay, 226, 500, 60, 24)
          .Style(wxSP_ARROW_KEYS)
          .Range(0, 65535, 10),
  };
  std::vector<ControlRow> rows;
  for (const Row& row : head) rows.push_back(row.data);
  AddStrips(rows);
  rows.push_back(Row(K::kStaticBox, "ScenePanel", "groupBox", ids::kScenePanel, 3, 1, 554, 532)
                     .Text("Pusta scena")
                     .data);
  return rows;
}

}  // namespace

int StripOffset(int channel) {
  return 30 * (channel - 1);
}

const std::vector<ControlRow>& ControlTable() {
  static const std::vector<ControlRow> table = BuildTable();
  return table;
}

}  // namespace pelkor::ui
