// The window as the user first sees it: where the controls are, what they are called, the menus.

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "presenter/ids.h"
#include "ui/spin_arrows.h"
#include "ui/spin_field.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using LayoutTest = WindowTest;

// The fixed client size is what lets the next test compare absolute positions. With no project
// file the title is just the program name, an em dash and the port; once a file is open,
// ProjectTest expects its name and path in between.
TEST_F(LayoutTest, ClientAreaIsFixedAt783By536) {
  EXPECT_EQ(frame_->GetClientSize(), wxSize(783, 536));
  EXPECT_EQ(frame_->GetTitle().utf8_string(), "Pelkor — " + pty_.SlaveName());
  EXPECT_EQ(frame_->GetId(), 1);
  // With neither a resize border nor a maximize box, the user has no frame control for stretching
  // the window away from 783 by 536.
  EXPECT_FALSE(frame_->HasFlag(wxRESIZE_BORDER));
  EXPECT_FALSE(frame_->HasFlag(wxMAXIMIZE_BOX));
  EXPECT_TRUE(frame_->HasFlag(wxMINIMIZE_BOX));
  EXPECT_EQ(frame_->GetBackgroundColour(), wxColour(240, 240, 240));
}

// One expected row. x and y are relative to the control's parent, as GetPosition reports them.
struct Placed {
  int id;
  const char* name;
  int x, y;
  int width, height;  // -1: the text's own size
};

TEST_F(LayoutTest, ControlsSitWhereTheLayoutPutsThem) {
  // The two strips together pin the spacing. Channel 18 is 11 strips after channel 7 and its
  // position slider sits at 522 against 192, so a strip is 330 / 11 = 30 pixels wide. Ids in a
  // family rise by one per channel: 1008 + 11 = 1019. The top label is the exception, at 528
  // instead of 531.
  const Placed cases[] = {
      // Channel 7, the worked example, and every control of channel 18.
      {1044, "WxStaticText25", 201, 25, -1, -1},
      {1026, "WxCheckBox7", 197, 45, 15, 15},
      {1116, "WxStaticText7", 201, 65, -1, -1},
      {1008, "WxSlider7", 192, 85, 30, 250},
      {1134, "WxStaticText43", 201, 335, -1, -1},
      {1080, "WxEdit7", 190, 355, 25, 18},
      {1062, "WxSlider25", 192, 375, 30, 60},
      {1098, "WxEdit25", 194, 435, 18, 18},
      {1055, "WxStaticText36", 528, 25, -1, -1},
      {1037, "WxCheckBox18", 527, 45, 15, 15},
      {1127, "WxStaticText18", 531, 65, -1, -1},
      {1019, "WxSlider18", 522, 85, 30, 250},
      {1145, "WxStaticText54", 531, 335, -1, -1},
      {1091, "WxEdit18", 520, 355, 25, 18},
      {1073, "WxSlider36", 522, 375, 30, 60},
      {1109, "WxEdit36", 524, 435, 18, 18},
      // The rest of the window.
      {19130, "ForAllScenes", 305, 502, 243, 23},
      {19110, "LoopEnableButton", 641, 470, 27, 15},
      {19106, "PlayButton", 687, 470, 28, 24},
      {1171, "GlobalSpeed", 411, 470, 145, 30},
      {1163, "wxSpinCtrl", 723, 500, 50, 24},
      {1162, "wxSpinCtrl", 565, 470, 73, 24},
      {1157, "SceneOrderControl", 765, 82, 10, 295},
      {1156, "SignalEnable", 680, 26, 97, 18},
      {1154, "listBox", 564, 81, 198, 297},
      {19101, "groupBox", 560, 418, 220, 115},
      {1147, "wxSpinCtrl", 226, 473, 60, 24},
      {1146, "wxSpinCtrl", 226, 500, 60, 24},
      {1001, "groupBox", 3, 1, 554, 532},
  };
  for (const Placed& c : cases) {
    SCOPED_TRACE(c.name);
    // Looked up by id because names repeat: four controls are called wxSpinCtrl and two groupBox.
    wxWindow* control = frame_->Control(c.id);
    // A missing control ends the whole test, since the checks below dereference the pointer.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->GetId(), c.id);
    EXPECT_EQ(control->GetName(), c.name);
    EXPECT_EQ(control->GetPosition(), wxPoint(c.x, c.y));
    // Rows with -1 skip the size check altogether, as a text's own size depends on the font.
    if (c.width > 0) {
      EXPECT_EQ(control->GetSize(), wxSize(c.width, c.height));
    }
  }
}

