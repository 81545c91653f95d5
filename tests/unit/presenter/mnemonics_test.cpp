// Every menu item gets a mnemonic letter of its own among its siblings, whatever its language.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "presenter/mnemonics.h"
#include "presenter/window_table.h"

namespace pelkor::presenter {
namespace {

TEST(MnemonicsTest, EachLabelTakesAFreeLetterPreferablyAtAWordsStart) {
  const struct {
    std::vector<std::string> labels;
    std::vector<std::string> marked;
  } cases[] = {
      {{"Nowy(wyczyść)", "Otwórz", "Zapisz jako", "Zapisz"},
       {"&Nowy(wyczyść)", "&Otwórz", "&Zapisz jako", "Z&apisz"}},
      // The second "Zapisz" has no word left to start with: the first free letter anywhere.
      {{"Zapisz", "Zapisz"}, {"&Zapisz", "Z&apisz"}},
      {{"File", "", "Fit"}, {"&File", "", "F&it"}},
      // A letter marked already is kept and taken first; a literal "&&" is no mnemonic.
      {{"Save", "&Send"}, {"S&ave", "&Send"}},
      {{"R&&D", "Run"}, {"&R&&D", "R&un"}},
      // Polish letters are left alone: GTK cannot be relied on to match them to keys everywhere.
      {{"Łódź", "Łąka"}, {"Łó&dź", "Łą&ka"}},
      // The shortcut after a tab is not a place for the mnemonic.
      {{"Przebieg sekwencji\tCtrl+T"}, {"&Przebieg sekwencji\tCtrl+T"}},
      {{"..."}, {"..."}},
  };
  for (const auto& c : cases) EXPECT_EQ(WithMnemonics(c.labels), c.marked) << c.labels.front();
}

TEST(MnemonicsTest, EscapingKeepsAnAmpersandAsWritten) {
  EXPECT_EQ(EscapeMnemonics("R&D & co"), "R&&D && co");
  EXPECT_EQ(MnemonicOf("R&&D"), 0);
  EXPECT_EQ(MnemonicOf("&Zapisz"), 'z');
}

void ExpectOwnMnemonics(const std::vector<MenuItemRow>& items, const std::string& where) {
  std::vector<std::string> labels;
  for (const MenuItemRow& item : items) labels.push_back(EscapeMnemonics(item.text));
  std::set<char> seen;
  const std::vector<std::string> marked = WithMnemonics(labels);
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind == MenuItemRow::Kind::kSeparator) continue;
    const char letter = MnemonicOf(marked[k]);
    EXPECT_NE(letter, 0) << where << " > " << items[k].text;
    EXPECT_TRUE(seen.insert(letter).second) << where << " > " << marked[k];
    ExpectOwnMnemonics(items[k].submenu, where + " > " + items[k].text);
  }
}

TEST(MnemonicsTest, EveryItemOfTheMenuBarHasOneOfItsOwn) {
  std::vector<std::string> titles;
  for (const MenuRow& menu : MenuTable()) {
    titles.push_back(menu.title);
    ExpectOwnMnemonics(menu.items, menu.title);
  }
  std::set<char> seen;
  for (const std::string& title : WithMnemonics(titles)) {
    EXPECT_TRUE(seen.insert(MnemonicOf(title)).second) << title;
  }
}

}  // namespace
}  // namespace pelkor::presenter
