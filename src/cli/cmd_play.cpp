// pelkorctl play FILE --port P [--baud B] [--from K] [--repeat N | --loop] [--no-audio]: the scene
// list played from the computer, headless, for shows driven from scripts.
//
// It sends what the window sends and when: scene K is shown (as selecting it in the list does),
// then held for its delay, and every later scene is shown at its deadline from the same playback
// schedule the window runs. On a terminal a progress line says the scene, the pass and the time
// left. Ctrl-C (or SIGTERM) stops the show as the window's Stop does: channels 1..18 off at
// address 0, then the exit status 130.
//
// With a soundtrack in the project's settings the music plays too, as in the window: from scene
// K's start time in the show, again from the start at each new pass, and the scenes' deadlines
// are the music's position (audio/audio_clock.h). A soundtrack that is missing or cannot be
// decoded, or no sound device, is one warning line on stderr; the show then runs on the system
// clock. --no-audio leaves the music out.
//
// With --safe-start [SPEED] it starts as the window does with safe start on: scene K goes out
// with its moving channels capped at SPEED (the project's setting, 3 unless set), the show
// proper (and its music) waits until the motion model says the slowest of them has arrived
// (positions unknown: the whole range), then plays as above. With a rest pose in the project's
// settings, Ctrl-C sends the rest pose at the capped speed instead of switching the channels off.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "audio/audio_clock.h"
#include "audio/output.h"
#include "audio/sound.h"
#include "cli_common.h"
#include "exec/clock.h"
#include "exec/playback_schedule.h"
#include "exec/safe_start.h"
#include "exec/scene_frames.h"
#include "link/serial_port.h"
#include "platform/interrupt.h"
#include "program_progress.h"
#include "scenes/cp1250.h"
#include "scenes/project_file.h"
#include "text/tool_text.h"
#include "text/translate.h"

namespace pelkor::cli {

using text::En;
using text::EnCount;
using text::Fill;

namespace {

constexpr int kInterruptedExitCode = 130;  // as a shell reports a command ended by Ctrl-C
constexpr int kMaxRepeat = 9999999;        // the window's repeat count for the list
// The progress line is redrawn at most this often, and at least this often during a long hold.
constexpr auto kRedrawInterval = std::chrono::milliseconds(250);
// The last stretch before a deadline is slept on the clock, which wakes precisely; before it the
// wait is one that Ctrl-C ends at once.
constexpr auto kPreciseStretch = std::chrono::milliseconds(2);

struct PlayOptions {
  std::string file;
  std::string port;
  int baud = 9600;
  int from = 0;  // the index of the scene to start at (--from gives its number in the list)
  int repeat = 1;
  bool loop = false;
  bool lenient = false;
  bool no_audio = false;
  bool safe_start = false;
  int safe_speed = 0;  // 0: the project's setting
};

// The show's music: the decoded soundtrack, the device and the offset; empty without music.
struct Music {
  std::shared_ptr<const audio::Sound> sound;
  std::unique_ptr<audio::Output> output;
  exec::Clock::Duration offset{};
};

// The progress line: redrawn in place on a terminal, not written otherwise.
class PlayProgress {
 public:
  explicit PlayProgress(bool terminal) : terminal_(terminal) {}

  void Show(exec::Clock::TimePoint now, const std::string& scene, int pass,
            const exec::PlaybackSettings& settings, std::optional<exec::Clock::Duration> left) {
    if (!terminal_ || (drawn_ && now - last_drawn_ < kRedrawInterval)) return;
    drawn_ = true;
    last_drawn_ = now;
    std::string text =
        settings.loop ? Fill(En("scene {0}  pass {1} (looping)"), {scene, std::to_string(pass)})
                      : Fill(En("scene {0}  pass {1} of {2}"),
                             {scene, std::to_string(pass),
                              std::to_string(pass + settings.repeat_count - 1)});
    if (left) text += "  " + Fill(En("{0} left"), {ClockTime(*left)});
    // Spaces after the text wipe what a longer previous text left behind.
    std::printf("\r%s   ", text.c_str());
    std::fflush(stdout);
    open_ = true;
  }
  void Finish() {
    if (!open_) return;
    std::printf("\n");
    std::fflush(stdout);
    open_ = false;
  }

 private:
  bool terminal_;
  bool drawn_ = false;
  bool open_ = false;
  exec::Clock::TimePoint last_drawn_{};
};

class Show {
 public:
  Show(const PlayOptions& o, const scenes::SceneTable& table,
       const channels::ChannelOptions& options, const scenes::ProjectSettings& settings,
       link::SerialPort& port, Music& music)
      : o_(o),
        table_(table),
        options_(options),
        settings_file_(settings),
        port_(port),
        music_(music),
        silent_(),
        clock_(music.output ? *music.output : silent_, system_),
        schedule_(table),
        settings_{o.loop, o.repeat, o.baud},
        progress_(isatty(STDOUT_FILENO) == 1) {}

