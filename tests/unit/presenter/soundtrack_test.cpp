// The soundtrack in the window, on a virtual clock and a recording sound device: attaching and
// detaching it, what the settings beside the project keep, a missing file at open, and the music
// a show of the list plays (from where, when it stops, each new pass, no device).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "presenter/ids.h"
#include "presenter/music.h"
#include "rig.h"
#include "scenes/project_settings_file.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor::presenter {
namespace {

using pelkor::test::SceneRow;

class SoundtrackTest : public ::testing::Test {
 protected:
  // The rig's project saved as dir/show.srv, with a song at dir/music/song.wav.
  void SetUp() override {
    std::filesystem::create_directories(dir.File("music"));
    pelkor::test::WriteWav(Song(), 2.0);
    rig.dialogs.files.push_back(dir.File("show.srv"));
    rig.presenter.Run(ids::kMenuSaveFileAs);
    ASSERT_FALSE(rig.presenter.Modified());
  }
  std::string Song() const { return dir.File("music/song.wav"); }
  scenes::ProjectSettings SavedSettings() const {
    scenes::ProjectSettings settings;
    EXPECT_EQ(scenes::ReadSettingsFile(dir.File("show.srv.pelkor"), settings).status,
              scenes::SettingsStatus::kRead);
    return settings;
  }

  pelkor::test::TempDir dir;
  test::StartedRig rig;
};

TEST_F(SoundtrackTest, AttachKeepsTheFileRelativeToTheProjectsFolderInItsSettingsAndChangesTheProject) {
  rig.dialogs.files.push_back(Song());
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(rig.presenter.Soundtrack());
  // The project holds the file itself; its settings file keeps it relative to the folder.
  EXPECT_EQ(rig.presenter.Soundtrack()->path, Song());
  EXPECT_EQ(rig.presenter.Soundtrack()->offset_s, 0.0);
  ASSERT_NE(rig.presenter.SoundtrackSound(), nullptr);
  EXPECT_NEAR(rig.presenter.SoundtrackSound()->Duration(), 2.0, 1e-9);
  EXPECT_TRUE(rig.presenter.Modified());

  rig.presenter.Run(ids::kMenuSaveFile);
  EXPECT_FALSE(rig.presenter.Modified());
  ASSERT_TRUE(SavedSettings().soundtrack);
  EXPECT_EQ(SavedSettings().soundtrack->path, "music/song.wav");

  // Saved elsewhere, the path follows the project's new folder.
  std::filesystem::create_directories(dir.File("copy"));
  rig.dialogs.files.push_back(dir.File("copy/show.srv"));
  rig.presenter.Run(ids::kMenuSaveFileAs);
  scenes::ProjectSettings copied;
  ASSERT_EQ(scenes::ReadSettingsFile(dir.File("copy/show.srv.pelkor"), copied).status,
            scenes::SettingsStatus::kRead);
  ASSERT_TRUE(copied.soundtrack);
  EXPECT_EQ(copied.soundtrack->path, "../music/song.wav");

  rig.presenter.Run(ids::kMenuDetachSoundtrack);
  EXPECT_FALSE(rig.presenter.Soundtrack());
  EXPECT_EQ(rig.presenter.SoundtrackSound(), nullptr);
  EXPECT_TRUE(rig.presenter.Modified());
}

TEST_F(SoundtrackTest, AFileThatIsNotSoundIsRefusedAndChangesNothing) {
  std::ofstream(dir.File("music/notes.mp3")) << "not a song\n";
  rig.dialogs.files.push_back(dir.File("music/notes.mp3"));
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  EXPECT_FALSE(rig.presenter.Soundtrack());
  EXPECT_FALSE(rig.presenter.Modified());
  ASSERT_FALSE(rig.dialogs.log.empty());
  EXPECT_NE(rig.dialogs.log.back().find("Nie udało się odczytać pliku dźwiękowego"), std::string::npos);
  EXPECT_NE(rig.dialogs.log.back().find("notes.mp3"), std::string::npos);
}

TEST_F(SoundtrackTest, AMissingOrDamagedSoundtrackIsNoticedAndTheProjectStillOpens) {
  rig.dialogs.files.push_back(Song());
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  rig.presenter.Run(ids::kMenuSaveFile);
  for (const bool missing : {true, false}) {
    if (missing) {
      std::filesystem::remove(Song());
    } else {
      std::ofstream(Song(), std::ios::trunc) << "RIFF and then nothing";
    }
    test::StartedRig other;
    other.dialogs.files.push_back(dir.File("show.srv"));
    other.presenter.Run(ids::kMenuOpenFile);
    EXPECT_EQ(other.presenter.ProjectPath(), dir.File("show.srv"));
    EXPECT_EQ(other.presenter.Table().LastScene, rig.presenter.Table().LastScene);
    ASSERT_EQ(other.dialogs.notices.size(), 1u);
    EXPECT_NE(other.dialogs.notices[0].find(missing ? "Nie znaleziono ścieżki dźwiękowej"
                                                    : "Nie udało się odczytać pliku dźwiękowego"),
              std::string::npos);
    EXPECT_NE(other.dialogs.notices[0].find(Song()), std::string::npos);
    // The settings still name it: a save keeps it, so the file can be put back.
    ASSERT_TRUE(other.presenter.Soundtrack());
    EXPECT_EQ(other.presenter.SoundtrackSound(), nullptr);
    EXPECT_FALSE(other.presenter.Modified());
  }
}

// The music a show plays, on the recording device.
class ShowMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    pelkor::test::WriteWav(dir.File("song.wav"), 10.0);
    stage.Lay(std::vector<SceneRow>{{0, 10, {}}, {0, 5, {}}, {0, 20, {}}});
    stage.dialogs.files.push_back(dir.File("song.wav"));
    stage.music.MenuAttachSoundtrack();
    stage.state.Project.EditSettings(
        "", [](scenes::ProjectSettings& s) { s.soundtrack->offset_s = 0.25; });
  }
  pelkor::test::TempDir dir;
  test::Families stage;
};

