#pragma once
// The paced upload: the window's four programming commands, sent through a port.
//
//   erase RAM                 RemoveRAMProgram(1, 0)
//   erase and program RAM     RemoveRAMProgram(1, 0), at once the compiled RAM programs
//   erase ROM                 RemoveROMProgram(1, 0), then the erase wait
//   erase and program ROM     RemoveROMProgram(1, 0), the erase wait, then the compiled programs
//
// An upload is a resumable sequence (UploadSequence): each Step() sends one frame or record, or
// serves one step of the erase wait, and says when the next step is due, as an absolute deadline
// on the clock. The window steps it from a timer, so it repaints and can cancel between steps;
// pelkorctl and the tests step it in a loop that sleeps until each deadline (RunToEnd).
// Both run exactly the same steps at exactly the same deadlines.
//
// Guarantees:
//  - The erase wait is kEraseWaitSteps steps of kEraseWaitStep, counted from the moment the erase
//    frame has left the line (the controller erases its EEPROM meanwhile and reads nothing).
//  - In EEPROM mode every record marked pause_after is drained onto the line and followed by at
//    least kRomRecordPause before the next byte is written. Each pause is timed from the moment
//    the record left the line (the drain's return, and never earlier than the record's line time
//    at the given rate after it was handed over), against an absolute deadline, so the time spent
//    between records (progress reports, the cancel check, the caller's event loop) is part of the
//    pause, not added to it. A Step() called before its deadline does nothing, so no caller can
//    shorten a pause.
//  - Nothing else is sent between a begin frame and its end marker.
//  - Progress is reported after every record and every erase-wait step, on the calling thread.
//  - Once records have gone out, a cancelled upload waits out the pause due, sends the end marker
//    if a program is open (the recording controller would read any other frame as program data),
//    then erases that memory in every controller a program was begun for (one erase frame each,
//    then one erase wait for EEPROM, as the controllers erase side by side), so no half program,
//    and no part of a show, is left to run.
//  - A port that is not open, or that fails on the way (write, drain: an adapter unplugged), ends
//    the operation at once with kPortFailed and the port's own error text; nothing waits for a
//    port that is gone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "exec/clock.h"
#include "exec/program_compiler.h"
#include "link/port.h"

namespace pelkor::exec {

constexpr int kEraseWaitSteps = 101;
constexpr std::chrono::milliseconds kEraseWaitStep{50};

enum class UploadPhase {
  kErasing,      // the EEPROM erase wait; done/total count its steps
  kProgramming,  // done/total count the compiled records sent
};

struct UploadProgress {
  UploadPhase phase = UploadPhase::kProgramming;
  std::size_t done = 0;
  std::size_t total = 0;
  Clock::Duration elapsed{};    // since the operation began
  Clock::Duration remaining{};  // estimate for the rest of the whole operation
};

struct UploadOptions {
  std::function<void(const UploadProgress&)> progress;  // may be empty
  // Polled by the blocking run (RunToEnd) once a step is done, before the wait for the
  // next; may be empty: never cancelled. A stepping caller calls UploadSequence::Cancel() instead.
  std::function<bool()> cancel_requested;
  int baud = 9600;  // the line's rate: the time estimates, and the least time a record takes
};

enum class UploadStatus { kDone, kCancelled, kPortFailed };

struct UploadResult {
  UploadStatus status = UploadStatus::kDone;
  std::size_t records_sent = 0;  // compiled records sent before the end (or the cancel)
  std::string error;             // why the port failed, for kPortFailed
  // For kCancelled: the addresses of the controllers an erase frame of this operation reached,
  // in increasing order; their memory is now empty. Empty when nothing was erased.
  std::vector<int> erased;
  explicit operator bool() const { return status == UploadStatus::kDone; }
};

// The time `bytes` take on the line at `baud` (8N1: ten bits a byte).
Clock::Duration LineTime(std::size_t bytes, int baud);
// What an erase takes: the frame, and for EEPROM the erase wait.
Clock::Duration EstimateEraseTime(ProgramMemory memory, int baud);
// What sending `program` takes: its bytes on the line and, in EEPROM mode, its pauses.
Clock::Duration EstimateProgramTime(const CompiledProgram& program, int baud);

// The four operations, named after the window's commands that run them.
enum class UploadOperation {
  kEraseMemory,      // "Wyczyść pamięć (RAM)" / "Wyczyść pamięć (ROM)"
  kEraseAndProgram,  // "Wyczyść i zaprogramuj (RAM)" / "(ROM)": erase, then send the program
  kSendProgram,      // send an already compiled program, without erasing first
};

// One operation as a sequence of steps. The port and the clock must outlive it. Nothing is sent
// and no progress is reported until the first Step(); the first step is due at once.
//
// Cancel() rules, by where the sequence stands:
//  - nothing sent yet, or the erase of EraseAndProgram done and no record sent: ends at once,
//    kCancelled, nothing more is sent;
//  - during an erase wait: the wait runs out (the controller is erasing and must not be sent to);
//    EraseAndProgram then ends kCancelled without a record, EraseMemory ends kDone (its erase
//    cannot be called back);
//  - records sent: the closing steps described in the header run (end marker, erase);
//  - every record sent: the program is complete; the result is kDone.
class UploadSequence {
 public:
  static UploadSequence EraseMemory(link::Port& port, Clock& clock, ProgramMemory memory,
                                    UploadOptions options = {});
  // A cancel during the erase wait lets the wait finish and sends no program.
  static UploadSequence EraseAndProgram(link::Port& port, Clock& clock, CompiledProgram program,
                                        UploadOptions options = {});
  static UploadSequence SendProgram(link::Port& port, Clock& clock, CompiledProgram program,
                                    UploadOptions options = {});

