// What a screen reader and the keyboard get from the window's table: every control that takes the
// focus has a name, and Tab reaches each of them once.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "presenter/ids.h"
#include "presenter/window_table.h"

namespace pelkor::presenter {
namespace {

// The default answers true, so a control kind added later must have a name and a Tab stop unless
// it is listed here as one that takes no focus.
bool TakesTheFocus(ControlKind kind) {
  switch (kind) {
    case ControlKind::kStaticText:
    case ControlKind::kStaticBitmap:
    case ControlKind::kStaticBox:
    case ControlKind::kTimer:
      return false;
    default:
      return true;
  }
}

TEST(AccessibleNamesTest, EveryControlThatTakesTheFocusHasANameAndTabReachesItOnce) {
  const std::vector<int> order = TabOrder();
  std::set<std::string> names;
  for (const ControlRow& row : ControlTable()) {
    if (!TakesTheFocus(row.kind)) continue;
    const std::string name = AccessibleName(row);
    EXPECT_FALSE(name.empty()) << row.member;
    // insert reports false for a name already in the set, so two controls that would sound alike
    // fail here.
    EXPECT_TRUE(names.insert(name).second) << row.member << " shares its name: " << name;
    // A count of exactly one catches both a control that Tab skips and one that it visits twice.
    EXPECT_EQ(std::count(order.begin(), order.end(), row.id), 1) << row.member;
  }
  // With each focusable control found once above, equal sizes mean that the Tab order holds
  // nothing else, such as a static text.
  EXPECT_EQ(order.size(), names.size());
}

TEST(AccessibleNamesTest, StripsAreNamedByChannelAndKeys) {
  // Strip ids are computed from the channel number, the others are fixed; names and descriptions
  // are compared in full, so rewording either means updating this table.
  const struct {
    int id;
    const char* name;
    const char* description;
  } cases[] = {
      {ids::PositionSliderId(3), "Kanał 3: pozycja",
       "Klawisz 3 podnosi, klawisz E obniża, gdy fokus ma okno"},
      {ids::SpeedSliderId(18), "Kanał 18: prędkość", ""},
      {ids::CheckBoxId(1), "Kanał 1: włączony",
       "Wyłączony kanał nie dostaje poleceń i nie ma prędkości w scenie"},
      {ids::UpperKeyLabelId(11), "Kanał 11: klawisz w górę A", ""},
      {ids::LowerKeyLabelId(18), "Kanał 18: klawisz w dół ,", ""},
      {ids::kPlayButton, "Odtwórz", ""},
      {ids::kSignalEnable, "Wysyłaj sygnał", ""},  // its own text
      {ids::kSceneDelay, "Opóźnienie po scenie, w dziesiątych częściach sekundy",
       "Liczba od 0 do 65535"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AccessibleName(ControlRowOf(c.id)), c.name);
    EXPECT_EQ(AccessibleDescription(ControlRowOf(c.id)), c.description) << c.name;
  }
}

}  // namespace
}  // namespace pelkor::presenter
