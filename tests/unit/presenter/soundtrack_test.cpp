// The soundtrack in the window, on a virtual clock and a recording sound device: attaching and
// detaching it, what the settings beside the project keep, a missing file at open and put back,
// a path that is no sound file or no UTF-8, and the music a show of the list plays (from where,
// when it stops, each new pass, no device).

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "presenter/ids.h"
#include "presenter/music.h"
#include "text/translate.h"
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
  // The project's settings name `path` as its soundtrack.
  void NameSoundtrack(const std::string& path) const {
    scenes::ProjectSettings settings;
    settings.soundtrack = scenes::Soundtrack{path, 0};
    ASSERT_TRUE(scenes::WriteSettingsFile(dir.File("show.srv.pelkor"), settings));
  }
  // What "Otwórz" on show.srv does in `other`.
  void Open(test::Rig& other, const std::string& project = "show.srv") const {
    other.dialogs.files.push_back(dir.File(project));
    other.presenter.Run(ids::kMenuOpenFile);
  }
  scenes::ProjectSettings SavedSettings() const {
    scenes::ProjectSettings settings;
    EXPECT_EQ(scenes::ReadSettingsFile(dir.File("show.srv.pelkor"), settings).status,
              scenes::SettingsStatus::kRead);
    return settings;
  }

  pelkor::test::TempDir dir;
  test::StartedRig rig;
};

TEST_F(SoundtrackTest, FileDialogsOpenInTheProjectsFolderWithItsName) {
  const std::string folder = dir.Path();
  auto& starts = rig.dialogs.file_starts;
  // The first dialog of the run, for a project without a file: the documents folder.
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0], (FileStart{"", ""}));

  rig.dialogs.files = {std::nullopt, std::nullopt, std::nullopt, Song(), std::nullopt};
  rig.presenter.Run(ids::kMenuSaveFileAs);
  rig.presenter.Run(ids::kMenuOpenFile);
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(rig.FinishDecoding());
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  // A new project has no file: its dialogs open where the last file was chosen.
  rig.dialogs.answers = {Answer::kNo};
  rig.presenter.Run(ids::kMenuNewFile);
  rig.dialogs.files = {std::nullopt};
  rig.presenter.Run(ids::kMenuSaveFileAs);
  EXPECT_EQ(starts, (std::vector<FileStart>{{"", ""},
                                            {folder, "show.srv"},
                                            {folder, "show.srv"},
                                            {folder, ""},
                                            {folder, ""},
                                            {dir.File("music"), "song.wav"},
                                            {dir.File("music"), ""}}));
}

TEST_F(SoundtrackTest, TheOffsetIsTypedInSecondsAsTheLanguageWritesThemAndIsOneStep) {
  EXPECT_FALSE(rig.view.Menu(ids::kMenuSoundtrackOffset).enabled);
  rig.dialogs.files.push_back(Song());
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(rig.FinishDecoding());
  EXPECT_TRUE(rig.view.Menu(ids::kMenuSoundtrackOffset).enabled);
  rig.presenter.Run(ids::kMenuSaveFile);
  rig.dialogs.log.clear();

  const std::string refused = "message Ścieżka dźwiękowa: „{0}” nie jest przesunięciem ścieżki "
                              "dźwiękowej: wpisz liczbę sekund od -86400 do 86400, np. 1,5.";
  const auto Refused = [&](const std::string& typed) { return text::Fill(refused, {typed}); };
  const std::string ask = "text " + std::to_string(static_cast<int>(TextDialog::kSoundtrackOffset));
  rig.dialogs.texts = {"pół", "86400,5", "1e2", "-2,2504"};
  rig.presenter.Run(ids::kMenuSoundtrackOffset);
  EXPECT_EQ(rig.dialogs.log, (std::vector<std::string>{ask, Refused("pół"), ask, Refused("86400,5"),
                                                       ask, Refused("1e2"), ask}));
  // Each time as it stood: the offset in force first, then what was typed.
  EXPECT_EQ(rig.dialogs.shown_texts, (std::vector<std::string>{"0", "pół", "86400,5", "1e2"}));
  EXPECT_EQ(rig.presenter.Soundtrack()->offset_s, -2.25);
  EXPECT_TRUE(rig.presenter.Modified());
  EXPECT_EQ(rig.view.Menu(ids::kMenuUndo).label, "Cofnij: przesunięcie ścieżki dźwiękowej");

  // Shown again as the language writes it; confirmed unchanged, it is no step.
  rig.dialogs.shown_texts.clear();
  rig.dialogs.texts = {"-2,25"};
  rig.presenter.Run(ids::kMenuSoundtrackOffset);
  EXPECT_EQ(rig.dialogs.shown_texts, std::vector<std::string>{"-2,25"});
  rig.presenter.Run(ids::kMenuUndo);
  EXPECT_EQ(rig.presenter.Soundtrack()->offset_s, 0.0);
  EXPECT_FALSE(rig.presenter.Modified());

  // A point is read too; cancelling changes nothing.
  rig.dialogs.texts = {"0.5", std::nullopt};
  rig.presenter.Run(ids::kMenuSoundtrackOffset);
  rig.presenter.Run(ids::kMenuSoundtrackOffset);
  EXPECT_EQ(rig.presenter.Soundtrack()->offset_s, 0.5);

  rig.presenter.Run(ids::kMenuDetachSoundtrack);
  EXPECT_FALSE(rig.view.Menu(ids::kMenuSoundtrackOffset).enabled);
}

