/*
 * Two decodings, one for a file just chosen and one for the project's own soundtrack, advance in
 * slices from a one-shot timer, and each ends in a finishing method that installs the sound or
 * reports why it failed. Every settings event runs Sync(), which compares the soundtrack's
 * resolved file with the one the current sound or decoding came from and starts over only when
 * they differ. Starting a show hands the finished sound to the output and ties the pacing clock to
 * it; halting undoes both.
 */
#include "presenter/music.h"

#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <system_error>

#include "presenter/file_places.h"
#include "presenter/ids.h"
#include "scenes/project_settings_file.h"
#include "text/numbers.h"

namespace pelkor::presenter {
namespace {

// An output that never plays: the clock of a window without any sound device.
class NoOutput : public audio::Output {
 public:
  bool Start(std::shared_ptr<const audio::Sound>, Duration) override { return false; }
  void Stop() override {}
  std::optional<Duration> Heard(TimePoint) override { return std::nullopt; }
  std::string Problem() const override { return "no sound output"; }
};

// The clock needs a reference even without a device, so null becomes one shared silent output.
// output_ itself stays null, and the methods below test it.
audio::Output& OutputOrNone(audio::Output* output) {
  static NoOutput none;
  return output != nullptr ? *output : none;
}

}  // namespace

// synced_ is the last member: everything its callback touches is built before it and destroyed
// after it.
Music::Music(WindowState& state, MainView& view, Dialogs& dialogs, audio::Output* output,
             exec::Clock& system, Timer& timer)
    : state_(state),
      view_(view),
      dialogs_(dialogs),
      output_(output),
      system_(system),
      timer_(timer),
      clock_(OutputOrNone(output), system),
      synced_(state.Project.Subscribe([this](const scenes::ProjectEvent& e) {
        // An attach under way was for the project before.
        if (e.kind == scenes::ProjectEvent::Kind::kReplaced) attach_.reset();
        if (!e.settings) return;
        view_.MenuEnable(ids::kMenuSoundtrackOffset, state_.Settings.soundtrack.has_value());
        Sync();
      })) {}

// Sync() compares these results as strings, so sound_file_ and load_file_ must both come from
// here, not from the raw path in the settings.
std::string Music::FileOf(const scenes::Soundtrack& track) const {
  return scenes::SoundtrackFileFor(state_.ProjectPath, track.path);
}

void Music::MenuAttachSoundtrack() {
  const std::optional<std::string> chosen =
      AskFileFor(dialogs_, state_, FileDialog::kSoundtrack);
  // Cancelling leaves an attach already under way running; a new choice replaces it.
  if (!chosen) return;
  attach_ = std::make_unique<audio::Decoding>(*chosen);
  attach_file_ = *chosen;
  GoOn();
}

void Music::FinishAttach() {
  audio::Decoded decoded = attach_->Take();
  // Cleared before the message box, so a step arriving while it is open finds no finished decoding
  // to take twice.
  attach_.reset();
  if (!decoded) {
    dialogs_.Message(text::Fill(text::Tr(kSoundtrackUnreadText), {attach_file_, decoded.error}),
                     text::Tr(kSoundtrackCaption), style::kOk | style::kIconError);
    return;
  }
  Halt();
  // The project's own soundtrack gives way to this one.
  load_.reset();
  scenes::Soundtrack track;
  // The file itself: the settings file keeps it relative to wherever the project is saved.
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(attach_file_, error);
  track.path = error ? attach_file_ : absolute.string();
  // Set before the settings edit: its event runs Sync(), which would otherwise see another file
  // and decode this one again.
  sound_ = std::move(decoded.sound);
  sound_file_ = FileOf(track);
  state_.Project.EditSettings(text::Tr("dołączenie ścieżki dźwiękowej"),
                              [&](scenes::ProjectSettings& s) { s.soundtrack = track; });
}

void Music::MenuDetachSoundtrack() {
  Halt();
  sound_.reset();
  sound_file_.clear();
  load_.reset();
  // A chosen file still decoding would otherwise attach itself after the detach.
  attach_.reset();
  state_.Project.EditSettings(text::Tr("odłączenie ścieżki dźwiękowej"),
                              [](scenes::ProjectSettings& s) { s.soundtrack.reset(); });
}

void Music::MenuSoundtrackOffset() {
  if (!state_.Settings.soundtrack) return;
  dialogs_.SetDialogText(TextDialog::kSoundtrackOffset,
                         text::ShortDecimal(state_.Settings.soundtrack->offset_s, 3));
  for (;;) {
    const std::optional<std::string> typed = dialogs_.AskText(TextDialog::kSoundtrackOffset);
    if (!typed) break;
    const std::optional<double> seconds = text::ReadDecimal(*typed);
    // The limit itself is accepted, and NaN fails the comparison and is asked for again. An entry
    // of 1.2346 is stored as 1.235.
    if (seconds && std::fabs(*seconds) <= scenes::kMaxSoundtrackOffset) {
      // To the millisecond: what a person can tell apart, and what the dialog shows again.
      const double offset = std::round(*seconds * 1000) / 1000;
      state_.Project.EditSettings(text::Tr("przesunięcie ścieżki dźwiękowej"),
                                  [&](scenes::ProjectSettings& s) {
                                    if (s.soundtrack) s.soundtrack->offset_s = offset;
                                  });
      break;
    }
    dialogs_.Message(
        text::Fill(text::Tr(kBadOffsetText),
                   {*typed, text::ShortDecimal(scenes::kMaxSoundtrackOffset, 0),
                    text::ShortDecimal(1.5, 1)}),
        text::Tr(kSoundtrackCaption), style::kOk | style::kIconWarning);
    // Asked again with what was typed, so it can be corrected rather than retyped.
    dialogs_.SetDialogText(TextDialog::kSoundtrackOffset, *typed);
  }
  view_.FocusFrame();
}

void Music::Sync() {
  const std::string file =
      state_.Settings.soundtrack ? FileOf(*state_.Settings.soundtrack) : std::string();
  // An offset edit ends here, so music that is playing goes on; the new offset counts from the
  // next StartAt().
  if (sound_ && file == sound_file_) {
    load_.reset();
    return;
  }
  // The same file is not begun again when another setting changes in the middle of its decoding.
  if (load_ && file == load_file_) return;
  Halt();
  sound_.reset();
  sound_file_.clear();
  load_.reset();
  if (file.empty()) return;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    dialogs_.Notice(text::Fill(text::Tr(kSoundtrackMissingText), {file}),
                    text::Tr(kSoundtrackCaption));
    return;
  }
  load_ = std::make_unique<audio::Decoding>(file);
  load_file_ = file;
  GoOn();
}

