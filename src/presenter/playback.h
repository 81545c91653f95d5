#pragma once
// Playback: the execution panel's source, the four buttons, the loop and SceneTimer.
//
// With the scene list as source, the window plays the list itself: each scene is shown in the
// strips and sent (MakeScene), selected in the list, and held for its delay. When the scenes
// follow each other is the core's playback schedule's decision; this family shows what it names
// and arms SceneTimer for the moment it gives:
//  - Every hold is measured against an absolute deadline on the clock, from the moment the scene
//    was due, so a late timer event shortens the next wait instead of delaying the whole show.
//    The timer is armed for the time left to the deadline, rounded up to the millisecond; an
//    event that still comes early is re-armed for the rest and changes nothing.
//  - Scenes with delay 0 follow at once, in the same event. A show that never waits (looping, or
//    a large repeat count, with every delay 0) shows one pass per event and waits between passes
//    as long as the pass's frames take on the line at the window's rate, so it sends no faster
//    than the line carries, the window repaints, and Pause or Stop takes effect at once.
//  - Pause then Play holds the scene shown for its full delay again.
//  - A show holds the port and the scene list (the port session's holder) from Play until Pause,
//    Stop or its end.
//  - With a soundtrack, Play starts the music at the selected scene's start time in the show
//    (exec::SceneStart) and the show is paced on the music's clock (music.h): each
//    scene is due when the music reaches its start. Pause, Stop and the end silence the music; a
//    new pass (loop or repeat) starts it again from the first scene's time.
// With a program stored in the controller as source, each button sends one command and the
// window keeps no state.
//
// With safe start on (the project's settings), a show starts gently: Play sends the first scene
// (the selected one; for a stored program the first scene of its address) with its speeds
// capped, and the show proper (the scene sent as always and held, or the program's start
// command) follows once the motion model says the slowest capped move has arrived. That wait
// holds the port as the show does; Pause or Stop ends it. Stop then sends the rest pose at the
// capped speed, instead of switching the channels off, when the project has one. With safe start
// off, every frame and every moment is what it always was.

#include <optional>

#include "exec/clock.h"
#include "exec/playback_schedule.h"
#include "link/port.h"
#include "presenter/main_view.h"
#include "presenter/music.h"
#include "presenter/panel_states.h"
#include "presenter/port_session.h"
#include "presenter/scene_display.h"
#include "presenter/services.h"
#include "presenter/window_state.h"
#include "scenes/publisher.h"

namespace pelkor::presenter {

class Playback {
 public:
  Playback(WindowState& state, MainView& view, link::Port& port, PortSession& session,
           Timer& scene_timer, Music& music, SceneDisplay& display, PanelStates& panels)
      : state_(state),
        view_(view),
        port_(port),
        session_(session),
        scene_timer_(scene_timer),
        music_(music),
        clock_(music.ShowClock()),
        display_(display),
        panels_(panels),
        schedule_(state.Scenes.Table()) {}

  // ExecAddress and its label only for a stored program; RepeatCount 1..9999999 for the list,
  // 1..65535 (the controller's count) for a stored program; the buttons' tooltips. Sends nothing.
  void SourceChoiceSelected();
  // List: stores the strips into the selected scene, disables all but the playback buttons (and
  // RepeatCount) and holds the selected scene for its delay; again while playing, holds it anew.
  // Stored program: starts it at ExecAddress, RepeatCount times or 65535 (endless) when looping.
  void PlayButtonClick();
  // List: stops the show, the scene shown stays selected, every panel is usable again.
  // Stored program: pauses or resumes it.
  void PauseButtonClick();
  // List: channels 1..18 off at address 0, no scene selected, only the scene list usable.
  // Stored program: stops it.
  void StopButtonClick();
  // Stop of the list's show, as StopButtonClick gives it with the list as source.
  void StopShow();
  // The window is closing: a show of the list, or a lead-in, ends where it stands, its music
  // silenced, and nothing is sent (what the figure does next is the closing's to say); the port
  // is free. Nothing when none runs.
  void Halt();
  // The list is being played (between Play and Pause, Stop or the end).
  bool Playing() const {
    return lead_in_ != LeadIn::kNone || schedule_.State() == exec::PlaybackState::kPlaying;
  }
  // The next scene or scenes of the show, as the schedule says; at the end of the last pass the
  // last scene stays selected and every panel is usable again.
  void SceneTimerTimer();
  // The delay of the scene on air changed while it played (a tap in the timeline put the next
  // scene's start): the show goes on with the next scene at its new start, at once when that
  // has passed. No effect unless playing.
  void Rehold();
  // Switches looping: the lamp shows it, and RepeatCount is disabled while looping.
  void LoopEnableButtonClick();
  // Every panel usable again, in the order the window always restores them.
  void EnablePanels();

  // The playback's own account of the show on air, for what follows it (the timeline's
  // playhead): the scene held, and how long ago its frames went out as the schedule counts it
  // (from the moment the scene was due, so a late timer event does not move it), on the show's
  // clock: the music's position when the show plays to its soundtrack. The same scene shown again
  // (a new pass of a one-scene list) counts from its new moment.
  struct OnAir {
    int scene = -1;
    exec::Clock::Duration held{};
  };
  // While the show proper plays from the list; empty during a lead-in, after Pause, Stop and the
  // end of the show.
  std::optional<OnAir> OnAirNow();
  // `callback` is told each time that account changes: a scene's frames went out, the show began
  // holding a scene, or it stopped (Pause, Stop, its end). The message: whether a show is on air.
  [[nodiscard]] scenes::Subscription SubscribeOnAir(std::function<void(const bool&)> callback) {
    return on_air_.Subscribe(std::move(callback));
  }

 private:
  int Source() const;
  // Arms SceneTimer for `due` on the clock: never before it.
  void ArmFor(exec::Clock::TimePoint due);
  void ShowScene(int index);
  // Safe start: the capped first scene sent, the show proper due when it has arrived.
  void StartLeadIn(const scenes::Scene& scene, int address);
  // The show proper after the lead-in.
  void EndLeadIn();
  // No lead-in any more: its wait ends and the port is free again.
  void EndLeadInWait();
  // The list's show is over (Pause, Stop, its end): no wait, no music, the port free, nothing on
  // air.
  void EndShow();
  // The stored program of `source` started at `address`, `count` times.
  void StartProgram(int source, int count, int address);
  // The show proper from `scene`, already shown: the music from its start, its hold, the timer.
  void StartShow(int scene);
  // Stop with safe start on and a rest pose: the pose at the capped speed. False: nothing sent.
  bool SendRestInsteadOfStop();

  enum class LeadIn { kNone, kList, kProgram };
  LeadIn lead_in_ = LeadIn::kNone;
  exec::Clock::TimePoint lead_due_{};
  int lead_scene_ = -1;  // kList: the scene the show starts at
  int lead_count_ = 0;   // kProgram: the start command's count, source and address
  int lead_source_ = 0;
  int lead_address_ = 0;

  WindowState& state_;
  MainView& view_;
  link::Port& port_;
  PortSession& session_;
  Timer& scene_timer_;
  Music& music_;
  exec::Clock& clock_;
  SceneDisplay& display_;
  PanelStates& panels_;
  exec::PlaybackSchedule schedule_;
  scenes::Publisher<bool> on_air_;
};

}  // namespace pelkor::presenter
