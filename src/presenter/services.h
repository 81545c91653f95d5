#pragma once
// The world the presenter reaches, toolkit-free: the view, the dialogs, the port, the timers and
// the clock. The window (or a test) owns them all; the presenter and its families only refer to
// them, and each family takes just the services it uses.

#include "audio/output.h"
#include "exec/clock.h"
#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"

namespace pelkor::presenter {

// A one-shot timer whose expiry reaches the presenter as an event of the window's loop.
class Timer {
 public:
  virtual ~Timer() = default;
  // Fires once after `ms` milliseconds (0: at the loop's next turn); restarts a running timer.
  virtual void StartOnce(int ms) = 0;
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
};

struct Services {
  MainView& view;
  Dialogs& dialogs;
  link::Port& port;
  // SceneTimer: the playback's one-shot timer (id 1178), reaching SceneTimerTimer.
  Timer& scene_timer;
  // Steps long work (an upload) from the event loop, reaching StepWork.
  Timer& work_timer;
  // Steps the decoding of a soundtrack from the event loop, reaching StepSound.
  Timer& sound_timer;
  // Brings the closing's steps while the window waits to close, reaching StepClosing.
  Timer& close_timer;
  exec::Clock& clock;
  // The sound device a show's music plays on; null when there is none to try.
  audio::Output* audio = nullptr;
};

}  // namespace pelkor::presenter
