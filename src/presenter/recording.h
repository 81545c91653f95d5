#pragma once
// Recording: the strips performed live and kept as scenes ("Nagrywaj", Ctrl+R; "Nagrywaj na
// wybranych kanałach…"; the Stop button ends a take too).
//
// Guarantees:
//  - Recording changes nothing that is sent: every live move (sliders, keys, fields, "Wł/Wył
//    wszystkie", the global speed, a game controller) goes to the line exactly as without it.
//    What changes is where the strips are kept: while a take runs, a change is not stored into
//    the selected scene but captured, with its time on the take's clock, into the take.
//  - Ending the take puts its scenes into the list as one step of the history ("nagranie N"):
//    a take of every channel after the selected scene, with the address SceneAddress shows and
//    the selected scene then being the take's last; a take over chosen channels replaces those
//    channels in the scenes at that address, from its first move of them on (it begins at the
//    selected scene's start, which stays selected). The rule is the core's (exec/take.h).
//  - A take that would pass the list's limit ends where it would and says so in a notice; no
//    scene of the list is lost. A take cannot begin when the list has no room for it.
//  - While a take runs the window says so in its title ("● Nagrywanie") and by the tick of
//    "Nagrywaj"; the scene list, the project's commands, undo, playback and uploads wait.
//  - The take's clock is the one StartTimebase() gives: with a soundtrack, the music starts at
//    the show's time where the take's first scene will stand (the end of the selected scene for a
//    take inserted after it; the selected scene's start for a take over chosen channels), and
//    the music's position is the clock, so the take lands at the music's times. Without one
//    (or without a sound device) it is the window's clock.

#include <array>
#include <optional>
#include <string>

#include "exec/clock.h"
#include "exec/take.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/music.h"
#include "presenter/scene_display.h"
#include "presenter/window_state.h"
#include "presenter/window_title.h"
#include "text/translate.h"

namespace pelkor::presenter {

// The window's words for a take, in Polish: they are translated where they are shown.
inline constexpr const char* kRecordingTitleMark = text::TrNoop("● Nagrywanie");
inline constexpr const char* kRecordingCaption = text::TrNoop("Nagrywanie");
inline constexpr const char* kTakeFullText = text::TrNoop(
    "Nagranie zatrzymane: lista scen osiągnęła 2000 scen. Nagranie do tej chwili jest na liście.");
inline constexpr const char* kNoRoomText =
    text::TrNoop("Lista scen jest pełna (2000 scen): nie ma miejsca na nagranie.");

class Recording : public StripCapture {
 public:
  // With a soundtrack, `music` plays along with a take and its position is the take's clock.
  // The take under way is named in the window's title through `title`.
  Recording(WindowState& state, MainView& view, Dialogs& dialogs, exec::Clock& clock,
            SceneDisplay& display, Music& music, WindowTitle& title)
      : state_(state),
        view_(view),
        dialogs_(dialogs),
        clock_(clock),
        display_(display),
        music_(music),
        title_(title) {}

  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  bool Active() const { return take_.has_value(); }

  // "Nagrywaj": begins a take of every channel, or ends the take under way.
  void MenuRecord();
  // "Nagrywaj na wybranych kanałach…": ends the take under way; else asks for the channels and
  // begins a take of them from the selected scene's start in the show.
  void MenuRecordChannels();
  // Ends the take under way (Ctrl+R again, the Stop button); nothing when none runs.
  void EndTake();
  // A live change has been made to the strips: the pose they hold now joins the take.
  void Capture() override;

  // The last take put into the list.
  struct Summary {
    double length_s = 0;  // measured on the take's clock
    int end_slot = 0;     // its length in delay units, as its scenes last
    int scenes = 0;       // scenes added to the list
    bool cut = false;     // it reached the list's limit
  };
  const Summary& LastTake() const { return last_; }

 private:
  void Begin(const std::array<bool, scenes::kChannelCount>& chosen, bool every_channel);
  // Where the take's time comes from, started at `show_start_s` of the show (the selected
  // scene's start). Without a soundtrack this is the window's clock; a soundtrack starts its
  // music here and returns the music's position as the clock. StopTimebase() ends it.
  exec::Clock& StartTimebase(double show_start_s);
  void StopTimebase();
  void ShowRecording(bool on);
  void ShowList(int current, bool strips_hold_it);
  exec::Pose StripPose() const;

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  exec::Clock& clock_;
  SceneDisplay& display_;
  Music& music_;
  WindowTitle& title_;

  std::optional<exec::Take> take_;
  exec::Clock* take_clock_ = nullptr;
  exec::Clock::TimePoint began_{};
  bool every_channel_ = true;
  std::array<bool, scenes::kChannelCount> chosen_{};
  std::vector<int> chosen_list_;
  int selected_ = 0;
  double start_s_ = 0;
  bool full_ = false;
  Summary last_;
};

}  // namespace pelkor::presenter
