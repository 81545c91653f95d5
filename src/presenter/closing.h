#pragma once
// Closing the window once the save prompt has let it go: what must still reach the controller
// first (an upload's closing steps, the figure parked), the port closed last, and every wait
// said on the screen.
//
// Guarantees:
//  - With nothing to wait for, Begin() closes the port and the window may go at once.
//  - An upload under way is not left half done, nor cut off unasked: a question says what is
//    under way and what closing does to it (Upload::MayClose); No keeps the window, the upload
//    going on. Yes cancels it, and its closing steps (the end marker, the erase that takes the
//    program back; an erase alone runs to its end) go on from the work timer under a dialog
//    saying that the window closes once they are done (Upload::CloseSoon). Then the figure is
//    parked, as below.
//  - With "Spoczynek przy zamykaniu" set, a rest pose and a port open, the pose goes out at the
//    capped speed, and the window waits the time the servo model gives the moves under a dialog
//    "Parkowanie figury…" with the time left; its Cancel ends the wait at once (the frames have
//    left the line already).
//  - A show under way ends where it stands and sends nothing more (Playback::Halt).
//  - While the window waits, it refuses every command (the caller's gate), so nothing else
//    reaches the line. When the wait is over, the port is closed and the view is asked to close
//    the window again (MainView::CloseWindow); that close is let go at once.
//  - A close that may not wait (Now) stops any wait: the upload's closing steps run to their end
//    at once, the pose is sent unless it was, and the port is closed.

#include "exec/clock.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/playback.h"
#include "presenter/port_session.h"
#include "presenter/rest_pose.h"
#include "presenter/services.h"
#include "presenter/upload.h"
#include "text/translate.h"

namespace pelkor::presenter {

inline constexpr const char* kClosingCaption = text::TrNoop("Zamykanie");
inline constexpr const char* kParkingText = text::TrNoop(
    "Parkowanie figury: pozycja spoczynkowa jest wysyłana z ograniczoną prędkością.\n"
    "Okno zamknie się, gdy serwa dojadą; Anuluj zamyka je od razu.");

class Closing {
 public:
  // The clock times the parking; `timer` brings Step() while it lasts.
  Closing(MainView& view, Dialogs& dialogs, PortSession& session, Upload& upload,
          Playback& playback, RestPoseCommands& rest, Timer& timer, exec::Clock& clock)
      : view_(view),
        dialogs_(dialogs),
        session_(session),
        upload_(upload),
        playback_(playback),
        rest_(rest),
        timer_(timer),
        clock_(clock) {}
  Closing(const Closing&) = delete;
  Closing& operator=(const Closing&) = delete;

  // The window may close, as far as the project goes. True: it may go now, the port is closed.
  // False: it waits first, and is asked to close again when the wait is over.
  bool Begin();
  // The window waits to close; it takes no command meanwhile.
  bool Waiting() const { return stage_ == Stage::kUpload || stage_ == Stage::kParking; }
  // The wait is over (or there was none) and the port is closed: the window may go.
  bool Over() const { return stage_ == Stage::kOver; }
  // The work timer has stepped the upload: once it is over, the parking follows.
  void UploadStepped();
  // The close timer's event while the figure parks: the time left shown, or the end.
  void Step();
  // The close that may not wait.
  void Now();

 private:
  enum class Stage { kOpen, kUpload, kParking, kOver };
  // Parks the figure; true when there is nothing to wait for and the port is closed.
  bool Park();
  void ShowParking();
  // The port closed and the window asked to close again.
  void End();

  MainView& view_;
  Dialogs& dialogs_;
  PortSession& session_;
  Upload& upload_;
  Playback& playback_;
  RestPoseCommands& rest_;
  Timer& timer_;
  exec::Clock& clock_;
  Stage stage_ = Stage::kOpen;
  exec::Clock::TimePoint parked_from_{};
  exec::Clock::TimePoint parked_at_{};
};

}  // namespace pelkor::presenter
