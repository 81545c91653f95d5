#pragma once
// Program upload: the four "Programowanie" commands, stepped from the event loop so the window
// repaints, shows progress and can cancel.
//
// Guarantees:
//  - An upload holds the port from its first frame to its last (the port session's holder): the
//    window's busy gate lets no other handler send, reopen or close the port meanwhile, so nothing
//    comes between a begin frame and its end marker.
//  - The EEPROM commands show "Proszę czekać" with "Trwa kasowanie pamięci EEPROM" over the erase
//    wait (101 x 50 ms, timed on the clock) and then "Trwa programowanie pamięci EEPROM"; a RAM
//    upload shows "Trwa programowanie pamięci RAM" when it will take over a second, and one that
//    would take less runs to its end at once. Under the message: records sent of the total and
//    the time left.
//  - Cancel in a programming dialog ends the program being recorded with its end marker and then
//    erases that memory, with its erase wait, so no half program is left in the controller.
//    Cancel during the erase of "Wyczyść i zaprogramuj (ROM)" lets the erase finish and sends no
//    program. An erase alone cannot be cancelled. After a cancel that erased, a message says
//    which memory of which controllers is now empty.
//  - Asked to close during an upload, the window first asks whether it may (MayClose), saying
//    what is under way. A close that waits (CloseSoon) cancels the upload as Cancel does and lets its closing steps
//    go on from the work timer, under a dialog that says the window closes once they are done
//    and cannot itself be cancelled; no message about what the cancel erased follows.
//  - A close that cannot wait (FinishNow) runs the closing steps of a cancel and shows nothing.
//  - The window never hands the line more than a short lead of bytes ahead of what it can carry,
//    so the progress shown is what has reached the line, a cancel acts at once, and the end of
//    an upload does not stall the window while a full driver buffer drains.
//  - A port that is not open sends nothing and says so; a port that fails on the way ends the
//    upload with a message saying so.

#include <memory>
#include <optional>

#include "exec/clock.h"
#include "exec/uploader.h"
#include "link/port.h"
#include "presenter/dialogs.h"
#include "presenter/main_view.h"
#include "presenter/port_session.h"
#include "presenter/services.h"
#include "presenter/window_state.h"

namespace pelkor::presenter {

class Upload {
 public:
  Upload(WindowState& state, MainView& view, Dialogs& dialogs, link::Port& port,
         PortSession& session, Timer& work_timer, exec::Clock& clock);
  ~Upload();
  Upload(const Upload&) = delete;
  Upload& operator=(const Upload&) = delete;

  void MenuEraseMemory();
  void MenuEraseAndProgramMemory();
  void MenuEraseROM();
  void MenuEraseAndProgramROM();
  // The work timer's event: the steps of the upload under way that are due, then the timer is
  // armed for the next one.
  void StepWork();
  // True while an upload is under way (the port is then the upload's alone).
  bool Busy() const { return session_.HeldBy() == PortSession::Holder::kUpload; }
  // The window is asked to close while an upload is under way: a question names it and what
  // closing does to it (a program being recorded is taken back; an erase alone is waited for).
  // True: the user agreed, CloseSoon may follow; false: the window stays and the upload goes on.
  bool MayClose();
  // The window is closing and waits for the upload under way: it is cancelled (an erase alone
  // runs on), and its closing steps (end marker, erase) go on as the timer brings them, shown
  // as the window's reason to wait. Nothing when none is under way.
  void CloseSoon();
  // The window is closing and cannot wait: an upload under way is cancelled and its closing steps
  // (end marker, erase) run to their end at once, so the controller is not left with half a
  // program.
  void FinishNow();

 private:
  class LinePacer;
  enum class Shown { kNone, kErasing, kProgramming };

  bool PortReady();
  void Run(exec::UploadSequence sequence);
  void ShowProgress();
  void Finish(bool report);
  void ArmTimer();

  WindowState& state_;
  MainView& view_;
  Dialogs& dialogs_;
  link::Port& port_;
  PortSession& session_;
  Timer& work_timer_;
  exec::Clock& clock_;
  std::unique_ptr<LinePacer> pacer_;
  std::optional<exec::UploadSequence> sequence_;
  Shown shown_ = Shown::kNone;
  bool cancellable_ = false;
  bool dialog_wanted_ = false;
  // The window waits for the upload to end before it closes (CloseSoon); `taken_back_`: a
  // program being recorded was cancelled, so the erase takes it back.
  bool closing_ = false;
  bool taken_back_ = false;
};

}  // namespace pelkor::presenter
