#include "program_compiler.h"

#include <algorithm>

#include "exec/scene_timing.h"
#include "link/protocol.h"

namespace pelkor::exec {
namespace {

constexpr int kAddressCount = link::kMaxAddress + 1;  // the sync byte addresses no controller
// 64 bits wide, so that Delay can compare and subtract without narrowing its total.
constexpr std::int64_t kMaxDelayRecord = link::kMaxDelay;

// Captures the one 3-byte record a protocol function emits.
class RecordSink : public link::ByteSink {
 public:
  void SendByte(int value) override {
    // A byte beyond the third is dropped, which keeps the write inside the array.
    if (size_ < bytes_.size()) bytes_[size_++] = static_cast<std::uint8_t>(value);
  }
  // Resets the count but not the bytes, so exactly three bytes must be sent between two calls;
  // with fewer, the tail of the previous record would remain.
  std::array<std::uint8_t, 3> Take() {
    size_ = 0;
    return bytes_;
  }

 private:
  std::array<std::uint8_t, 3> bytes_{};
  std::size_t size_ = 0;
};

class Builder {
 public:
  Builder(ProgramMemory memory, CompiledProgram& out) : memory_(memory), out_(out) {}

  void Begin(int address) {
    address_ = static_cast<std::uint8_t>(address);
    Emit(RecordKind::kBegin, memory_ == ProgramMemory::kRom ? link::InitROMProgram(sink_, address)
                                                            : link::InitRAMProgram(sink_, address));
  }

  void Step(int channel, const channels::ChannelCommand& command) {
    Emit(RecordKind::kStep,
         link::ProgramCommend(sink_, channel, command.position, command.speed, command.inverted));
  }

  // Delay records adding up to `total`; nothing for 0 or less.
  void Delay(std::int64_t total) {
    for (; total > kMaxDelayRecord; total -= kMaxDelayRecord) {
      Emit(RecordKind::kDelay, link::TimeCommend(sink_, static_cast<int>(kMaxDelayRecord)));
    }
    if (total <= 0) return;
    Emit(RecordKind::kDelay, link::TimeCommend(sink_, static_cast<int>(total)));
  }

  void End() { Emit(RecordKind::kEnd, link::CloseProgram(sink_)); }

 private:
  // Keeps the record the protocol built; one it refused (a value outside its range, which the
  // project reader never lets into a scene) is left out rather than kept as stale bytes.
  void Emit(RecordKind kind, bool built) {
    if (!built) {
      sink_.Take();
      return;
    }
    ProgramRecord r;
    r.bytes = sink_.Take();
    r.kind = kind;
    r.address = address_;
    r.pause_after =
        memory_ == ProgramMemory::kRom && (kind == RecordKind::kStep || kind == RecordKind::kDelay);
    out_.records.push_back(r);
  }

  ProgramMemory memory_;
  CompiledProgram& out_;
  RecordSink sink_;
  std::uint8_t address_ = 0;
};

}  // namespace

std::size_t CompiledProgram::PauseCount() const {
  return static_cast<std::size_t>(std::count_if(
      records.begin(), records.end(), [](const ProgramRecord& r) { return r.pause_after; }));
}

std::vector<std::uint8_t> CompiledProgram::Bytes() const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(ByteCount());
  for (const ProgramRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
  return bytes;
}

CompiledProgram CompileProgram(const scenes::SceneTable& table,
                               const channels::ChannelOptions& options, ProgramMemory memory) {
  CompiledProgram program;
  program.memory = memory;
  const int count = std::clamp(table.LastScene + 1, 0, scenes::kSceneCapacity);

  std::array<bool, kAddressCount> used{};
  for (int k = 0; k < count; ++k) {
    const int address = table[k].Address;
    if (address < kAddressCount) used[static_cast<std::size_t>(address)] = true;
  }

  Builder out(memory, program);
  for (int address = 0; address < kAddressCount; ++address) {
    if (!used[static_cast<std::size_t>(address)]) continue;
    out.Begin(address);
    // What this program last recorded per channel; a fresh controller program starts from "off".
    std::array<std::int32_t, channels::kChannelCount> previous_position{};
    std::array<std::int32_t, channels::kChannelCount> previous_speed{};
    // 64 bits: no table of 32-bit delays, however foreign, can overflow the sum.
    std::int64_t pending_wait = 0;

    for (int k = 0; k < count; ++k) {
      const scenes::Scene& scene = table[k];
      if (scene.Address != address) {
        pending_wait += HoldUnits(scene);
        continue;
      }
      out.Delay(pending_wait);
      pending_wait = 0;
      for (int j = 0; j < channels::kChannelCount; ++j) {
        const auto i = static_cast<std::size_t>(j);
        const std::int32_t position = scene.Position[i];
        const std::int32_t speed = scene.Speed[i];
        // Changes are judged on the stored values, not on what they compile to: that is what
        // the controller's program is a record of.
        if (position == previous_position[i] && speed == previous_speed[i]) continue;
        out.Step(j + 1, channels::CommandFor(options, j, channels::SendContext::kProgram, false,
                                             position, speed));
        previous_position[i] = position;
        previous_speed[i] = speed;
      }
      out.Delay(HoldUnits(scene));
    }
    out.Delay(pending_wait);
    out.End();
  }
  return program;
}

std::vector<std::uint8_t> EraseFrame(ProgramMemory memory, int address) {
  link::ByteRecorder recorder;
  if (memory == ProgramMemory::kRom) {
    link::RemoveROMProgram(recorder, 1, address);
  } else {
    link::RemoveRAMProgram(recorder, 1, address);
  }
  return recorder.bytes;
}

}  // namespace pelkor::exec
