// Editing the scene list: what each command stores, shows, sends and selects, and when it marks
// the project modified.

#include "presenter/list_editing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "scenes/cp1250.h"

namespace pelkor::presenter {
namespace {

using test::ProjectRig;
using test::SceneBytes;
using test::ThreeScenes;
using Names = std::vector<std::string>;

// Changes channel 5's strip as a user would see it, without its handler: on at 321, speed 9.
void TouchStrip(test::FakeView& view) {
  // The presenter hears nothing of these changes; it finds them only when a command stores the
  // strips into the selected scene. Channel 5 is index 4 there.
  view.SetChecked(ids::CheckBoxId(5), true);
  view.SetValue(ids::PositionSliderId(5), 321);
  view.SetValue(ids::SpeedSliderId(5), 9);
}

// The dialog's answer is queued before the command runs, because the fake hands it over while the
// command is still running. The list in the view and the names in the table are checked
// separately, as both have to follow the insertion.
TEST(ListEditing, AddInsertsAfterTheSelectedSceneAStoredCopyOfTheStrips) {
  struct Case {
    const char* what;
    int selected;
    Names names;
  };
  const Case cases[] = {
      {"after the first", 0, {"Scena 0", "Nowa", "Scena 1", "Scena 2"}},
      {"in the middle", 1, {"Scena 0", "Scena 1", "Nowa", "Scena 2"}},
      {"after the last", 2, {"Scena 0", "Scena 1", "Scena 2", "Nowa"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(ThreeScenes());
    r.Select(c.selected);
    r.port.Forget();
    TouchStrip(r.view);
    r.dialogs.texts = {"Nowa"};

    r.presenter.Run("AddSceneClick");

    EXPECT_EQ(r.Names(), c.names);
    EXPECT_EQ(r.view.list, c.names);
    // The new scene goes right behind the selected one and becomes the selection: with scene 1
    // selected it lands in slot 2 and the old scene 2 moves to 3.
    const int slot = c.selected + 1;
    EXPECT_EQ(r.view.Selection(ids::kSceneList), slot);
    EXPECT_EQ(r.presenter.Table().CurrentScene, slot);
    EXPECT_EQ(r.view.Text(ids::kScenePanel), "Nowa");
    // The selected scene took the strips first; the new one holds the same, under its own name.
    const scenes::Scene& stored = r.Scene(c.selected);
    EXPECT_EQ(stored.Position[4], 321);
    EXPECT_EQ(stored.Speed[4], 9);
    // Comparing whole scenes covers the address, the delay and every channel, not just the strip
    // that was touched.
    scenes::Scene expected = stored;
    expected.Name = "Nowa";
    EXPECT_EQ(r.Scene(slot), expected);
    EXPECT_TRUE(r.presenter.Modified());
    EXPECT_TRUE(r.view.IsEnabled(ids::kDeleteScene));
    EXPECT_TRUE(r.view.IsEnabled(ids::kSceneOrderControl));
    // The strips show the same values before and after, and adding a scene sends none of them.
    EXPECT_TRUE(r.port.bytes.empty());
  }
}

TEST(ListEditing, AddCancelledKeepsTheListButTheStripsAreStored) {
  ProjectRig r;
  r.Load(ThreeScenes());
  TouchStrip(r.view);
  // An empty optional stands for Cancel in the name dialog.
  r.dialogs.texts = {std::nullopt};
  r.presenter.Run("AddSceneClick");
  EXPECT_EQ(r.Names(), (Names{"Scena 0", "Scena 1", "Scena 2"}));
  // Storing the strips does not depend on the answer, so a cancelled add can still modify the
  // project.
  EXPECT_EQ(r.Scene(0).Position[4], 321);
  EXPECT_TRUE(r.presenter.Modified());
}

TEST(ListEditing, AddToAFullListIsRefusedWithAMessage) {
  ProjectRig r;
  // Fills every slot, so the last valid index is the capacity minus one.
  r.Load(std::vector<pelkor::test::SceneRow>(scenes::kSceneCapacity, {4, 10, {}}));
  r.Select(scenes::kSceneCapacity - 1);
  r.dialogs.texts = {"Nowa"};
  r.presenter.Run("AddSceneClick");
  EXPECT_EQ(r.dialogs.log,
            (Names{"message Dodawanie sceny: Lista scen jest pełna: projekt może mieć najwyżej "
                   "2000 scen."}));
  EXPECT_EQ(r.presenter.Table().LastScene, scenes::kSceneCapacity - 1);
  EXPECT_EQ(r.view.ListCount(), scenes::kSceneCapacity);
  EXPECT_EQ(r.view.Selection(ids::kSceneList), scenes::kSceneCapacity - 1);
  // The queued name was not taken: the refusal comes before the name dialog would open.
  EXPECT_EQ(r.dialogs.texts.size(), 1u);
}

// An empty list is LastScene -1 with no selection. Inserting behind -1 gives slot 0, and as no
// strip was touched the stored scene is a default one apart from its name.
TEST(ListEditing, AnEmptyListGrowsFromSceneZero) {
  ProjectRig r;
  r.Load(std::vector<pelkor::test::SceneRow>{});
  ASSERT_EQ(r.presenter.Table().LastScene, -1);
  ASSERT_EQ(r.view.Selection(ids::kSceneList), -1);
  r.dialogs.texts = {"Pierwsza"};
  r.presenter.Run("AddSceneClick");
  EXPECT_EQ(r.view.list, Names{"Pierwsza"});
  EXPECT_EQ(r.view.Selection(ids::kSceneList), 0);
  EXPECT_EQ(r.presenter.Table().CurrentScene, 0);
  EXPECT_EQ(r.presenter.Table().LastScene, 0);
  scenes::Scene expected;
  expected.Name = "Pierwsza";
  EXPECT_EQ(r.Scene(0), expected);
}

TEST(ListEditing, DeleteShowsAndSendsTheSceneSelectedAfterIt) {
  struct Case {
    const char* what;
    int selected;
    Names names;
    // Index of the selected scene in the shortened list: the one before the deleted scene, or 0
    // when the first was deleted.
    int shown;
  };
  const Case cases[] = {
      {"the first", 0, {"Scena 1", "Scena 2"}, 0},
      {"the middle", 1, {"Scena 0", "Scena 2"}, 0},
      {"the last", 2, {"Scena 0", "Scena 1"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(ThreeScenes());
    r.Select(c.selected);
    r.port.Forget();
    r.presenter.Run("DeleteSceneClick");
    EXPECT_EQ(r.Names(), c.names);
    EXPECT_EQ(r.view.list, c.names);
    EXPECT_EQ(r.view.Selection(ids::kSceneList), c.shown);
    EXPECT_EQ(r.presenter.Table().CurrentScene, c.shown);
    // Unlike adding or moving, deleting brings another scene into the strips, so its whole content
    // goes to the port.
    EXPECT_EQ(r.port.bytes, SceneBytes(r.Scene(c.shown)));
    EXPECT_EQ(r.view.Value(ids::kSceneDelay), r.Scene(c.shown).Delay);
    // The scenes behind the gap move down by one, and the slot the last one leaves must be
    // cleared; otherwise a stale copy would stay beyond LastScene.
    EXPECT_EQ(r.Scene(2), scenes::Scene{});
    EXPECT_TRUE(r.presenter.Modified());
  }
}

// The list does not stay empty: deleting the only scene, or deleting with no scene at all, ends
// with one default scene called "Pusta scena".
TEST(ListEditing, DeletingTheOnlySceneLeavesAFreshOneAndSwitchesEveryChannelOff) {
  for (bool empty : {false, true}) {
    SCOPED_TRACE(empty ? "from an empty list" : "the only scene");
    ProjectRig r;
    // Channel 3 inverted and two-state: its off level would be 1001, yet 0 is sent.
    r.Load(empty ? scenes::SceneTable{} : pelkor::test::MakeTable({{5, 30, {{1, 700, 3}}}}),
           pelkor::test::MakeOptions({3}, {3}));
    r.presenter.Run("DeleteSceneClick");
    EXPECT_EQ(r.view.list, Names{"Pusta scena"});
    EXPECT_EQ(r.view.Selection(ids::kSceneList), 0);
    EXPECT_EQ(r.view.Text(ids::kScenePanel), "Pusta scena");
    scenes::Scene fresh;
    fresh.Name = "Pusta scena";
    EXPECT_EQ(r.Scene(0), fresh);
    EXPECT_EQ(r.presenter.Table().LastScene, 0);
    // These are the bytes of a default scene built without channel options, which is why the
    // inverted channel 3 is expected at 0 too.
    EXPECT_EQ(r.port.bytes, SceneBytes(scenes::Scene{}));
    // Delay 10 and address 0 are the values of a fresh scene; the deleted one had a delay of 30.
    EXPECT_EQ(r.view.Value(ids::kSceneDelay), 10);
    EXPECT_EQ(r.view.Value(ids::kSceneAddress), 0);
    EXPECT_FALSE(r.view.IsChecked(ids::CheckBoxId(1)));
    EXPECT_TRUE(r.presenter.Modified());
  }
}

// A move swaps two neighbours and the selection follows the moved scene: scene 2 moved up ends at
// index 1 and is still the selected one. At either end of the list the command changes nothing but
// still gives the focus back.
TEST(ListEditing, MovesSwapWithTheNeighbourAndKeepTheSceneSelected) {
  struct Case {
    const char* what;
    int selected;
    bool up;
    Names names;
    int selection;
  };
  const Case cases[] = {
      {"up from the first", 0, true, {"Scena 0", "Scena 1", "Scena 2"}, 0},
      {"up from the middle", 1, true, {"Scena 1", "Scena 0", "Scena 2"}, 0},
      {"up from the last", 2, true, {"Scena 0", "Scena 2", "Scena 1"}, 1},
      {"down from the first", 0, false, {"Scena 1", "Scena 0", "Scena 2"}, 1},
      {"down from the middle", 1, false, {"Scena 0", "Scena 2", "Scena 1"}, 2},
      {"down from the last", 2, false, {"Scena 0", "Scena 1", "Scena 2"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ProjectRig r;
    r.Load(ThreeScenes());
    r.Select(c.selected);
    // A copy, not a reference: the swap changes what this slot holds.
    const scenes::Scene moved = r.Scene(c.selected);
    const int focus = r.view.focus_calls;
    r.port.Forget();
    if (c.up) {
      r.presenter.Run("SceneOrderControlUp");
    } else {
      r.presenter.Run("SceneOrderControlDown");
    }
    EXPECT_EQ(r.Names(), c.names);
    EXPECT_EQ(r.view.list, c.names);
    EXPECT_EQ(r.view.Selection(ids::kSceneList), c.selection);
    EXPECT_EQ(r.presenter.Table().CurrentScene, c.selection);
    EXPECT_EQ(r.Scene(c.selection), moved);
    EXPECT_EQ(r.view.Value(ids::kSceneAddress), moved.Address);
    // The same scene stays in the strips, so there is nothing to send.
    EXPECT_TRUE(r.port.bytes.empty());
    EXPECT_GT(r.view.focus_calls, focus);
  }
}

// The order matters: showing the new scene overwrites the strips, so the edits to the old one must
// be stored first. Channel 5 takes the edit while channel 1 keeps its loaded 100.
TEST(ListEditing, SelectingStoresThePreviousSceneThenShowsTheNewOne) {
  ProjectRig r;
  r.Load(ThreeScenes());
  // Switched off by hand to show that selecting a scene switches these three on again.
  r.view.Enable(ids::kAddScene, false);
  r.view.Enable(ids::kOnOffAll, false);
  r.view.Enable(ids::kPlayButton, false);
  TouchStrip(r.view);
  r.Select(2);
  EXPECT_EQ(r.Scene(0).Position[4], 321);
  EXPECT_EQ(r.Scene(0).Position[0], 100);
  EXPECT_EQ(r.presenter.Table().CurrentScene, 2);
  EXPECT_EQ(r.port.bytes, SceneBytes(r.Scene(2)));
  EXPECT_EQ(r.view.Value(ids::kSceneDelay), 30);
  EXPECT_TRUE(r.presenter.Modified());
  for (int id : {ids::kAddScene, ids::kOnOffAll, ids::kPlayButton}) {
    EXPECT_TRUE(r.view.IsEnabled(id)) << id;
  }
}

TEST(ListEditing, NameDialogsAskAgainUntilTheNameFitsTheFile) {
  const std::string longest(255, 'a');
  std::string polish_longest;
  // Each letter takes two bytes in UTF-8, so this text has 510 bytes but 255 characters. It must
  // be accepted, as the limit holds for the bytes of the project file, one for each letter.
  for (int i = 0; i < 255; ++i) polish_longest += "ą";
  const std::string no_char = " nie można zapisać w pliku projektu. Wpisz nazwę bez niego.";
  struct Case {
    const char* what;
    // Answers in the order the dialog gets them; an empty optional is Cancel.
    std::vector<std::optional<std::string>> typed;
    Names shown;       // "ask" for the name dialog, else the text of a message box
    std::string name;  // the scene's name bytes afterwards; empty: nothing added or renamed
  };
  // The messages name the first character that has no place in code page 1250. In "€ → ok" that is
  // the arrow, since the page does have a euro sign. The names expected afterwards are file bytes:
  // B9 is "ą" and BF is "ż".
  const Case cases[] = {
      {"empty, then a name", {"", "Start"}, {"ask", "ask"}, "Start"},
      {"one too long",
       {longest + "b", longest},
       {"ask", "Nazwa sceny może mieć najwyżej 255 znaków, a ta ma 256.", "ask"},
       longest},
      {"255 Polish letters", {polish_longest}, {"ask"}, std::string(255, '\xB9')},
      {"a character the file cannot hold",
       {"Ruch 中", "Ruch ż"},
       {"ask", "Znaku „中”" + no_char, "ask"},
       "Ruch \xBF"},
      {"cancelled after a refusal",
       {"€ → ok", std::nullopt},
       {"ask", "Znaku „→”" + no_char, "ask"},
       ""},
  };
  // Adding and renaming share the rules for names, so each case runs through both dialogs; only
  // the dialog number in the log and the scene that gets the name differ.
  for (TextDialog which : {TextDialog::kNewScene, TextDialog::kRename}) {
    const bool rename = which == TextDialog::kRename;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (rename ? " (rename)" : " (add)"));
      ProjectRig r;
      r.Load(ThreeScenes());
      r.dialogs.texts.assign(c.typed.begin(), c.typed.end());
      if (rename) {
        r.presenter.Run("SceneListDoubleClicked");
      } else {
        r.presenter.Run("AddSceneClick");
      }
      Names expected;
      for (const std::string& e : c.shown) {
        // Turns the short form of the table into the fake's log lines: "ask" becomes "text" with
        // the dialog's number, anything else a message box under the title "Nazwa sceny".
        expected.push_back(e == "ask" ? "text " + std::to_string(static_cast<int>(which))
                                      : "message Nazwa sceny: " + e);
      }
      EXPECT_EQ(r.dialogs.log, expected);
      // A refused name stays in the dialog, to be corrected rather than typed again.
      if (c.typed.front() && c.typed.size() > 1) {
        // After two answers the dialog holds the last text typed. If the second was Cancel, that
        // is still the refused first one.
        EXPECT_EQ(r.dialogs.dialog_text[static_cast<int>(which)],
                  c.typed.back() ? *c.typed.back() : *c.typed.front());
      }
      if (c.name.empty()) {
        EXPECT_EQ(r.Names(), (Names{"Scena 0", "Scena 1", "Scena 2"}));
        continue;
      }
      // Loading selects scene 0: a rename changes that one, an added scene lands behind it in slot
      // 1.
      const int at = rename ? 0 : 1;
      EXPECT_EQ(r.Scene(at).Name, c.name);
      // The table keeps the name in the bytes of the file, while the view gets it converted to
      // UTF-8.
      EXPECT_EQ(r.view.list[static_cast<std::size_t>(at)], scenes::Cp1250ToUtf8(c.name));
      EXPECT_EQ(r.view.Text(ids::kScenePanel), scenes::Cp1250ToUtf8(c.name));
    }
  }
}

TEST(ListEditing, RenameChangesOnlyTheName) {
  ProjectRig r;
  r.Load(ThreeScenes());
  r.Select(1);
  r.port.Forget();
  ASSERT_FALSE(r.presenter.Modified());
  // Taken before the rename with only the name replaced, so a change to any other field fails the
  // comparison.
  scenes::Scene expected = r.Scene(1);
  expected.Name = "Druga";
  r.dialogs.texts = {"Druga"};
  r.presenter.Run("SceneListDoubleClicked");
  EXPECT_EQ(r.Scene(1), expected);
  EXPECT_TRUE(r.presenter.Modified());
  EXPECT_TRUE(r.port.bytes.empty());
}

TEST(ListEditing, RenameOpensWithTheScenesOwnName) {
  ProjectRig r;
  r.Load(ThreeScenes());
  // The dialog held another text from an earlier use: it opens with the name of the scene it
  // renames, each time.
  r.dialogs.SetDialogText(TextDialog::kRename, "Stara");
  r.Select(2);
  r.dialogs.texts = {std::nullopt};
  r.presenter.Run("SceneListDoubleClicked");
  r.Select(1);
  r.dialogs.texts = {"Żuraw"};
  r.presenter.Run("SceneListDoubleClicked");
  // The third opening must show the name given a moment ago, not the one the scene was loaded
  // with.
  r.dialogs.texts = {std::nullopt};
  r.presenter.Run("SceneListDoubleClicked");
  EXPECT_EQ(r.dialogs.shown_texts, (Names{"Scena 2", "Scena 1", "Żuraw"}));
}

TEST(ListEditing, ApplyToAllWritesEverySceneAndResetsTheChoice) {
  struct Case {
    int item;
    int address, delay, speed;  // what every scene holds afterwards (-1: as loaded)
  };
  // Item 0 writes the address, 1 the delay and 2 the speed; -1 is no choice and must leave the
  // project unmodified.
  const Case cases[] = {{0, 7, -1, -1}, {1, -1, 250, -1}, {2, -1, -1, 13}, {-1, -1, -1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    ProjectRig r;
    r.Load(ThreeScenes());
    // A copy of the whole table, to compare the untouched fields with after the command.
    const scenes::SceneTable before = r.presenter.Table();
    // All three fields get new values in every case, so writing one that was not chosen would
    // show.
    r.view.SetValue(ids::kSceneAddress, 7);
    r.view.SetValue(ids::kSceneDelay, 250);
    r.view.SetValue(ids::kGlobalSpeed, 13);
    r.view.SetSelection(ids::kForAllScenes, c.item);
    r.presenter.Run("ForAllScenesSelected");
    for (int k = 0; k < 3; ++k) {
      const scenes::Scene& s = r.Scene(k);
      EXPECT_EQ(s.Address, c.address < 0 ? before[k].Address : c.address);
      EXPECT_EQ(s.Delay, c.delay < 0 ? before[k].Delay : c.delay);
      for (int ch = 0; ch < 18; ++ch) {
        const auto i = static_cast<std::size_t>(ch);
        // Channels that are off get the speed too, and stay off.
        EXPECT_EQ(s.Speed[i], c.speed < 0 ? before[k].Speed[i] : c.speed);
        EXPECT_EQ(s.Position[i], before[k].Position[i]);
      }
    }
    // The first slot behind the last scene must stay a default scene: only scenes in the list are
    // written.
    EXPECT_EQ(r.Scene(3), scenes::Scene{});
    EXPECT_EQ(r.view.Selection(ids::kForAllScenes), -1);
    EXPECT_EQ(r.presenter.Modified(), c.item >= 0);
    EXPECT_TRUE(r.port.bytes.empty());
  }
}

}  // namespace
}  // namespace pelkor::presenter
