#pragma once
// Playback of the scene list from the computer: which scene is shown next, and when.
//
// The schedule only decides; it sends nothing and shows nothing. Its caller (the window's scene
// timer, pelkorctl play) shows each scene it names (SendScene: the scene's 18 move frames) and
// calls Step() again when it says. The list is Scenes[0..LastScene] of the table.
//
// Guarantees:
//  - Play(k) holds scene k, which the caller has already shown, for its delay (Delay x 0.1 s)
//    from the moment of the call. Play while playing holds the given scene anew, for its full
//    delay; so does Play after Pause.
//  - When a scene's delay has run out the next scene is due, and its own delay counts from the
//    moment it was due, not from when the step ran: the deadlines are absolute, so steps that run
//    late do not add up and a show ends within one step's lateness of the sum of its delays. A step
//    that runs more than kStallLimit late (a stalled caller) counts from its own time instead, so
//    a stall never turns into a burst of scenes cut short; the rest of the show moves by it.
//  - Scenes with delay 0 are shown at once, in the same step, back to back.
//  - At the end of the list, once the last scene's delay has been served: with looping on the
//    list starts over at scene 0; otherwise with a repeat count above 1 the count goes down by
//    one and the list starts over; otherwise playback ends with the last scene still shown. The
//    settings are read as they stand at that moment (the window lets them change during play).
//  - One step shows at most LastScene + 1 scenes, one pass's worth. A list that would go on
//    without ever waiting (looping, or a huge repeat count, with every delay 0) waits after each
//    pass's worth for as long as that pass's frames take on the line at the settings' rate: the
//    show then goes no faster than the line carries it, and the caller's event loop has its turn
//    between passes, so a Pause or Stop takes effect at once. A step never spins. Scenes with a
//    delay keep exactly their delays: a wait is added only where none would be.
//  - Pause stops; the scene shown stays current. Stop ends playback with no scene current; the
//    caller then switches channels 1..18 off at address 0 (SendPlaybackStop).

#include <chrono>
#include <optional>
#include <vector>

#include "exec/clock.h"
#include "exec/scene_timing.h"
#include "scenes/scene_table.h"

namespace pelkor::exec {

// A step that runs later than this after its deadline (a stalled caller) counts the next hold from
// its own time; a step less late is absorbed by the deadlines that follow.
constexpr std::chrono::milliseconds kStallLimit = kDelayUnit;

// The states of the list source, as the execution panel shows them.
enum class PlaybackState {
  kReady,    // not playing: before the first Play, after Pause, after the end of the last pass
  kPlaying,  // a scene is held; Step() is due at Due()
  kStopped,  // after Stop: no scene current
};

// What the playback controls say when the end of the list is reached.
struct PlaybackSettings {
  bool loop = false;     // LoopEnabled: start over without end
  int repeat_count = 1;  // the number of passes still to play, this one included (RepeatCount)
  int baud = 0;          // the line's rate, bit/s: paces a show that never waits (0: unpaced)
};

enum class PlaybackNext {
  kWait,   // call Step() again at `due`
  kEnded,  // playback has ended (now kReady): the last scene shown stays shown and selected
  kIdle,   // not playing: nothing happened
};

struct PlaybackStep {
  // Scenes to show now, in this order; the last one is the scene held (and selected).
  std::vector<int> show;
  // The list started over at scene 0 in this step (at most once a step).
  bool new_pass = false;
  // Set when the repeat count went down at that new start: the value the count control shows
  // from now on.
  std::optional<int> repeat_count;
  PlaybackNext next = PlaybackNext::kIdle;
  // kWait: when the next step is due (absolute).
  Clock::TimePoint due{};
};

class PlaybackSchedule {
 public:
  // Reads the table's scenes and LastScene at each call; the table must outlive the schedule.
  explicit PlaybackSchedule(const scenes::SceneTable& table);

  // Holds `scene` for its full delay from `now` and plays on from it. Returns false, changing
  // nothing, when `scene` is not in the list (no selection, an empty list): there is no delay to
  // hold.
  bool Play(int scene, Clock::TimePoint now);
  // Stops holding; the current scene stays. No effect unless playing.
  void Pause();
  // Ends playback; no scene is current.
  void Stop();
  // The delay of the scene held changed while it played: its hold now ends that delay after the
  // moment it began, so the show keeps to the scenes' start times (the next Step() is due then,
  // at once when that moment has passed). No effect unless playing.
  void Rehold();

  // The scene timer: call at Due() (an earlier call returns kWait with the same deadline and
  // changes nothing). `settings` are read only if the end of the list is reached.
  PlaybackStep Step(Clock::TimePoint now, const PlaybackSettings& settings);

  PlaybackState State() const { return state_; }
  // The scene last shown or held; -1 before the first Play and after Stop.
  int Current() const { return current_; }
  // When the next step is due, while playing.
  Clock::TimePoint Due() const { return due_; }
  // When the hold of the scene held (Current()) began: the moment Play was called, or the moment
  // its step counted it as shown (its deadline, or the step's own time after a stall).
  Clock::TimePoint HeldSince() const { return held_since_; }
  // While playing with looping off: what is left of the show at `now` if the settings stay as
  // they are (the rest of the current hold, the scenes after it, the further passes). Empty when
  // not playing or looping. A show longer than a Duration can hold reads as Duration::max().
  std::optional<Clock::Duration> TimeLeft(Clock::TimePoint now,
                                          const PlaybackSettings& settings) const;

 private:
  int LastScene() const;

  const scenes::SceneTable& table_;
  PlaybackState state_ = PlaybackState::kReady;
  int current_ = -1;
  Clock::TimePoint due_{};
  Clock::TimePoint held_since_{};  // when the hold of the scene held began
};

}  // namespace pelkor::exec
