#include "uploader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "link/protocol.h"

namespace pelkor::exec {
namespace {

constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

Clock::Duration EraseWait(ProgramMemory memory) {
  return memory == ProgramMemory::kRom ? Clock::Duration(kEraseWaitStep * kEraseWaitSteps)
                                       : Clock::Duration::zero();
}

std::vector<std::uint8_t> EndMarker() {
  link::ByteRecorder recorder;
  link::CloseProgram(recorder);
  return recorder.bytes;
}

}  // namespace

Clock::Duration LineTime(std::size_t bytes, int baud) {
  if (baud <= 0) return Clock::Duration::zero();
  const auto ns = static_cast<long long>(bytes) * kBitsPerByte * 1000000000LL / baud;
  return std::chrono::duration_cast<Clock::Duration>(std::chrono::nanoseconds(ns));
}

Clock::Duration EstimateEraseTime(ProgramMemory memory, int baud) {
  return LineTime(EraseFrame(memory).size(), baud) + EraseWait(memory);
}

Clock::Duration EstimateProgramTime(const CompiledProgram& program, int baud) {
  return LineTime(program.ByteCount(), baud) +
         Clock::Duration(kRomRecordPause) * static_cast<long long>(program.PauseCount());
}

// ---- The sequence ------------------------------------------------------------------------------

UploadSequence UploadSequence::EraseMemory(link::Port& port, Clock& clock, ProgramMemory memory,
                                           UploadOptions options) {
  return UploadSequence(port, clock, UploadOperation::kEraseMemory, memory, {}, std::move(options));
}

UploadSequence UploadSequence::EraseAndProgram(link::Port& port, Clock& clock,
                                               CompiledProgram program, UploadOptions options) {
  const ProgramMemory memory = program.memory;
  return UploadSequence(port, clock, UploadOperation::kEraseAndProgram, memory, std::move(program),
                        std::move(options));
}

UploadSequence UploadSequence::SendProgram(link::Port& port, Clock& clock, CompiledProgram program,
                                           UploadOptions options) {
  const ProgramMemory memory = program.memory;
  return UploadSequence(port, clock, UploadOperation::kSendProgram, memory, std::move(program),
                        std::move(options));
}

UploadSequence::UploadSequence(link::Port& port, Clock& clock, UploadOperation operation,
                               ProgramMemory memory, CompiledProgram program, UploadOptions options)
    : port_(&port),
      clock_(&clock),
      operation_(operation),
      memory_(memory),
      program_(std::move(program)),
      options_(std::move(options)),
      program_time_(EstimateProgramTime(program_, options_.baud)),
      due_(clock.Now()) {
  const bool erases = operation_ == UploadOperation::kEraseMemory ||
                      operation_ == UploadOperation::kEraseAndProgram;
  stage_ = erases ? Stage::kEraseFrame : Stage::kBegin;
  progress_.phase = erases ? UploadPhase::kErasing : UploadPhase::kProgramming;
  progress_.total =
      erases ? (memory_ == ProgramMemory::kRom ? kEraseWaitSteps : 0) : program_.records.size();
  progress_.remaining =
      (erases ? EstimateEraseTime(memory_, options_.baud) : Clock::Duration{}) + StillToCome();
}

Clock::TimePoint UploadSequence::Step() {
  if (done_) return due_;
  const Clock::TimePoint now = clock_->Now();
  if (now < due_) return due_;
  if (!begun_) {
    begun_ = true;
    started_ = now;
    line_free_at_ = now;
  }
  switch (stage_) {
    case Stage::kBegin:
      BeginProgram();
      break;
    case Stage::kEraseFrame:
      StepEraseFrame();
      break;
    case Stage::kEraseWait:
      StepEraseWait();
      break;
    case Stage::kRecord:
      StepRecord();
      break;
    case Stage::kEndMarker:
      StepEndMarker();
      break;
    case Stage::kFinish:
      StepFinish();
      break;
  }
  return due_;
}

void UploadSequence::Cancel() {
  if (done_ || cancel_requested_) return;
  cancel_requested_ = true;
  switch (stage_) {
    case Stage::kBegin:
    case Stage::kEraseFrame:
      // Nothing of this operation has been sent: there is nothing to take back.
      Finish(UploadStatus::kCancelled);
      break;
    case Stage::kRecord:
      if (sent_ == 0) {
        // Nothing of the program reached the controller (an erase before it has finished).
        Finish(UploadStatus::kCancelled);
      } else {
        // The pause due is still served: the next step keeps the deadline already set.
        closing_ = true;
        stage_ = program_open_ ? Stage::kEndMarker : Stage::kEraseFrame;
      }
      break;
    case Stage::kEraseWait:  // AfterErase() decides once the controller has finished erasing
    case Stage::kEndMarker:  // already closing
    case Stage::kFinish:     // every record has gone: the program is complete
      break;
  }
}

const UploadResult& UploadSequence::RunToEnd() {
  while (!done_) {
    // Polled as each step is set up, before its wait: what is cancelled is the step after.
    if (!cancel_requested_ && options_.cancel_requested && options_.cancel_requested()) Cancel();
    if (done_) break;
    clock_->SleepUntil(due_);
    Step();
  }
  return result_;
}

std::vector<int> UploadSequence::EraseAddresses() const {
  if (!closing_) return {0};
  return begun_addresses_;
}

void UploadSequence::StepEraseFrame() {
  if (!port_->IsOpen()) return PortFailed();
  for (const int address : EraseAddresses()) {
    const std::vector<std::uint8_t> frame = EraseFrame(memory_, address);
    if (!Send(frame.data(), frame.size())) return PortFailed();
    result_.erased.push_back(address);
  }
  if (memory_ != ProgramMemory::kRom) return AfterErase();

  if (!port_->Drain()) return PortFailed();
  // Each step is due at a fixed offset from the start of the wait, so late steps do not add up.
  wait_start_ = clock_->Now();
  wait_steps_done_ = 0;
  Report(UploadPhase::kErasing, 0, kEraseWaitSteps, EraseWait(memory_) + StillToCome());
  stage_ = Stage::kEraseWait;
  due_ = wait_start_ + kEraseWaitStep;
}

void UploadSequence::StepEraseWait() {
  const int step = ++wait_steps_done_;
  Report(UploadPhase::kErasing, static_cast<std::size_t>(step), kEraseWaitSteps,
         kEraseWaitStep * (kEraseWaitSteps - step) + StillToCome());
  if (step < kEraseWaitSteps) {
    due_ = wait_start_ + kEraseWaitStep * (step + 1);
    return;
  }
  line_free_at_ = clock_->Now();
  AfterErase();
}

void UploadSequence::AfterErase() {
  if (closing_ || operation_ == UploadOperation::kEraseMemory) {
    stage_ = Stage::kFinish;
    due_ = std::max(line_free_at_, clock_->Now());
    return;
  }
  // The erase has already happened; stopping here leaves an empty memory, not a half program.
  if (cancel_requested_) return Finish(UploadStatus::kCancelled);
  BeginProgram();
}

void UploadSequence::BeginProgram() {
  if (!port_->IsOpen()) return PortFailed();
  bytes_left_ = program_.ByteCount();
  pauses_left_ = program_.PauseCount();
  Report(UploadPhase::kProgramming, 0, program_.records.size(), ProgramRemaining());
  stage_ = program_.records.empty() ? Stage::kFinish : Stage::kRecord;
  due_ = std::max(line_free_at_, clock_->Now());
}

void UploadSequence::StepRecord() {
  const ProgramRecord& record = program_.records[next_record_];
  const Clock::TimePoint handed_over = clock_->Now();
  if (!Send(record.bytes.data(), record.bytes.size())) return PortFailed();
  if (record.pause_after) {
    // The pause is for the controller, so it counts from when the record has left the line, not
    // from when it was handed to the driver. Some USB adapters report the drain done once the
    // bytes are in their own buffer; a record cannot have left before its bits could, so its line
    // time is the least it is given.
    if (!port_->Drain()) return PortFailed();
    const Clock::TimePoint left =
        std::max(clock_->Now(), handed_over + LineTime(record.bytes.size(), options_.baud));
    line_free_at_ = left + kRomRecordPause;
    --pauses_left_;
  }
  ++sent_;
  ++next_record_;
  program_open_ = record.kind != RecordKind::kEnd;
  if (record.kind == RecordKind::kBegin) begun_addresses_.push_back(record.address);
  bytes_left_ -= record.bytes.size();
  Report(UploadPhase::kProgramming, sent_, program_.records.size(), ProgramRemaining());
  if (next_record_ == program_.records.size()) stage_ = Stage::kFinish;
  due_ = std::max(line_free_at_, clock_->Now());
}

void UploadSequence::StepEndMarker() {
  const std::vector<std::uint8_t> end = EndMarker();
  if (!Send(end.data(), end.size())) return PortFailed();
  program_open_ = false;
  stage_ = Stage::kEraseFrame;
  due_ = std::max(line_free_at_, clock_->Now());
}

void UploadSequence::StepFinish() {
  if (!port_->Drain()) return PortFailed();
  Finish(closing_ ? UploadStatus::kCancelled : UploadStatus::kDone);
}

bool UploadSequence::Send(const std::uint8_t* bytes, std::size_t size) {
  // A frame or record in one call, as every frame goes: a serial port writes it in one go.
  port_->SendFrame(bytes, size);
  return port_->IsOpen();
}

void UploadSequence::Finish(UploadStatus status) {
  done_ = true;
  result_.status = status;
  result_.records_sent = sent_;
  std::vector<int>& erased = result_.erased;
  std::sort(erased.begin(), erased.end());
  erased.erase(std::unique(erased.begin(), erased.end()), erased.end());
}

void UploadSequence::PortFailed() {
  std::string error = port_->LastError();
  if (error.empty()) error = "no serial port is open";
  Finish(UploadStatus::kPortFailed);
  result_.error = std::move(error);
}

Clock::Duration UploadSequence::StillToCome() const {
  return operation_ == UploadOperation::kEraseAndProgram && !closing_ ? program_time_
                                                                      : Clock::Duration::zero();
}

Clock::Duration UploadSequence::ProgramRemaining() const {
  const Clock::Duration pause_due = std::max(line_free_at_ - clock_->Now(), Clock::Duration{});
  return pause_due + LineTime(bytes_left_, options_.baud) +
         Clock::Duration(kRomRecordPause) * static_cast<long long>(pauses_left_);
}

void UploadSequence::Report(UploadPhase phase, std::size_t done, std::size_t total,
                            Clock::Duration remaining) {
  progress_ = {phase, done, total, clock_->Now() - started_, remaining};
  if (options_.progress) options_.progress(progress_);
}

}  // namespace pelkor::exec