TEST_F(SoundtrackTest, AttachKeepsTheFileRelativeToTheProjectsFolderInItsSettingsAndChangesTheProject) {
  rig.dialogs.files.push_back(Song());
  rig.presenter.Run(ids::kMenuAttachSoundtrack);
  ASSERT_TRUE(rig.FinishDecoding());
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
  ASSERT_TRUE(rig.FinishDecoding());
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
    ASSERT_TRUE(other.FinishDecoding());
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

// Runs `work` on a thread of its own; true when it returned within a limit far beyond what it
// takes. Otherwise it is taken to wait on the pipe `fifo` (to open it, or to read it): a writer
// opening and closing the pipe ends that wait, and the work is waited for, so that the test fails
// rather than hangs.
bool ReturnsInTime(const std::string& fifo, const std::function<void()>& work) {
  std::future<void> done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return true;
  while (done.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
  }
  return false;
}

// A soundtrack that names a pipe, a device or a folder: the project opens at once with a notice
// that says what the path is, and no sound.
TEST_F(SoundtrackTest, APathThatIsNoFileIsNoticedAtOnceAndTheProjectOpens) {
  const struct {
    const char* what;
    std::string path;  // as the settings name it
    const char* says;
  } cases[] = {
      {"pipe", "music/pipe.wav", "it is a pipe"},
      {"device", "/dev/zero", "it is a device"},
      {"folder", "music", "it is a folder"},
  };
  ASSERT_EQ(::mkfifo(dir.File("music/pipe.wav").c_str(), 0600), 0);
  for (const auto& c : cases) {
    NameSoundtrack(c.path);
    test::StartedRig other;
    ASSERT_TRUE(ReturnsInTime(dir.File("music/pipe.wav"), [&] { Open(other); })) << c.what;
    EXPECT_FALSE(other.sound_timer.running) << c.what;
    EXPECT_EQ(other.presenter.ProjectPath(), dir.File("show.srv")) << c.what;
    ASSERT_EQ(other.dialogs.notices.size(), 1u) << c.what;
    EXPECT_NE(other.dialogs.notices[0].find("Nie udało się odczytać pliku dźwiękowego"),
              std::string::npos);
    EXPECT_NE(other.dialogs.notices[0].find(c.says), std::string::npos) << other.dialogs.notices[0];
    EXPECT_EQ(other.presenter.SoundtrackSound(), nullptr) << c.what;
    ASSERT_TRUE(other.presenter.Soundtrack()) << c.what;
  }
}

// A long soundtrack decodes in steps after the open has returned; a file missing at one open and
// put back is found at the next.
TEST_F(SoundtrackTest, AFileMissingAtOneOpenAndPutBackIsFoundAtTheNextInSteps) {
  NameSoundtrack("music/song.wav");
  std::filesystem::remove(Song());
  test::StartedRig other;
  Open(other);
  ASSERT_EQ(other.dialogs.notices.size(), 1u);
  EXPECT_NE(other.dialogs.notices[0].find("Nie znaleziono ścieżki dźwiękowej"), std::string::npos);

  // Twenty seconds at 48 kHz: several steps.
  pelkor::test::WriteWav(Song(), 20.0);
  Open(other);
  EXPECT_EQ(other.presenter.SoundtrackSound(), nullptr);
  ASSERT_TRUE(other.sound_timer.running);
  EXPECT_EQ(other.sound_timer.armed_ms, 0);
  int steps = 0;
  ASSERT_TRUE(other.DecodeAll([&] {
    ++steps;
    other.presenter.StepSound();
  }));
  EXPECT_EQ(steps, (20 * 48000 + Music::kStepFrames - 1) / Music::kStepFrames);
  ASSERT_NE(other.presenter.SoundtrackSound(), nullptr);
  EXPECT_NEAR(other.presenter.SoundtrackSound()->Duration(), 20.0, 1e-9);
  EXPECT_EQ(other.dialogs.notices.size(), 1u);
  EXPECT_FALSE(other.presenter.Modified());
}

// A file name that is not UTF-8 (the file system allows any bytes): found at open, kept through a
// save elsewhere (relative to the new folder) and found again from there.
TEST_F(SoundtrackTest, ANameThatIsNotUtf8KeepsItsBytesThroughSaveAndOpen) {
  const std::string name = "piosenka-\xe9t\xe9 %41.wav";  // Latin-1 bytes, and a '%' of its own
  pelkor::test::WriteWav(dir.File("music/" + name), 1.0);
  NameSoundtrack("music/" + name);
  test::StartedRig other;
  Open(other);
  ASSERT_TRUE(other.FinishDecoding());
  EXPECT_TRUE(other.dialogs.notices.empty()) << other.dialogs.notices[0];
  ASSERT_NE(other.presenter.SoundtrackSound(), nullptr);

  std::filesystem::create_directories(dir.File("copy"));
  other.dialogs.files.push_back(dir.File("copy/show.srv"));
  other.presenter.Run(ids::kMenuSaveFileAs);
  scenes::ProjectSettings copied;
  ASSERT_EQ(scenes::ReadSettingsFile(dir.File("copy/show.srv.pelkor"), copied).status,
            scenes::SettingsStatus::kRead);
  ASSERT_TRUE(copied.soundtrack);
  EXPECT_EQ(copied.soundtrack->path, "../music/" + name);

  test::StartedRig again;
  Open(again, "copy/show.srv");
  ASSERT_TRUE(again.FinishDecoding());
  EXPECT_TRUE(again.dialogs.notices.empty()) << again.dialogs.notices[0];
  ASSERT_NE(again.presenter.SoundtrackSound(), nullptr);
  EXPECT_NEAR(again.presenter.SoundtrackSound()->Duration(), 1.0, 1e-9);
}

// The music a show plays, on the recording device.
class ShowMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    pelkor::test::WriteWav(dir.File("song.wav"), 10.0);
    stage.Lay(std::vector<SceneRow>{{0, 10, {}}, {0, 5, {}}, {0, 20, {}}});
    stage.dialogs.files.push_back(dir.File("song.wav"));
    stage.music.MenuAttachSoundtrack();
    ASSERT_TRUE(stage.FinishDecoding());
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
  // Back in show time: the song is at 1.25 + 0.3 = 1.55 s, and adding the 0.25 s offset gives 1.8
  // s.
  EXPECT_EQ(stage.music.ShowTimeHeard(), std::chrono::milliseconds(1800));
  stage.playback.PauseButtonClick();
  EXPECT_FALSE(stage.output.playing);

  stage.Select(0);
  stage.playback.PlayButtonClick();
  // 0 - 0.25: a negative start means the song begins only a quarter of a second into the show.
  EXPECT_NEAR(stage.output.starts.back(), -0.25, 1e-9);
  stage.playback.StopButtonClick();
  EXPECT_FALSE(stage.output.playing);
}