  // Runs the step that is due: sends the next frame or record (draining it when a pause follows),
  // or serves one step of the erase wait, and reports progress. Returns Due(): when the step
  // after is due. Does nothing when called before Due() or after Done().
  Clock::TimePoint Step();
  // The moment the next step may run: an absolute time on the clock, never moved by a late step.
  // At or before Now() when it may run at once. Meaningless once Done().
  Clock::TimePoint Due() const { return due_; }
  // Asks the sequence to end as soon as it soundly can (see the rules above). Sends nothing
  // itself; may end the sequence at once (Done() is then true on return).
  void Cancel();
  bool CancelRequested() const { return cancel_requested_; }

  bool Done() const { return done_; }
  // The outcome; meaningful once Done().
  const UploadResult& Result() const { return result_; }
  // The last progress reported (before the first step: nothing done, the whole time remaining).
  const UploadProgress& Progress() const { return progress_; }
  UploadOperation Operation() const { return operation_; }
  // The memory erased or programmed.
  ProgramMemory Memory() const { return memory_; }

  // Steps to the end, sleeping on the clock until each deadline; options.cancel_requested is
  // polled before each wait (a cancel seen there applies to the step after it). Returns Result().
  const UploadResult& RunToEnd();

 private:
  enum class Stage { kBegin, kEraseFrame, kEraseWait, kRecord, kEndMarker, kFinish };

  UploadSequence(link::Port& port, Clock& clock, UploadOperation operation, ProgramMemory memory,
                 CompiledProgram program, UploadOptions options);

  void StepEraseFrame();
  // The controllers an erase now goes to: address 0 for the operation's own erase; every
  // controller a program was begun for when a cancel closes.
  std::vector<int> EraseAddresses() const;
  void StepEraseWait();
  void AfterErase();
  void BeginProgram();
  void StepRecord();
  void StepEndMarker();
  void StepFinish();

  bool Send(const std::uint8_t* bytes, std::size_t size);
  void Finish(UploadStatus status);
  void PortFailed();
  Clock::Duration StillToCome() const;
  Clock::Duration ProgramRemaining() const;
  void Report(UploadPhase phase, std::size_t done, std::size_t total, Clock::Duration remaining);

  link::Port* port_;
  Clock* clock_;
  UploadOperation operation_;
  ProgramMemory memory_;
  CompiledProgram program_;
  UploadOptions options_;
  Clock::Duration program_time_;  // EstimateProgramTime of program_

  Stage stage_ = Stage::kBegin;
  Clock::TimePoint due_{};
  Clock::TimePoint started_{};
  // The earliest moment the next byte may be written (a record's EEPROM write still running).
  Clock::TimePoint line_free_at_{};
  Clock::TimePoint wait_start_{};
  int wait_steps_done_ = 0;
  std::size_t next_record_ = 0;
  std::size_t sent_ = 0;
  std::size_t bytes_left_ = 0;
  std::size_t pauses_left_ = 0;
  bool program_open_ = false;
  std::vector<int> begun_addresses_;  // the programs whose begin frame went out, in order
  bool begun_ = false;
  bool cancel_requested_ = false;
  bool closing_ = false;  // the end marker and erase of a cancel are under way
  bool done_ = false;
  UploadResult result_;
  UploadProgress progress_;
};

}  // namespace pelkor::exec
