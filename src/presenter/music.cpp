#include "presenter/music.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "scenes/project_settings_file.h"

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

audio::Output& OutputOrNone(audio::Output* output) {
  static NoOutput none;
  return output != nullptr ? *output : none;
}

}  // namespace

Music::Music(WindowState& state, Dialogs& dialogs, audio::Output* output, exec::Clock& system)
    : state_(state),
      dialogs_(dialogs),
      output_(output),
      system_(system),
      clock_(OutputOrNone(output), system),
      synced_(state.Project.Subscribe([this](const scenes::ProjectEvent& e) {
        if (e.settings) Sync();
      })) {}

std::string Music::FileOf(const scenes::Soundtrack& track) const {
  return scenes::SoundtrackFileFor(state_.ProjectPath, track.path);
}

void Music::MenuAttachSoundtrack() {
  const std::optional<std::string> chosen = dialogs_.AskFile(FileDialog::kSoundtrack);
  if (!chosen) return;
  audio::Decoded decoded = audio::DecodeFile(*chosen);
  if (!decoded) {
    dialogs_.Message(text::Fill(text::Tr(kSoundtrackUnreadText), {*chosen, decoded.error}),
                     text::Tr(kSoundtrackCaption), style::kOk | style::kIconError);
    return;
  }
  Halt();
  scenes::Soundtrack track;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(*chosen, error);
  track.path = error ? *chosen : absolute.string();
  sound_ = std::move(decoded.sound);
  loaded_file_ = FileOf(track);
  state_.Project.EditSettings(text::Tr("dołączenie ścieżki dźwiękowej"),
                              [&](scenes::ProjectSettings& s) { s.soundtrack = track; });
}

void Music::MenuDetachSoundtrack() {
  Halt();
  sound_.reset();
  loaded_file_.clear();
  state_.Project.EditSettings(text::Tr("odłączenie ścieżki dźwiękowej"),
                              [](scenes::ProjectSettings& s) { s.soundtrack.reset(); });
}

void Music::Sync() {
  const std::string file =
      state_.Settings.soundtrack ? FileOf(*state_.Settings.soundtrack) : std::string();
  if (file == loaded_file_) return;
  Halt();
  sound_.reset();
  loaded_file_ = file;
  if (file.empty()) return;
  struct stat st {};
  if (::stat(file.c_str(), &st) != 0) {
    dialogs_.Notice(text::Fill(text::Tr(kSoundtrackMissingText), {file}),
                    text::Tr(kSoundtrackCaption));
    return;
  }
  audio::Decoded decoded = audio::DecodeFile(file);
  if (!decoded) {
    dialogs_.Notice(text::Fill(text::Tr(kSoundtrackUnreadText), {file, decoded.error}),
                    text::Tr(kSoundtrackCaption));
    return;
  }
  sound_ = std::move(decoded.sound);
}

void Music::StartAt(exec::Clock::Duration show_time, exec::Clock::TimePoint anchor) {
  clock_.Release();
  if (!sound_ || !state_.Settings.soundtrack) return;
  const auto offset = std::chrono::duration_cast<exec::Clock::Duration>(
      std::chrono::duration<double>(state_.Settings.soundtrack->offset_s));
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
  return started_at_ + *heard;
}

void Music::Halt() {
  if (output_ != nullptr) output_->Stop();
  clock_.Release();
}

}  // namespace pelkor::presenter
