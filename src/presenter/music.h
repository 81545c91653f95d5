#pragma once
// The soundtrack: attaching and detaching it ("Plik" menu), loading it with the project, and
// playing it with a show of the scene list so that the music sets the scenes' deadlines.
//
// Guarantees:
//  - The settings beside the project keep the soundtrack's path relative to the project's folder
//    and its offset; attaching or detaching one is a step of the project's history, as every
//    settings edit is. A file that cannot be decoded is refused with a message box naming it and why, and
//    the project stays as it was.
//  - When a project is opened (or started with), a soundtrack that is missing or cannot be
//    decoded is reported in a notice that holds nothing back: the project opens all the same, and
//    its settings still name the file (a save keeps it, so the file can be put back; the next open
//    finds it).
//  - Decoding never holds the window: a file is opened and its header checked at once (a pipe, a
//    device, a folder or a sound over audio::kMaxSoundSamples is refused then, see audio/sound.h),
//    and its frames are then decoded kStepFrames at a time from the timer given, so the window
//    repaints, closes and takes a signal between the steps. Until the last step the sound is not
//    there: an attached file joins the project only once it is whole (the sound before it plays
//    meanwhile); a project's own soundtrack has no Sound() yet, and a show started meanwhile runs
//    on the system clock without music (the music joins at the show's next start or pass).
//  - ShowClock() is the clock a show is paced on. While the music plays it is the music's
//    position (audio/audio_clock.h), so a scene whose start time is T in the show is due when the
//    music has reached T; otherwise it is the system clock.
//  - Without a sound device (no server, no card) the first show that would play music says so
//    once in a notice, and that show and the later ones run on the system clock.
//  - "Przesunięcie ścieżki dźwiękowej…" is enabled exactly while the project has a soundtrack. It
//    asks for the offset in seconds as the language writes them (text::ReadDecimal), shown with
//    the offset in force; an entry that is no number, or one beyond ±kMaxSoundtrackOffset, is
//    explained in a message box and asked for again, as typed. The offset taken (to the
//    millisecond) is one step of the history, "przesunięcie ścieżki dźwiękowej"; the offset in
//    force confirmed again is none.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "audio/audio_clock.h"
#include "audio/output.h"
#include "audio/sound.h"
#include "exec/clock.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/services.h"
#include "presenter/window_state.h"
#include "text/translate.h"

namespace pelkor::presenter {

// The soundtrack's notices, as patterns: {0} the file, {1} the decoder's reason (or, for the
// missing device, {0} the device's reason).
inline constexpr const char* kSoundtrackCaption = text::TrNoop("Ścieżka dźwiękowa");
inline constexpr const char* kSoundtrackUnreadText =
    text::TrNoop("Nie udało się odczytać pliku dźwiękowego -\n{0}\n\nPowód: {1}");
inline constexpr const char* kSoundtrackMissingText =
    text::TrNoop("Nie znaleziono ścieżki dźwiękowej projektu -\n{0}");
inline constexpr const char* kBadOffsetText = text::TrNoop(
    "„{0}” nie jest przesunięciem ścieżki dźwiękowej: wpisz liczbę sekund od -{1} do {1}, np. {2}.");
inline constexpr const char* kNoAudioDeviceText = text::TrNoop(
    "Brak urządzenia dźwiękowego: pokaz idzie bez muzyki, odmierzany zegarem systemowym.\n\n{0}");

class Music {
 public:
  // Frames decoded per step: 3 s of sound at 44.1 kHz, a few milliseconds of work for the
  // slowest format (Ogg Vorbis: 6 ms for stereo on the development machine).
  static constexpr std::int64_t kStepFrames = 131072;

  // `output` may be null: no sound device at all (shows then run on `system`). `timer` brings
  // StepDecoding while a file is being decoded.
  Music(WindowState& state, MainView& view, Dialogs& dialogs, audio::Output* output,
        exec::Clock& system, Timer& timer);

  // "Dołącz ścieżkę dźwiękową…": a sound file chosen and decoded becomes the soundtrack (offset
  // 0); one that cannot be decoded is reported and changes nothing.
  void MenuAttachSoundtrack();
  // "Odłącz ścieżkę dźwiękową": the project has no soundtrack any more.
  void MenuDetachSoundtrack();
  // "Przesunięcie ścieżki dźwiękowej…": the show's time at which the soundtrack starts.
  void MenuSoundtrackOffset();
  // Brings the decoded sound in line with the settings; a soundtrack that is missing or damaged
  // is reported in a notice. The sound already decoded from the same file is kept; a file that
  // could not be read before is tried again. Runs by itself whenever the project's settings
  // change (an edit, an undo, New, Open, start-up); a replaced project also drops an attach
  // under way (it was for the project before).
  void Sync();
  // The timer's event: the next step of the decoding under way.
  void StepDecoding();
  // A file is being decoded.
  bool Decoding() const { return attach_ != nullptr || load_ != nullptr; }

  // The clock a show is paced on.
  exec::Clock& ShowClock() { return clock_; }
  // Starts the music so that the show's time `show_time` sounds now, the show's clock reading
  // `anchor` at that moment. Nothing without a soundtrack; without a device, the one notice.
  void StartAt(exec::Clock::Duration show_time, exec::Clock::TimePoint anchor);
  // Silences the music; the show's clock is the system's again.
  void Halt();

  // While the music plays a show: the show's time it has reached (the start it was given plus
  // what has been heard since); empty otherwise. For a tap that marks a moment in the music.
  std::optional<exec::Clock::Duration> ShowTimeHeard();

  // For the timeline: the decoded sound (null when none, unreadable or not decoded yet) and the
  // soundtrack.
  std::shared_ptr<const audio::Sound> Sound() const { return sound_; }
  const std::optional<scenes::Soundtrack>& Track() const { return state_.Settings.soundtrack; }

 private:
  std::string FileOf(const scenes::Soundtrack& track) const;
  // The decodings' ends: the sound in force, or the report.
  void FinishLoad();
  void FinishAttach();
  // The timer armed while a decoding is under way.
  void GoOn();

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  audio::Output* output_;
  exec::Clock& system_;
  Timer& timer_;
  audio::AudioClock clock_;
  std::shared_ptr<const audio::Sound> sound_;
  // The file sound_ was decoded from, absolute; empty without a sound.
  std::string sound_file_;
  // The project's own soundtrack being decoded, and its file (absolute).
  std::unique_ptr<audio::Decoding> load_;
  std::string load_file_;
  // A chosen file being decoded to be attached, as chosen.
  std::unique_ptr<audio::Decoding> attach_;
  std::string attach_file_;
  bool device_reported_ = false;
  // The show's time at the music's last start.
  exec::Clock::Duration started_at_{};
  scenes::Subscription synced_;
};

}  // namespace pelkor::presenter
