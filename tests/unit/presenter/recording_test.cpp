// Recording in the window: a take sends what the same moves send without it, lands after the
// selected scene as one step, refuses the list's commands while it runs, and stops at the limit.

#include "presenter/recording.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "project_rig.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor::presenter {
namespace {

using std::chrono::milliseconds;
using test::ProjectRig;

// A performance with every kind of live move, 150 ms between moves.
void Perform(ProjectRig& r) {
  auto& u = r.rig.user;
  const std::vector<std::function<void()>> moves = {
      [&] { u.Check(1, true); },   [&] { u.Position(1, 420); },
      [&] { u.Position(1, 460); }, [&] { u.Key('1'); },
      [&] { u.Key('Q'); },         [&] { u.TypePosition(1, "333"); },
      [&] { u.Speed(1, 7); },      [&] { u.TypeSpeed(1, "9"); },
      [&] { u.GlobalSpeed(12); },  [&] { r.presenter.Run("OnOffAllClick"); },
      [&] { u.Key('2'); },         [&] { r.presenter.Run("OnOffAllClick"); },
  };
  for (const auto& move : moves) {
    r.rig.clock.Advance(milliseconds(150));
    move();
  }
}

TEST(Recording, SendsExactlyWhatTheSameMovesSendWithoutIt) {
  ProjectRig plain;
  plain.Load(test::ThreeScenes());
  Perform(plain);

  ProjectRig recorded;
  recorded.Load(test::ThreeScenes());
  recorded.presenter.Run(ids::kMenuRecord);
  ASSERT_TRUE(recorded.presenter.IsRecording());
  Perform(recorded);
  EXPECT_EQ(recorded.port.bytes, plain.port.bytes);
}

TEST(Recording, ATakeLandsAfterTheSelectedSceneAsOneStep) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
  r.Select(1);
  r.port.Forget();
  const std::size_t steps = r.presenter.State().Project.Steps().StepCount();
  r.view.SetValue(ids::kSceneAddress, 9);

  r.presenter.Run(ids::kMenuRecord);
  EXPECT_TRUE(r.view.MenuIsChecked(ids::kMenuRecord));
  EXPECT_EQ(r.view.title.rfind(kRecordingTitleMark, 0), 0u) << r.view.title;
  EXPECT_EQ(r.view.Text(ids::kScenePanel), std::string(kRecordingTitleMark) + " – Scena 1");
  r.rig.clock.Advance(milliseconds(400));
  r.rig.user.Position(2, 250);  // slot 4
  r.rig.clock.Advance(milliseconds(1230));
  r.rig.user.Position(2, 260);  // slot 16
  r.rig.clock.Advance(milliseconds(500));
  // The list waits while the take runs; nothing of the selected scene is stored meanwhile.
  r.presenter.Run("AddSceneClick");
  EXPECT_EQ(r.Names().size(), 3u);
  EXPECT_EQ(r.Scene(1).Position[1], 200);
  EXPECT_FALSE(r.presenter.Modified());
  r.presenter.Run("StopButtonClick");  // at 2.13 s: slot 21

  EXPECT_FALSE(r.presenter.IsRecording());
  EXPECT_FALSE(r.view.MenuIsChecked(ids::kMenuRecord));
  EXPECT_EQ(r.view.title.find(kRecordingTitleMark), std::string::npos);
  EXPECT_EQ(r.view.Text(ids::kScenePanel), "Nagranie 1/3");
  ASSERT_EQ(r.Names(), (std::vector<std::string>{"Scena 0", "Scena 1", "Nagranie 1/1",
                                                 "Nagranie 1/2", "Nagranie 1/3", "Scena 2"}));
  const int delays[] = {4, 12, 5};
  const int positions[] = {200, 250, 260};
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r.Scene(2 + k).Delay, delays[k]);
    EXPECT_EQ(r.Scene(2 + k).Position[1], positions[k]);
    EXPECT_EQ(r.Scene(2 + k).Speed[1], 6);
    EXPECT_EQ(r.Scene(2 + k).Address, 9);
  }
  EXPECT_EQ(r.presenter.LastTake().end_slot, 21);
  EXPECT_EQ(r.presenter.LastTake().scenes, 3);
  // The take's last scene is selected; ending sent nothing, the strips hold it already.
  EXPECT_EQ(r.view.Selection(ids::kSceneList), 4);
  EXPECT_EQ(r.view.ListCount(), 6);
  EXPECT_TRUE(r.port.bytes.size() == 2 * 5u);
  EXPECT_EQ(r.presenter.State().Project.Steps().StepCount(), steps + 1);
  EXPECT_EQ(r.view.MenuIsEnabled(ids::kMenuUndo), true);

  r.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(r.Names(), (std::vector<std::string>{"Scena 0", "Scena 1", "Scena 2"}));
  EXPECT_FALSE(r.presenter.Modified());
}