TEST_F(ShowMusic, PlayStartsTheMusicAtTheSelectedScenesTimeAndPauseAndStopSilenceIt) {
  stage.Select(2);
  stage.playback.PlayButtonClick();
  // Scene 2 starts 1.5 s into the show; the music starts 0.25 s into it.
  ASSERT_EQ(stage.output.starts.size(), 1u);
  EXPECT_NEAR(stage.output.starts[0], 1.25, 1e-9);
  EXPECT_TRUE(stage.output.playing);
  stage.clock.Advance(std::chrono::milliseconds(300));
  EXPECT_EQ(stage.music.ShowTimeHeard(), std::chrono::milliseconds(1800));
  stage.playback.PauseButtonClick();
  EXPECT_FALSE(stage.output.playing);

  stage.Select(0);
  stage.playback.PlayButtonClick();
  EXPECT_NEAR(stage.output.starts.back(), -0.25, 1e-9);
  stage.playback.StopButtonClick();
  EXPECT_FALSE(stage.output.playing);
}

TEST_F(ShowMusic, EachNewPassStartsTheMusicAgainAndTheEndSilencesIt) {
  stage.view.SetValue(ids::kRepeatCount, 2);
  stage.Select(1);
  stage.playback.PlayButtonClick();
  int events = 0;
  while (stage.scene_timer.running && events++ < 20) stage.FireSceneTimer();
  // From scene 1 (at 1.0 s), then the second pass from the first scene.
  EXPECT_EQ(stage.output.starts, (std::vector<double>{0.75, -0.25}));
  EXPECT_FALSE(stage.output.playing);
  EXPECT_FALSE(stage.playback.Playing());
}

TEST_F(ShowMusic, WithoutADeviceOneNoticeAndTheShowRunsOnTheSystemClock) {
  stage.output.device = false;
  for (int show = 0; show < 2; ++show) {
    stage.Select(0);
    const auto start = stage.clock.Now();
    stage.playback.PlayButtonClick();
    int events = 0;
    while (stage.scene_timer.running && events++ < 20) stage.FireSceneTimer();
    EXPECT_EQ(stage.clock.Now() - start, std::chrono::milliseconds(3500));
  }
  ASSERT_EQ(stage.dialogs.notices.size(), 1u);
  EXPECT_NE(stage.dialogs.notices[0].find("Brak urządzenia dźwiękowego"), std::string::npos);
  EXPECT_NE(stage.dialogs.notices[0].find("no sound server"), std::string::npos);
}

}  // namespace
}  // namespace pelkor::presenter
