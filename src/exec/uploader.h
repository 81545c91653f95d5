#pragma once
// The paced upload: the window's four programming commands, sent through a port.
//
//   erase RAM                 RemoveRAMProgram(1, 0)
//   erase and program RAM     RemoveRAMProgram(1, 0), at once the compiled RAM programs
//   erase ROM                 RemoveROMProgram(1, 0), then the erase wait
//   erase and program ROM     RemoveROMProgram(1, 0), the erase wait, then the compiled programs
//
// Guarantees:
//  - The erase wait is kEraseWaitSteps steps of kEraseWaitStep, counted from the moment the erase
//    frame has left the line (the controller erases its EEPROM meanwhile and reads nothing).
//  - In EEPROM mode every record marked pause_after is drained onto the line and followed by at
//    least kRomRecordPause before the next byte is written. Each pause is timed from the moment
//    the record left the line (the drain's return, and never earlier than the record's line time
//    at the given rate after it was handed over), against an absolute deadline, so the time spent
//    between records (progress reports, the cancel check) is part of the pause, not added to it.
//  - Nothing else is sent between a begin frame and its end marker.
//  - Progress is reported after every record and every erase-wait step, on the calling thread.
//  - Cancelling is checked before each record. Once records have gone out, a cancelled upload
//    waits out the pause due, sends the end marker if a program is open (the recording controller
//    would read any other frame as program data), then erases that memory (with the erase wait for
//    EEPROM), so no half program is left to run.
//  - A port that is not open, or that fails on the way (write, drain: an adapter unplugged), ends
//    the operation at once with kPortFailed and the port's own error text; nothing waits for a
//    port that is gone.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "channels/channel_options.h"
#include "exec/clock.h"
#include "exec/program_compiler.h"
#include "link/port.h"
#include "scenes/scene_table.h"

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
  std::function<bool()> cancel_requested;               // may be empty: never cancelled
  int baud = 9600;  // the line's rate: the time estimates, and the least time a record takes
};

enum class UploadStatus { kDone, kCancelled, kPortFailed };

struct UploadResult {
  UploadStatus status = UploadStatus::kDone;
  std::size_t records_sent = 0;  // compiled records sent before the end (or the cancel)
  std::string error;             // why the port failed, for kPortFailed
  explicit operator bool() const { return status == UploadStatus::kDone; }
};

// The time `bytes` take on the line at `baud` (8N1: ten bits a byte).
Clock::Duration LineTime(std::size_t bytes, int baud);
// What an erase takes: the frame, and for EEPROM the erase wait.
Clock::Duration EstimateEraseTime(ProgramMemory memory, int baud);
// What sending `program` takes: its bytes on the line and, in EEPROM mode, its pauses.
Clock::Duration EstimateProgramTime(const CompiledProgram& program, int baud);

class Uploader {
 public:
  // The port and the clock must outlive the uploader.
  Uploader(link::Port& port, Clock& clock, UploadOptions options = {});

  // "Wyczyść pamięć (RAM)" / "Wyczyść pamięć (ROM)".
  UploadResult EraseMemory(ProgramMemory memory);
  // "Wyczyść i zaprogramuj (RAM)" / "(ROM)": erase the program's memory, then send it. A cancel
  // during the erase wait lets the wait finish (the controller is erasing) and sends no program.
  UploadResult EraseAndProgram(const CompiledProgram& program);
  // Compiles the list for `memory` and sends it, paced, without erasing first.
  UploadResult LoadProgramm(const scenes::SceneTable& table,
                            const channels::ChannelOptions& options, ProgramMemory memory);
  // Sends an already compiled program, paced, without erasing first.
  UploadResult SendProgram(const CompiledProgram& program);

 private:
  void Start();
  bool Send(const std::uint8_t* bytes, std::size_t size);
  bool SendWithPause(const std::uint8_t* bytes, std::size_t size, bool pause_after);
  void WaitForLine();
  UploadResult Erase(ProgramMemory memory, Clock::Duration still_to_come);
  UploadResult Program(const CompiledProgram& program);
  UploadResult Cancel(ProgramMemory memory, bool program_open, std::size_t sent);
  UploadResult PortFailed(std::size_t sent) const;
  bool CancelRequested() const;
  void Report(UploadPhase phase, std::size_t done, std::size_t total, Clock::Duration remaining);

  link::Port& port_;
  Clock& clock_;
  UploadOptions options_;
  Clock::TimePoint started_{};
  // The earliest moment the next byte may be written (a record's EEPROM write still running).
  Clock::TimePoint line_free_at_{};
};

}  // namespace pelkor::exec