  void Run() {
    const auto start = clock_.Now();
    if (o_.safe_start && LeadIn()) return Interrupted();
    ShowScene(o_.from);
    const auto now = clock_.Now();
    StartMusic(exec::SceneStart(table_, o_.from), now);
    schedule_.Play(o_.from, now);
    for (;;) {
      if (WaitUntil(schedule_.Due())) return Interrupted();
      const auto due = schedule_.Due();
      const auto step_now = clock_.Now();
      const exec::PlaybackStep step = schedule_.Step(step_now, settings_);
      if (step.repeat_count) settings_.repeat_count = *step.repeat_count;
      if (step.new_pass) {
        ++pass_;
        // The pass starts when the schedule counts it as started.
        StartMusic(exec::Clock::Duration::zero(),
                   step_now - due > exec::kStallLimit ? step_now : due);
      }
      for (int k : step.show) ShowScene(k);
      if (step.next == exec::PlaybackNext::kEnded) break;
      Redraw();
    }
    StopMusic();
    if (!port_.Drain()) Fail(En("play failed: ") + port_.LastError());
    progress_.Finish();
    std::printf("%s\n", Fill(En("played {0} in {1} in {2}"),
                             {EnCount(shown_, "{0} scene", "{0} scenes"),
                              EnCount(pass_, "{0} pass", "{0} passes"),
                              ClockTime(clock_.Now() - start)})
                            .c_str());
  }

 private:
  int Cap() const { return o_.safe_speed > 0 ? o_.safe_speed : settings_file_.safe_start.speed; }

  // The capped first scene, and the wait until it has arrived; true when Ctrl-C came first.
  bool LeadIn() {
    const scenes::Scene& scene = table_[o_.from];
    const int address = exec::SceneFieldAddress(scene.Address);
    const exec::MotionModel model{settings_file_.units_per_second_per_speed};
    const exec::Clock::Duration wait =
        exec::SendLeadIn(port_, scene, options_, address, Cap(), model, nullptr);
    if (!port_.IsOpen()) Fail(En("play failed: ") + port_.LastError());
    return WaitUntil(clock_.Now() + wait);
  }

  // An output that never plays, for a show without music.
  class Silent : public audio::Output {
   public:
    bool Start(std::shared_ptr<const audio::Sound>, Duration) override { return false; }
    void Stop() override {}
    std::optional<Duration> Heard(TimePoint) override { return std::nullopt; }
    std::string Problem() const override { return {}; }
  };

  // The music from the show's time `show_time`, the clock reading `anchor` then.
  void StartMusic(exec::Clock::Duration show_time, exec::Clock::TimePoint anchor) {
    clock_.Release();
    if (!music_.output || !music_.sound) return;
    if (!music_.output->Start(music_.sound, show_time - music_.offset)) {
      const std::string warning =
          Fill(En("warning: no sound device ({0}): the show is timed by the system clock"),
               {music_.output->Problem()});
      std::fprintf(stderr, "pelkorctl: play: %s\n", warning.c_str());
      music_.output.reset();
      return;
    }
    clock_.Follow(anchor);
  }
  void StopMusic() {
    if (music_.output) music_.output->Stop();
    clock_.Release();
  }

  void ShowScene(int k) {
    exec::SendScene(port_, table_[k], options_);
    if (!port_.IsOpen()) {
      progress_.Finish();
      Fail(En("play failed: ") + port_.LastError());
    }
    ++shown_;
  }

  void Redraw() {
    const auto now = clock_.Now();
    const int k = schedule_.Current();
    // The gentle start's wait comes before the first scene is held: nothing to show yet.
    if (k < 0) return;
    const std::string scene =
        scenes::SceneNumber(k) + " \"" + scenes::Cp1250ToUtf8(table_[k].Name) + "\"";
    progress_.Show(now, scene, pass_, settings_, schedule_.TimeLeft(now, settings_));
  }

  // Sleeps until `due`, redrawing the progress line; true when Ctrl-C came first.
  bool WaitUntil(exec::Clock::TimePoint due) {
    for (;;) {
      if (interrupt_.Requested()) return true;
      const auto now = clock_.Now();
      if (now >= due) return false;
      if (due - now <= kPreciseStretch) {
        clock_.SleepUntil(due);
        continue;
      }
      const auto slice =
          std::min<exec::Clock::Duration>(due - now - kPreciseStretch, kRedrawInterval);
      if (interrupt_.WaitFor(slice)) return true;
      Redraw();
    }
  }