TEST_F(ShowMusic, EachNewPassStartsTheMusicAgainAndTheEndSilencesIt) {
  stage.view.SetValue(ids::kRepeatCount, 2);
  stage.Select(1);
  stage.playback.PlayButtonClick();
  // Two passes from scene 1 play 2 + 3 = 5 scenes; the cap of 20 events makes a show that never
  // ends fail instead of hanging.
  int events = 0;
  while (stage.scene_timer.running && events++ < 20) stage.FireSceneTimer();
  // From scene 1 (at 1.0 s), then the second pass from the first scene.
  EXPECT_EQ(stage.output.starts, (std::vector<double>{0.75, -0.25}));
  EXPECT_FALSE(stage.output.playing);
  EXPECT_FALSE(stage.playback.Playing());
}

TEST_F(ShowMusic, WithoutADeviceOneNoticeAndTheShowRunsOnTheSystemClock) {
  stage.output.device = false;
  // Two shows, so that the single notice checked after the loop proves the second one does not
  // repeat it.
  for (int show = 0; show < 2; ++show) {
    stage.Select(0);
    const auto start = stage.clock.Now();
    stage.playback.PlayButtonClick();
    int events = 0;
    while (stage.scene_timer.running && events++ < 20) stage.FireSceneTimer();
    // 10 + 5 + 20 tenths: the show keeps its full length with no music to follow.
    EXPECT_EQ(stage.clock.Now() - start, std::chrono::milliseconds(3500));
  }
  ASSERT_EQ(stage.dialogs.notices.size(), 1u);
  EXPECT_NE(stage.dialogs.notices[0].find("Brak urządzenia dźwiękowego"), std::string::npos);
  EXPECT_NE(stage.dialogs.notices[0].find("no sound server"), std::string::npos);
}

}  // namespace
}  // namespace pelkor::presenter