void Music::FinishLoad() {
  audio::Decoded decoded = load_->Take();
  load_.reset();
  if (!decoded) {
    dialogs_.Notice(text::Fill(text::Tr(kSoundtrackUnreadText), {load_file_, decoded.error}),
                    text::Tr(kSoundtrackCaption));
    return;
  }
  sound_ = std::move(decoded.sound);
  sound_file_ = load_file_;
}

void Music::StepDecoding() {
  // The file the user just chose first: the project's own waits meanwhile.
  if (attach_) {
    attach_->Step(kStepFrames);
  } else if (load_) {
    load_->Step(kStepFrames);
  }
  // A timer armed before its decoding was dropped finds nothing to step, and this call stops it.
  GoOn();
}

void Music::GoOn() {
  // A file refused at its header ends here at once, in the call that opened it.
  if (attach_ && attach_->Done()) FinishAttach();
  // Tested after the attach, which drops load_ when it succeeds; after a refused attach the
  // project's own decoding carries on.
  if (load_ && load_->Done()) FinishLoad();
  if (Decoding()) {
    // The next loop turn: the window's events and repaints come between two steps.
    timer_.StartOnce(0);
  } else {
    timer_.Stop();
  }
}

void Music::StartAt(exec::Clock::Duration show_time, exec::Clock::TimePoint anchor) {
  // Released first, so each early return below leaves the show on the system clock.
  clock_.Release();
  if (!sound_ || !state_.Settings.soundtrack) return;
  const auto offset = std::chrono::duration_cast<exec::Clock::Duration>(
      std::chrono::duration<double>(state_.Settings.soundtrack->offset_s));
  // With an offset of 2 s, a show time of 5 s starts the sound at 3 s, and a show time of 0 gives
  // -2 s, before the sound begins.
  if (output_ == nullptr || !output_->Start(sound_, show_time - offset)) {
    if (!device_reported_) {
      device_reported_ = true;
      const std::string why = output_ != nullptr ? output_->Problem() : "no sound output";
      dialogs_.Notice(text::Fill(text::Tr(kNoAudioDeviceText), {why}), text::Tr(kSoundtrackCaption));
    }
    return;
  }
  started_at_ = show_time;
  clock_.Follow(anchor);
}

std::optional<exec::Clock::Duration> Music::ShowTimeHeard() {
  if (!clock_.Following() || output_ == nullptr) return std::nullopt;
  const std::optional<audio::Output::Duration> heard = output_->Heard(system_.Now());
  if (!heard) return std::nullopt;
  // A start at 5 s with 1.5 s heard since gives 6.5 s; the offset plays no part, as started_at_ is
  // already show time.
  return started_at_ + *heard;
}

void Music::Halt() {
  if (output_ != nullptr) output_->Stop();
  clock_.Release();
}

}  // namespace pelkor::presenter
