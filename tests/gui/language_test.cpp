// The whole window in one language: the program's texts, the names it gives scenes, its numbers,
// the toolkit's stock buttons and GTK's own dialogs. ctest runs these in the languages a desktop
// may ask for (gui.language.* in CMakeLists.txt; a German desktop, which has no catalogue, gets
// English); PELKOR_TEST_LANGUAGE names the one expected, and without it the tests run in Polish
// (gui_main.cpp sets LANGUAGE=pl).

#include <gtk/gtk.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/progdlg.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "dialog_script.h"
#include "exec/take.h"
#include "presenter/ids.h"
#include "presenter/mnemonics.h"
#include "presenter/window_table.h"
#include "scenes/cp1250.h"
#include "text/numbers.h"
#include "platform/accessible.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

struct Expected {
  std::vector<std::string> menus;
  std::string open_error;   // "caption: text" of the open error, before the path
  std::string missing;      // after the path: why a missing file could not be opened
  std::string cancel;       // the toolkit's Cancel, without its mnemonic
  std::string position;     // channel 3's position slider, as a screen reader names it
  std::string empty_scene;  // the name of a new project's scene
  std::string take_scene;   // the second scene of take 3
  std::string play;         // Play's tooltip
  std::string delay_label;  // the delay field's label, with its decimal number
  std::string seconds;      // 2.5 s, as the timeline says it
};

const Expected& ExpectedTexts() {
  static const Expected polish{{"Plik", "Edycja", "Programowanie", "Ustawienia", "Widok"},
                               "Błąd!: Nieudana próba otwarcia pliku -\n",
                               "\n\nPowód: plik nie istnieje.",
                               "Anuluj",
                               "Kanał 3: pozycja",
                               "Pusta scena",
                               "Nagranie 3/2",
                               "Odtwórz",
                               "Opóźnienie po scenie ( x 0,1 sekundy ):",
                               "2,5 s"};
  static const Expected english{{"File", "Edit", "Programming", "Settings", "View"},
                                "Error!: Could not open the file -\n",
                                "\n\nReason: the file does not exist.",
                                "Cancel",
                                "Channel 3: position",
                                "Empty scene",
                                "Take 3, part 2",
                                "Play",
                                "Delay after the scene ( x 0.1 second ):",
                                "2.5 s"};
  const char* language = std::getenv("PELKOR_TEST_LANGUAGE");
  return language != nullptr && std::string(language) == "en" ? english : polish;
}

// The text a button shows: a stock button ("gtk-cancel") shows its label through GTK's catalogue.
std::string ShownLabel(GtkWidget* widget) {
  if (GTK_IS_LABEL(widget)) return gtk_label_get_text(GTK_LABEL(widget));
  if (!GTK_IS_CONTAINER(widget)) return {};
  std::string found;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr && found.empty(); child = child->next) {
    found = ShownLabel(static_cast<GtkWidget*>(child->data));
  }
  g_list_free(children);
  return found;
}

std::string Utf8(const wxString& text) {
  return std::string(text.utf8_str());
}

using LanguageTest = WindowTest;

TEST_F(LanguageTest, MenuTitlesAreInTheDesktopsLanguage) {
  wxMenuBar* bar = frame_->GetMenuBar();
  std::vector<std::string> titles;
  for (std::size_t k = 0; k < bar->GetMenuCount(); ++k) {
    titles.push_back(Utf8(bar->GetMenuLabelText(k)));
  }
  EXPECT_EQ(titles, ExpectedTexts().menus);
}

void ExpectOwnMnemonics(wxMenu* menu, const std::string& where) {
  std::set<char> seen;
  for (const wxMenuItem* item : menu->GetMenuItems()) {
    if (item->IsSeparator()) continue;
    const std::string label = Utf8(item->GetItemLabel());
    const char letter = presenter::MnemonicOf(label);
    EXPECT_NE(letter, 0) << where << " > " << label;
    EXPECT_TRUE(seen.insert(letter).second) << where << " > " << label;
    if (item->GetSubMenu() != nullptr) ExpectOwnMnemonics(item->GetSubMenu(), where + " > " + label);
  }
}

