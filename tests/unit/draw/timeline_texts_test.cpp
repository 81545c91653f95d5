// The timeline's Polish texts: counts with the noun form their number takes, the per-address
// figures, the lateness in the hover text, and scenes by their number in the list.

#include "draw/timeline_texts.h"

#include <gtest/gtest.h>

namespace pelkor::draw {
namespace {

TEST(PolishTexts, CountsTakeTheNounFormOfTheirNumber) {
  const struct {
    long long n;
    const char* text;
  } cases[] = {
      {0, "0 rekordów"},   {1, "1 rekord"},     {2, "2 rekordy"},     {4, "4 rekordy"},
      {5, "5 rekordów"},   {11, "11 rekordów"}, {12, "12 rekordów"},  {14, "14 rekordów"},
      {21, "21 rekordów"}, {22, "22 rekordy"},  {112, "112 rekordów"}, {1004, "1004 rekordy"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PolishCount(c.n, "rekord", "rekordy", "rekordów"), c.text) << c.n;
  }
}

TEST(PolishTexts, FiguresGiveEachAddressThenTheWholeShow) {
  exec::ShowTime show;
  show.duration_s = 83.4;
  show.addresses = {{0, 123, 41, 0.21, 5.2}, {3, 30, 1, 0.05, 1.26}};
  EXPECT_EQ(FiguresText(show),
            "Adres 0: 123 B, 41 rekordów, wysyłanie do RAM 0,2 s, do ROM 5,2 s · "
            "Adres 3: 30 B, 1 rekord, wysyłanie do RAM 0,1 s, do ROM 1,3 s · Całość: 1:23,4");
  EXPECT_EQ(FiguresText(exec::ShowTime{}), "Całość: 0,0 s");
}

TEST(PolishTexts, HoveringALateStretchSaysHowLate) {
  exec::ShowTime show;
  show.duration_s = 3;
  show.scenes = {{0, 0, 1, 0}, {1, 1, 3, 0}};
  show.lanes = {{0, 1, false, {{0, 100}, {1, 900}}, {{0, 100}, {1, 100}, {3, 700}}},
                {0, 2, false, {{0, 500}}, {{0, 500}}}};
  show.late = {{1, 0, 1, 0.45}};
  TimelineTexts texts;
  texts.scene_names = {"Start", "Ruch"};
  texts.channel_labels[0] = "szczęka";
  texts.channel_labels[1] = "oko";
  TimelineHit hit;
  hit.area = TimelineHit::Area::kLane;
  hit.t_s = 2;
  hit.scene = 1;
  hit.lane = 0;
  hit.has_value = true;
  hit.target = 900;
  hit.modelled = 400;
  EXPECT_EQ(HoverText(show, texts, hit),
            "Czas 2,0 s · Scena 2 „Ruch” · szczęka: cel 900, model 400, spóźnienie 0,45 s");
  hit.lane = 1;  // the other channel in the same scene is on time
  EXPECT_EQ(HoverText(show, texts, hit).find("spóźnienie"), std::string::npos);
  hit.lane = 0;
  hit.scene = 0;  // the same channel in a scene where it is on time
  EXPECT_EQ(HoverText(show, texts, hit).find("spóźnienie"), std::string::npos);
}

TEST(PolishTexts, AScenesBlockGoesByItsNumberInTheList) {
  exec::ShowTime show;
  show.scenes = {{0, 0, 1, 0}, {1, 1, 3.5, 4}};
  TimelineTexts texts;
  texts.scene_names = {"Start", "Ruch"};
  EXPECT_EQ(BlockText(show, texts, 1), "Scena 2 „Ruch”: od 1,0 s do 3,5 s, adres 4");
  EXPECT_EQ(BlockText(show, texts, 2), "");
}

}  // namespace
}  // namespace pelkor::draw
