#include "uploader.h"

#include <algorithm>
#include <vector>

#include "link/protocol.h"

namespace pelkor::exec {
namespace {

constexpr int kBitsPerByte = 10;  // start bit, 8 data bits, stop bit

Clock::Duration EraseWait(ProgramMemory memory) {
  return memory == ProgramMemory::kRom ? Clock::Duration(kEraseWaitStep * kEraseWaitSteps)
                                       : Clock::Duration::zero();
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

Uploader::Uploader(link::Port& port, Clock& clock, UploadOptions options)
    : port_(port), clock_(clock), options_(std::move(options)) {}

UploadResult Uploader::EraseMemory(ProgramMemory memory) {
  Start();
  UploadResult result = Erase(memory, Clock::Duration::zero());
  if (result && !port_.Drain()) return PortFailed(0);
  return result;
}

UploadResult Uploader::EraseAndProgram(const CompiledProgram& program) {
  Start();
  UploadResult result = Erase(program.memory, EstimateProgramTime(program, options_.baud));
  if (!result) return result;
  // The erase has already happened; stopping here leaves an empty memory, not a half program.
  if (CancelRequested()) return {UploadStatus::kCancelled, 0, {}};
  return Program(program);
}

UploadResult Uploader::LoadProgramm(const scenes::SceneTable& table,
                                    const channels::ChannelOptions& options, ProgramMemory memory) {
  return SendProgram(CompileProgram(table, options, memory));
}

UploadResult Uploader::SendProgram(const CompiledProgram& program) {
  Start();
  return Program(program);
}

void Uploader::Start() {
  started_ = clock_.Now();
  line_free_at_ = started_;
}

bool Uploader::Send(const std::uint8_t* bytes, std::size_t size) {
  for (std::size_t i = 0; i < size && port_.IsOpen(); ++i) port_.SendByte(bytes[i]);
  return port_.IsOpen();
}

bool Uploader::SendWithPause(const std::uint8_t* bytes, std::size_t size, bool pause_after) {
  WaitForLine();
  const Clock::TimePoint handed_over = clock_.Now();
  if (!Send(bytes, size)) return false;
  if (!pause_after) return true;
  // The pause is for the controller, so it counts from when the record has left the line, not
  // from when it was handed to the driver. Some USB adapters report the drain done once the bytes
  // are in their own buffer; a record cannot have left before its bits could, so its line time
  // is the least it is given.
  if (!port_.Drain()) return false;
  const Clock::TimePoint left = std::max(clock_.Now(), handed_over + LineTime(size, options_.baud));
  line_free_at_ = left + kRomRecordPause;
  return true;
}

void Uploader::WaitForLine() {
  clock_.SleepUntil(line_free_at_);
}

UploadResult Uploader::Erase(ProgramMemory memory, Clock::Duration still_to_come) {
  if (!port_.IsOpen()) return PortFailed(0);
  const std::vector<std::uint8_t> frame = EraseFrame(memory);
  WaitForLine();
  if (!Send(frame.data(), frame.size())) return PortFailed(0);
  if (memory != ProgramMemory::kRom) return {};

  if (!port_.Drain()) return PortFailed(0);
  // Each step is due at a fixed offset from the start of the wait, so late wake-ups do not add up.
  const Clock::TimePoint wait_start = clock_.Now();
  const auto steps = static_cast<std::size_t>(kEraseWaitSteps);
  Report(UploadPhase::kErasing, 0, steps, EraseWait(memory) + still_to_come);
  for (int step = 1; step <= kEraseWaitSteps; ++step) {
    clock_.SleepUntil(wait_start + kEraseWaitStep * step);
    Report(UploadPhase::kErasing, static_cast<std::size_t>(step), steps,
           kEraseWaitStep * (kEraseWaitSteps - step) + still_to_come);
  }
  line_free_at_ = clock_.Now();
  return {};
}

UploadResult Uploader::Program(const CompiledProgram& program) {
  if (!port_.IsOpen()) return PortFailed(0);
  const std::size_t total = program.records.size();
  // What is left after record i: the line time of the later records and their pauses.
  std::size_t bytes_left = program.ByteCount();
  std::size_t pauses_left = program.PauseCount();
  const auto remaining = [&] {
    const Clock::Duration pause_due = std::max(line_free_at_ - clock_.Now(), Clock::Duration{});
    return pause_due + LineTime(bytes_left, options_.baud) +
           Clock::Duration(kRomRecordPause) * static_cast<long long>(pauses_left);
  };
  Report(UploadPhase::kProgramming, 0, total, remaining());

  bool program_open = false;
  std::size_t sent = 0;
  for (const ProgramRecord& record : program.records) {
    if (CancelRequested()) return Cancel(program.memory, program_open, sent);
    if (!SendWithPause(record.bytes.data(), record.bytes.size(), record.pause_after)) {
      return PortFailed(sent);
    }
    ++sent;
    program_open = record.kind != RecordKind::kEnd;
    bytes_left -= record.bytes.size();
    if (record.pause_after) --pauses_left;
    Report(UploadPhase::kProgramming, sent, total, remaining());
  }
  WaitForLine();
  if (!port_.Drain()) return PortFailed(sent);
  return {UploadStatus::kDone, sent, {}};
}

UploadResult Uploader::Cancel(ProgramMemory memory, bool program_open, std::size_t sent) {
  // Nothing of this program reached the controller, so there is nothing to take back.
  if (sent == 0) return {UploadStatus::kCancelled, 0, {}};
  if (program_open) {
    std::vector<std::uint8_t> end;
    {
      link::ByteRecorder recorder;
      link::CloseProgram(recorder);
      end = recorder.bytes;
    }
    if (!SendWithPause(end.data(), end.size(), false)) return PortFailed(sent);
  }
  UploadResult erased = Erase(memory, Clock::Duration::zero());
  if (!erased || !port_.Drain()) return PortFailed(sent);
  return {UploadStatus::kCancelled, sent, {}};
}

UploadResult Uploader::PortFailed(std::size_t sent) const {
  std::string error = port_.LastError();
  if (error.empty()) error = "no serial port is open";
  return {UploadStatus::kPortFailed, sent, std::move(error)};
}

bool Uploader::CancelRequested() const {
  return options_.cancel_requested && options_.cancel_requested();
}

void Uploader::Report(UploadPhase phase, std::size_t done, std::size_t total,
                      Clock::Duration remaining) {
  if (!options_.progress) return;
  options_.progress({phase, done, total, clock_.Now() - started_, remaining});
}

}  // namespace pelkor::exec
