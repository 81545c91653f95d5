// The window's Pause and Stop silence the music, on a real sound server (PulseAudio with a null
// sink, started here) heard through the server's own account of what its sink plays.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "audio/output.h"
#include "presenter/music.h"
#include "presenter/playback.h"
#include "rig.h"
#include "sound_server.h"
#include "temp_dir.h"
#include "wav_file.h"

namespace pelkor::presenter {
namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// What the server may still play after the device was told to stop: the sink's few milliseconds
// and the listener's own reading of them.
constexpr milliseconds kTail{60};

TEST(MusicOnTheServer, PauseAndStopSilenceTheMusic) {
  pelkor::test::SoundServer server;
  ASSERT_TRUE(server.Running()) << server.Problem();
  pelkor::test::TempDir dir;
  pelkor::test::WriteWav(dir.File("tone.wav"), 20.0);

  test::Families stage;
  stage.Lay(std::vector<pelkor::test::SceneRow>{{0, 100, {}}, {0, 100, {}}});
  const std::unique_ptr<audio::Output> output = audio::MakeSystemOutput();
  Music music{stage.state, stage.view, stage.dialogs, output.get(), stage.clock, stage.sound_timer};
  Playback playback{stage.state, stage.view,  stage.port, stage.session, stage.scene_timer,
                    music,       stage.display, stage.panels};
  stage.dialogs.files.push_back(dir.File("tone.wav"));
  music.MenuAttachSoundtrack();
  ASSERT_TRUE(stage.DecodeAll([&] { music.StepDecoding(); }));
  ASSERT_NE(music.Sound(), nullptr);

  pelkor::test::SinkListener listener;
  ASSERT_TRUE(listener.Listening());
  // The server's account of its monitor is off for a moment when the first stream joins the
  // sink: a first show of half a second goes before the ones listened to.
  stage.Select(0);
  playback.PlayButtonClick();
  std::this_thread::sleep_for(milliseconds(500));
  playback.StopButtonClick();
  std::this_thread::sleep_for(milliseconds(1500));
  for (const char* how : {"Pause", "Stop"}) {
    stage.Select(0);
    playback.PlayButtonClick();
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_GT(listener.LastSound(), Clock::now() - milliseconds(200)) << how << ": no music";
    EXPECT_TRUE(stage.dialogs.notices.empty());

    const Clock::time_point stopped = Clock::now();
    if (std::string(how) == "Pause") {
      playback.PauseButtonClick();
    } else {
      playback.StopButtonClick();
    }
    std::this_thread::sleep_for(milliseconds(500));
    EXPECT_LT(listener.LastSound(), stopped + kTail) << how << " left the music playing";
  }
}

}  // namespace
}  // namespace pelkor::presenter