// The sliders show 500 although every channel starts switched off: LifecycleTest expects position
// 0, not 500, to go out for these same strips at start-up.
TEST_F(LayoutTest, StripsShowTheirFirstState) {
  for (int channel = 1; channel <= 18; ++channel) {
    SCOPED_TRACE(channel);
    auto* position = Get<wxSlider>(ids::PositionSliderId(channel));
    auto* speed = Get<wxSlider>(ids::SpeedSliderId(channel));
    auto* position_field = Get<wxTextCtrl>(ids::PositionEditId(channel));
    auto* speed_field = Get<wxTextCtrl>(ids::SpeedEditId(channel));
    ASSERT_TRUE(position && speed && position_field && speed_field);
    EXPECT_EQ(position->GetValue(), 500);
    EXPECT_EQ(position->GetMax(), 999);
    // wxSL_INVERSE swaps the ends of the slider, so on a vertical one the larger values are at the
    // top.
    EXPECT_TRUE(position->HasFlag(wxSL_INVERSE));
    EXPECT_EQ(speed->GetValue(), 20);
    EXPECT_EQ(position_field->GetValue(), "500");
    EXPECT_EQ(speed_field->GetValue(), "20");
    EXPECT_FALSE(Get<wxCheckBox>(ids::CheckBoxId(channel))->GetValue());
    const wxFont font = position_field->GetFont();
    EXPECT_EQ(font.GetPointSize(), 7);
    EXPECT_EQ(font.GetFamily(), wxFONTFAMILY_SWISS);
    EXPECT_EQ(speed_field->GetFont().GetPointSize(), 7);
    // The grey labels do not mean dead keys: in LiveControlTest the key A still steps the
    // unchecked channel 11 from 500 to 510.
    for (int id : {ids::UpperKeyLabelId(channel), ids::LowerKeyLabelId(channel)}) {
      EXPECT_FALSE(frame_->Control(id)->IsThisEnabled());
      EXPECT_EQ(frame_->Control(id)->GetForegroundColour(), wxColour(128, 128, 128));
    }
    // Channels count from 1 and the frame's arrays from 0, so channel 18 is at index 17. Pointers
    // are compared, which proves that the array holds the very control found by id.
    EXPECT_EQ(frame_->PositionSliders[static_cast<std::size_t>(channel - 1)], position);
    EXPECT_EQ(frame_->SpeedEdits[static_cast<std::size_t>(channel - 1)], speed_field);
  }
  // Samples from the ends of the key rows. LiveControlTest has key 1 raise channel 1, and the
  // tenth digit key, 0, belongs to channel 10.
  EXPECT_EQ(Get<wxStaticText>(ids::LowerKeyLabelId(18))->GetLabel(), ",");
  EXPECT_EQ(Get<wxStaticText>(ids::UpperKeyLabelId(10))->GetLabel(), "0");
}

TEST_F(LayoutTest, RestOfTheWindowShowsItsFirstState) {
  EXPECT_EQ(Get<wxSlider>(ids::kGlobalSpeed)->GetValue(), 20);
  EXPECT_EQ(Get<ui::SpinField>(ids::kSceneAddress)->GetValue(), 0);
  // The delay counts tenths of a second, so 10 holds a scene for 1 s; PlaybackWindowTest sets 3
  // for a hold of 0.3 s.
  EXPECT_EQ(Get<ui::SpinField>(ids::kSceneDelay)->GetValue(), 10);
  // 255 is kept out because 0xff is the byte that starts a frame. PlaybackWindowTest types 255
  // here and expects 254, sent as 0xfe.
  EXPECT_EQ(Get<ui::SpinField>(ids::kExecAddress)->GetMax(), 254);
  EXPECT_EQ(Get<ui::SpinField>(ids::kSceneAddress)->GetMax(), 254);
  // The tooltip shows over the part the pointer is on.
  EXPECT_EQ(Get<ui::SpinField>(ids::kExecAddress)->Field()->GetToolTipText(),
            wxString::FromUTF8("Adres serwokontrolera wykonującego sekwencje"));
  EXPECT_EQ(Get<ui::SpinField>(ids::kRepeatCount)->Arrows()->GetToolTipText(),
            wxString::FromUTF8("Liczba powtórzeń"));
  EXPECT_EQ(frame_->Control(ids::kSceneOrderControl)->GetToolTipText(),
            wxString::FromUTF8("Zmień kolejność scen"));
  EXPECT_EQ(Get<wxChoice>(ids::kForAllScenes)->GetSelection(), wxNOT_FOUND);
  EXPECT_EQ(Get<wxChoice>(ids::kSourceChoice)->GetStringSelection(), "Lista Scen");
  // The panel's title is the name of the selected scene, the same text as the list's only entry
  // below.
  EXPECT_EQ(Get<wxStaticBox>(ids::kScenePanel)->GetLabel(), "Pusta scena");
  auto* list = Get<wxListBox>(ids::kSceneList);
  // Must hold before entry 0 is read, as an empty list has no such entry.
  ASSERT_EQ(list->GetCount(), 1u);
  EXPECT_EQ(list->GetString(0), "Pusta scena");
  EXPECT_EQ(list->GetSelection(), 0);
  EXPECT_TRUE(Get<wxCheckBox>(ids::kSignalEnable)->GetValue());
  // IsThisEnabled reads the control's own flag and ignores whether a parent is disabled, so each
  // control answers for itself.
  for (int id : {ids::kAddScene, ids::kDeleteScene, ids::kSceneOrderControl, ids::kRepeatCount,
                 ids::kPlayButton, ids::kLoopEnableButton}) {
    EXPECT_TRUE(frame_->Control(id)->IsThisEnabled()) << id;
  }
  // The execution address is off while the source is "Lista Scen"; choosing the second source
  // enables it, as PlaybackWindowTest shows.
  for (int id : {ids::kExecAddress, ids::kWxStaticText58}) {
    EXPECT_FALSE(frame_->Control(id)->IsThisEnabled()) << id;
  }
  for (int id : {ids::kWxStaticBitmapLoopEnable, ids::kWxStaticBitmapLoopDisable}) {
    EXPECT_FALSE(frame_->Control(id)->IsShown()) << id;
  }
  // The picture leaves 3 pixels on each side of the 28 by 24 button.
  EXPECT_EQ(Get<wxBitmapButton>(ids::kPlayButton)->GetBitmapLabel().GetSize(), wxSize(22, 18));
  EXPECT_EQ(Get<wxBitmapButton>(ids::kLoopEnableButton)->GetBitmapLabel().GetSize(),
            wxSize(27, 14));
  // Focus must start on the frame itself, not in a text field, where a digit would be typed as
  // text instead of stepping a channel.
  EXPECT_EQ(wxWindow::FindFocus(), frame_.get());
}