TEST_F(LanguageTest, EveryMenuItemHasAMnemonicOfItsOwnAmongItsSiblings) {
  wxMenuBar* bar = frame_->GetMenuBar();
  std::set<char> titles;
  for (std::size_t k = 0; k < bar->GetMenuCount(); ++k) {
    const std::string title = Utf8(bar->GetMenuLabel(k));
    EXPECT_TRUE(titles.insert(presenter::MnemonicOf(title)).second) << title;
    ExpectOwnMnemonics(bar->GetMenu(k), title);
  }
}

TEST_F(LanguageTest, AMessageBoxIsInTheDesktopsLanguage) {
  DialogScript script(*frame_);
  script.Message(presenter::Answer::kOk);
  script.Begin();
  frame_->OpenAtStartup("/nonexistent/project.srv");
  Pump(50);
  ASSERT_TRUE(script.Done());
  ASSERT_EQ(script.Messages().size(), 1u);
  EXPECT_EQ(script.Messages()[0], ExpectedTexts().open_error + "/nonexistent/project.srv" +
                                      ExpectedTexts().missing);
}

// What the program names itself, and its numbers, are in the window's language too.
TEST_F(LanguageTest, TheProgramsOwnNamesAndNumbersAreInTheDesktopsLanguage) {
  EXPECT_EQ(Utf8(Get<wxListBox>(ids::kSceneList)->GetString(0)), ExpectedTexts().empty_scene);
  EXPECT_EQ(scenes::Cp1250ToUtf8(exec::TakeSceneName(3, 2)), ExpectedTexts().take_scene);
  // Takes named in Polish and in this language both count: the next take repeats neither.
  scenes::SceneTable table;
  table[0].Name = exec::TakeSceneName(7, 1);
  table[1].Name = "Nagranie 3/1";
  table.LastScene = 1;
  EXPECT_EQ(exec::NextTakeNumber(table), 8);
  EXPECT_EQ(Utf8(frame_->Control(ids::kPlayButton)->GetToolTipText()), ExpectedTexts().play);
  EXPECT_EQ(Utf8(frame_->Control(ids::kWxStaticText55)->GetLabel()), ExpectedTexts().delay_label);
  EXPECT_EQ(text::Seconds(2.5, 1), ExpectedTexts().seconds);
}

TEST_F(LanguageTest, TheToolkitsOwnButtonsSpeakTheSameLanguage) {
  // wx's stock Cancel, as the upload's progress dialog shows it.
  {
    wxProgressDialog progress("Pelkor", "…", 100, frame_.get(), wxPD_CAN_ABORT);
    auto* cancel = dynamic_cast<wxButton*>(progress.FindWindow(wxID_CANCEL));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(Utf8(cancel->GetLabelText()), ExpectedTexts().cancel);
  }
  // GTK's own file dialog, as Otwórz shows it.
  wxFileDialog dialog(frame_.get(), "Pelkor", "", "", "*", wxFD_OPEN);
  std::string label;
  frame_->CallAfter([&dialog, &label] {
    GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog.GetHandle()),
                                                           GTK_RESPONSE_CANCEL);
    if (button != nullptr) label = ShownLabel(button);
    dialog.EndModal(wxID_CANCEL);
  });
  dialog.ShowModal();
  EXPECT_EQ(label, ExpectedTexts().cancel);
}

TEST_F(LanguageTest, EveryControlThatTakesTheFocusHasAnAccessibleName) {
  for (const presenter::ControlRow& row : presenter::ControlTable()) {
    wxWindow* control = frame_->Control(row.id);
    if (control == nullptr || !control->AcceptsFocusFromKeyboard()) continue;
    EXPECT_FALSE(platform::AccessibleNameOf(*control).empty()) << row.member;
  }
  EXPECT_EQ(Utf8(platform::AccessibleNameOf(*frame_->Control(ids::PositionSliderId(3)))),
            ExpectedTexts().position);
}

}  // namespace
}  // namespace pelkor::test