  void Interrupted() {
    StopMusic();
    const bool rest = o_.safe_start && !settings_file_.rest_pose.empty();
    if (rest) {
      exec::SendRestPose(port_, settings_file_.rest_pose, options_, Cap());
    } else {
      exec::SendPlaybackStop(port_);
    }
    port_.Drain();
    progress_.Finish();
    const std::string error = port_.IsOpen() ? "" : ": " + port_.LastError();
    const std::string done =
        rest ? Fill(En("play stopped: the rest pose sent at speed {0}"), {std::to_string(Cap())})
             : En("play stopped: channels 1-18 switched off at address 0");
    Fail((port_.IsOpen() ? done : En("play stopped, but the stop frames were not sent")) + error,
         kInterruptedExitCode);
  }

  const PlayOptions& o_;
  const scenes::SceneTable& table_;
  const channels::ChannelOptions& options_;
  const scenes::ProjectSettings& settings_file_;
  link::SerialPort& port_;
  Music& music_;
  Silent silent_;
  exec::SteadyClock system_;
  audio::AudioClock clock_;
  exec::PlaybackSchedule schedule_;
  exec::PlaybackSettings settings_;
  platform::InterruptRequest interrupt_;
  PlayProgress progress_;
  int pass_ = 1;
  long shown_ = 0;
};

void RunPlay(const PlayOptions& o) {
  scenes::SceneTable table;
  channels::ChannelOptions options;
  ReadProject("play", o.file, o.lenient, table, options);
  if (table.LastScene < 0) Fail("play: " + Fill(En("{0} holds no scene"), {o.file}));
  if (o.from > table.LastScene) {
    Fail("play: " + Fill(En("--from {0} is past the last scene ({1})"),
                         {scenes::SceneNumber(o.from), scenes::SceneNumber(table.LastScene)}));
  }
  // The settings beside the project hold the soundtrack and the gentle start's pose and speed.
  const scenes::ProjectSettings settings = o.safe_start || !o.no_audio
                                               ? ReadSettingsBeside("play", o.file)
                                               : scenes::ProjectSettings{};
  Music music;
  if (!o.no_audio) {
    music.sound = ReadSoundtrack("play", o.file, settings);
    if (music.sound) {
      music.output = audio::MakeSystemOutput();
      music.offset = std::chrono::duration_cast<exec::Clock::Duration>(
          std::chrono::duration<double>(settings.soundtrack->offset_s));
    }
  }
  link::SerialPort port;
  if (!port.OpenCOM(o.port, o.baud)) Fail(port.LastError());
  Show(o, table, options, settings, port, music).Run();
  port.CloseCOM();
}

}  // namespace

void AddPlayCommand(CLI::App& app) {
  auto o = std::make_shared<PlayOptions>();
  auto* sub = app.add_subcommand(
      "play", En("Play a project's scene list through a port, each scene held for its delay"));
  sub->add_option("FILE", o->file, En("project file (.srv)"))->required();
  sub->add_option("--port", o->port, En("serial device"))->type_name("P")->required();
  AddBaudOption(sub, o->baud);
  sub->add_option_function<int>(
         "--from", [o](int number) { o->from = scenes::SceneIndexOf(number); },
         En("the scene to start at, numbered as in the window's list, from 1 (default 1)"))
      ->type_name("K")
      ->check(IntegerIn(1, scenes::kSceneCapacity));
  auto* repeat = sub->add_option("--repeat", o->repeat, En("passes through the list (default 1)"))
                     ->type_name("N")
                     ->check(IntegerIn(1, kMaxRepeat));
  auto* loop = sub->add_flag("--loop", o->loop, En("start over after every pass until Ctrl-C"));
  repeat->excludes(loop);
  loop->excludes(repeat);
  sub->add_option("--safe-start", o->safe_speed,
                  En("start gently: the first scene capped at SPEED (default: the project's "
                     "setting, 3 unless set), the show after it has arrived; Ctrl-C sends the "
                     "rest pose"))
      ->type_name("[SPEED]")
      ->expected(0, 1)
      // Given alone, the option takes 0: the project's setting.
      ->default_str("0")
      ->check(IntegerIn(0, scenes::kMaxSafeStartSpeed));
  AddLenientFlag(sub, o->lenient);
  sub->add_flag("--no-audio", o->no_audio, En("leave the project's soundtrack out"));
  sub->callback([o, sub] {
    o->safe_start = sub->count("--safe-start") > 0;
    RunPlay(*o);
  });
}

}  // namespace pelkor::cli
