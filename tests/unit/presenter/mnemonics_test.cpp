// Every menu item gets a mnemonic letter of its own among its siblings, whatever its language.

#include <gtest/gtest.h>

#include <cctype>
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

// True when every ASCII letter and digit of `label` is in `taken` (lower-case).
bool NoFreeLetter(const std::string& label, const std::set<char>& taken) {
  for (const char c : label) {
    if (std::isalnum(static_cast<unsigned char>(c)) != 0 && (c & 0x80) == 0 &&
        taken.count(static_cast<char>(std::tolower(static_cast<unsigned char>(c)))) == 0) {
      return false;
    }
  }
  return true;
}

void ExpectOwnMnemonics(const std::vector<MenuItemRow>& items, const std::string& where) {
  std::vector<std::string> labels;
  for (const MenuItemRow& item : items) labels.push_back(EscapeMnemonics(item.text));
  std::set<char> seen;
  const std::vector<std::string> marked = WithMnemonics(labels);
  for (std::size_t k = 0; k < items.size(); ++k) {
    if (items[k].kind == MenuItemRow::Kind::kSeparator) continue;
    const char letter = MnemonicOf(marked[k]);
    if (letter == 0) {
      // Only an item whose every letter its siblings took already goes without (the eleventh
      // of twenty numbers).
      EXPECT_TRUE(NoFreeLetter(items[k].text, seen)) << where << " > " << items[k].text;
      continue;
    }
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