TEST(Recording, ATakeOverChosenChannelsKeepsToItsAddressAndToItsMoves) {
  ProjectRig r;
  // Scenes at 0, 1 and 2 s for the controllers at 0, 1 and again 0, channel 3 moving in each.
  r.Load({{0, 10, {{3, 300, 7}}}, {1, 10, {{3, 310, 7}}}, {0, 20, {{3, 320, 7}}}});
  r.Select(0);
  r.port.Forget();
  r.dialogs.channels.push_back(std::vector<int>{2});
  r.presenter.Run(ids::kMenuRecordChannels);
  ASSERT_TRUE(r.presenter.IsRecording());
  EXPECT_NE(r.view.title.find("(kanały 3)"), std::string::npos) << r.view.title;
  r.rig.clock.Advance(milliseconds(2500));  // within scene 2
  r.rig.user.Position(3, 640);
  r.rig.user.Position(2, 999);  // not a chosen channel: sent, not kept
  r.rig.clock.Advance(milliseconds(500));
  r.presenter.Run(ids::kMenuRecordChannels);  // ends it, at 3.0 s

  ASSERT_EQ(r.Names(), (std::vector<std::string>{"Scena 0", "Scena 1", "Scena 2", "Nagranie 1/1",
                                                 "Nagranie 1/2"}));
  // Before the first move, and at the other address, channel 3 is as it was.
  EXPECT_EQ(r.Scene(0).Position[2], 300);
  EXPECT_EQ(r.Scene(1).Position[2], 310);
  EXPECT_EQ(r.Scene(2).Delay, 5);
  EXPECT_EQ(r.Scene(2).Position[2], 320);
  EXPECT_EQ(r.Scene(3).Delay, 5);  // scene 2 from the move to the take's end
  EXPECT_EQ(r.Scene(3).Position[2], 640);
  EXPECT_EQ(r.Scene(3).Speed[2], 7);
  EXPECT_EQ(r.Scene(3).Position[1], 0);
  EXPECT_EQ(r.Scene(4).Delay, 10);  // the rest of scene 2, as it was
  EXPECT_EQ(r.Scene(4).Position[2], 320);
  EXPECT_EQ(r.view.Selection(ids::kSceneList), 0);
}

TEST(Recording, ATakeThatWouldPassTheLimitStopsThereAndSaysSo) {
  ProjectRig r;
  const std::vector<pelkor::test::SceneRow> rows(1998, {0, 1, {{1, 500, 20}}});
  r.Load(rows);
  r.rig.user.Check(2, true);
  r.port.Forget();
  r.presenter.Run(ids::kMenuRecord);
  for (int k = 1; k <= 5 && r.presenter.IsRecording(); ++k) {
    r.rig.clock.Advance(milliseconds(300));
    r.rig.user.Position(2, 500 + k);
  }
  EXPECT_FALSE(r.presenter.IsRecording());
  EXPECT_EQ(r.Names().size(), 2000u);
  EXPECT_EQ(r.Names()[1], "Nagranie 1/1");
  EXPECT_EQ(r.Scene(2).Position[1], 501);
  EXPECT_EQ(r.Scene(1999).Name, "Scena 1997");
  EXPECT_TRUE(r.presenter.LastTake().cut);
  ASSERT_EQ(r.dialogs.notices.size(), 1u);
  EXPECT_EQ(r.dialogs.notices[0], kTakeFullText);
  // The moves after the limit are stored again, as without a take.
  r.rig.user.Position(2, 700);
  EXPECT_EQ(r.Scene(r.view.Selection(ids::kSceneList)).Position[1], 700);

  // A full list has no room for another take.
  r.presenter.Run(ids::kMenuRecord);
  EXPECT_FALSE(r.presenter.IsRecording());
  EXPECT_FALSE(r.view.MenuIsChecked(ids::kMenuRecord));
  EXPECT_EQ(r.dialogs.notices.back(), kNoRoomText);
}

TEST(Recording, ClosingTheWindowEndsTheTakeFirstSoTheSavePromptKeepsIt) {
  ProjectRig r;
  r.Load(test::ThreeScenes());
  r.presenter.Run(ids::kMenuRecord);
  r.rig.clock.Advance(milliseconds(700));
  r.rig.user.Position(1, 150);
  r.rig.clock.Advance(milliseconds(300));
  r.dialogs.answers.push_back(Answer::kNo);
  EXPECT_TRUE(r.presenter.OnClose());
  EXPECT_FALSE(r.presenter.IsRecording());
  EXPECT_EQ(r.Names().size(), 5u);
  EXPECT_EQ(r.Scene(2).Position[0], 150);
  EXPECT_EQ(r.dialogs.log.size(), 1u);
}

// With a soundtrack the music plays along from where the take's first scene will stand, and the
// take is timed by what has been heard of it; ending the take silences it.
TEST(Recording, WithASoundtrackTheMusicPlaysFromWhereTheTakeLands) {
  pelkor::test::TempDir dir;
  pelkor::test::WriteWav(dir.File("song.wav"), 10.0);
  for (const bool every_channel : {true, false}) {
    ProjectRig r;
    r.Load(test::ThreeScenes());  // scenes at 0, 1 and 3 s
    r.dialogs.files.push_back(dir.File("song.wav"));
    r.presenter.Run(ids::kMenuAttachSoundtrack);
    ASSERT_TRUE(r.rig.FinishDecoding());
    ASSERT_TRUE(r.presenter.Soundtrack());
    r.Select(1);
    if (every_channel) {
      r.presenter.Run(ids::kMenuRecord);
    } else {
      r.dialogs.channels.push_back(std::vector<int>{1});
      r.presenter.Run(ids::kMenuRecordChannels);
    }
    ASSERT_TRUE(r.presenter.IsRecording());
    // A take after scene 1 starts where scene 1 ends (3 s); one over its channels, at its start.
    ASSERT_EQ(r.rig.output.starts.size(), 1u);
    EXPECT_DOUBLE_EQ(r.rig.output.starts[0], every_channel ? 3.0 : 1.0);
    EXPECT_TRUE(r.rig.output.playing);
    r.rig.clock.Advance(milliseconds(700));
    r.rig.user.Position(2, 250);
    r.rig.clock.Advance(milliseconds(500));
    r.presenter.Run("StopButtonClick");
    EXPECT_FALSE(r.presenter.IsRecording());
    EXPECT_FALSE(r.rig.output.playing);
    EXPECT_EQ(r.presenter.LastTake().end_slot, 12);
  }
}

}  // namespace
}  // namespace pelkor::presenter