TEST_F(LayoutTest, MenuTreeHoldsEveryItemWithItsMarks) {
  wxMenuBar* bar = frame_->GetMenuBar();
  ASSERT_EQ(bar->GetMenuCount(), 5u);
  EXPECT_EQ(bar->GetMenuLabelText(0), "Plik");
  EXPECT_EQ(bar->GetMenuLabelText(1), "Edycja");
  EXPECT_EQ(bar->GetMenuLabelText(2), "Programowanie");
  EXPECT_EQ(bar->GetMenuLabelText(3), "Ustawienia");
  EXPECT_EQ(bar->GetMenuLabelText(4), "Widok");

  struct Item {
    int id;
    const char* text;
    wxItemKind kind;
  };
  // Menu ids and control ids are separate sets that overlap: 1026 is a submenu on this bar and
  // also the check box of channel 7, so an id means something only together with where it is
  // looked up.
  const Item items[] = {
      {1006, "Nowy(wyczyść)", wxITEM_NORMAL},
      {19079, "Zapisz jako", wxITEM_NORMAL},
      {19133, "Cofnij", wxITEM_NORMAL},
      {19134, "Ponów", wxITEM_NORMAL},
      {1012, "Wyczyść i zaprogramuj (RAM)", wxITEM_NORMAL},
      {19124, "Wyczyść i zaprogramuj (ROM)", wxITEM_NORMAL},
      {1028, "2400 b/s", wxITEM_RADIO},
      {19126, "115200 b/s", wxITEM_RADIO},
      {19132, "Domyślna", wxITEM_NORMAL},
      {19100, "Adres Urządzenia", wxITEM_NORMAL},
      {19119, "Pamięci ROM", wxITEM_RADIO},
      {19117, "Ilość powtórzeń", wxITEM_NORMAL},
      {19129, "Kanały dwustanowe", wxITEM_NORMAL},
      {19200, "Przebieg sekwencji", wxITEM_NORMAL},
  };
  for (const Item& item : items) {
    // The menu bar's FindItem also searches submenus, so nested items need no path.
    wxMenuItem* found = bar->FindItem(item.id);
    ASSERT_NE(found, nullptr) << item.id;
    // GetItemLabelText drops mnemonics and shortcuts, so the table holds plain words. The Polish
    // letters need the explicit UTF-8 conversion.
    EXPECT_EQ(found->GetItemLabelText(), wxString::FromUTF8(item.text));
    EXPECT_EQ(found->GetKind(), item.kind) << item.id;
  }
  EXPECT_EQ(bar->FindItem(19132)->GetHelp(),
            wxString::FromUTF8("Ustawia 9600b/s w urz. bez względu na to poprzednie ustawienia"));
  for (int submenu : {1026, 1027, 19115, 19116, 19127}) {
    EXPECT_NE(bar->FindItem(submenu)->GetSubMenu(), nullptr) << submenu;
  }
  // The frame's member must be the submenu on the bar itself, not another menu with the same
  // items.
  EXPECT_EQ(frame_->BaudRateMenu, bar->FindItem(1027)->GetSubMenu());
  EXPECT_TRUE(bar->IsChecked(1030));
  EXPECT_TRUE(bar->IsChecked(19118));

  // One port on the machine: one port item, named after it and marked; the other nine are gone.
  wxMenu* ports = bar->FindItem(1026)->GetSubMenu();
  ASSERT_EQ(ports->GetMenuItemCount(), 1u);
  EXPECT_EQ(ports->FindItemByPosition(0)->GetId(), 19081);
  EXPECT_EQ(ports->FindItemByPosition(0)->GetItemLabelText(), pty_.SlaveName());
  // The tick follows the port in use: PortSessionWindowTest expects it to vanish when the port is
  // lost and to move when another is chosen.
  EXPECT_TRUE(ports->FindItemByPosition(0)->IsChecked());
}

}  // namespace
}  // namespace pelkor::test
