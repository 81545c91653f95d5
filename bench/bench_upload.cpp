// EEPROM upload pacing over a pseudo-terminal: how close each pause comes to its due time and the
// whole upload to its ideal (pauses plus line time) and to paused records x 30 ms.
//
// Three views of each pause: the pacing error (the next record's first write against the moment
// it was due: 30 ms after the record had left the line; taken from the port's own stamps, which
// sit a few microseconds off the uploader's, so it can dip just below zero); the line gap (a PTY
// delivers a byte as its write returns, so from the record's last write to the next record's
// first); and the far end's gap from the master side's arrival stamps, which add the reader
// thread's wake-up latency (milliseconds on a loaded or virtual machine). Target: no line gap under
// 30 ms, total within 1%.
//
// Usage: bench_upload [paused records, default 380]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "exec/uploader.h"
#include "link/serial_port.h"
#include "pty_pair.h"

namespace {

using namespace pelkor;
using Clock = std::chrono::steady_clock;
constexpr int kBaud = 115200;

// The real serial port, stamping each byte's write (begun, returned: a frame's bytes share its
// write's) and each drain's return.
class TimedPort : public link::SerialPort {
 public:
  void SendFrame(const std::uint8_t* data, std::size_t size) override {
    const Clock::time_point before = Clock::now();
    SerialPort::SendFrame(data, size);
    begun.insert(begun.end(), size, before);
    written.insert(written.end(), size, Clock::now());
  }
  bool Drain() override {
    const bool ok = SerialPort::Drain();
    drains.push_back(Clock::now());
    return ok;
  }
  std::vector<Clock::time_point> begun, written, drains;
};

exec::CompiledProgram Program(int paused_records) {
  scenes::SceneTable table;
  const int scenes = std::max(1, paused_records / 19);  // 18 channel changes and a delay each
  for (int k = 0; k < scenes; ++k) {
    scenes::Scene& s = table[k];
    s.Name = "s";
    s.Delay = 3;
    for (int c = 0; c < 18; ++c) {
      s.Position[static_cast<std::size_t>(c)] = 100 + (k % 2) * 500 + c;
      s.Speed[static_cast<std::size_t>(c)] = 5;
    }
  }
  table.LastScene = scenes - 1;
  return exec::CompileProgram(table, {}, exec::ProgramMemory::kRom);
}

double Us(Clock::duration d) {
  return std::chrono::duration<double, std::micro>(d).count();
}

struct Stats {
  double sum = 0, most = -1e18, least = 1e18;
  int count = 0, under = 0;
  void Add(double us, double floor) {
    sum += us;
    most = std::max(most, us);
    least = std::min(least, us);
    ++count;
    if (us < floor) ++under;
  }
  double Mean() const { return count ? sum / count : 0; }
};

}  // namespace

int main(int argc, char** argv) {
  const int paused = argc > 1 ? std::atoi(argv[1]) : 380;
  test::PtyPair pty;
  TimedPort port;
  if (!port.OpenCOM(pty.SlaveName(), kBaud)) {
    std::fprintf(stderr, "cannot open %s: %s\n", pty.SlaveName().c_str(), port.LastError().c_str());
    return 1;
  }
  exec::SteadyClock clock;
  const exec::CompiledProgram program = Program(paused);
  exec::UploadOptions options;
  options.baud = kBaud;
  const auto start = Clock::now();
  const exec::UploadResult result =
      exec::UploadSequence::SendProgram(port, clock, program, options).RunToEnd();
  const auto total = Clock::now() - start;
  if (!result) {
    std::fprintf(stderr, "upload failed: %s\n", result.error.c_str());
    return 1;
  }
  pty.WaitForBytes(program.ByteCount());
  const auto arrivals = pty.Arrivals();
  if (arrivals.size() != program.ByteCount()) {
    std::fprintf(stderr, "%zu bytes arrived of %zu\n", arrivals.size(), program.ByteCount());
    return 1;
  }

  Stats pacing, line, far_end;
  std::size_t drain = 0;
  for (std::size_t k = 0; k + 1 < program.records.size(); ++k) {
    if (!program.records[k].pause_after) continue;
    const std::size_t last = 3 * k + 2, next = 3 * k + 3;
    const auto left = std::max(port.drains[drain++], port.begun[3 * k] + exec::LineTime(3, kBaud));
    pacing.Add(Us(port.begun[next] - (left + exec::kRomRecordPause)), 0);
    line.Add(Us(port.begun[next] - port.written[last]), 30000);
    far_end.Add(Us(arrivals[next].time - arrivals[last].time), 30000);
  }

  const std::size_t pauses = program.PauseCount();
  const double bare = Us(exec::kRomRecordPause * static_cast<long>(pauses));
  const double ideal = Us(exec::EstimateProgramTime(program, kBaud));
  const double took = Us(total);
  std::printf("%zu records (%zu paused) at %d bit/s: took %.1f ms\n", program.records.size(),
              pauses, kBaud, took / 1000);
  std::printf("  vs ideal (pauses + line time) %.1f ms: %+.3f%%\n", ideal / 1000,
              100 * (took - ideal) / ideal);
  std::printf("  vs paused records x 30 ms     %.1f ms: %+.3f%%\n", bare / 1000,
              100 * (took - bare) / bare);
  std::printf("  pacing error: mean %+.1f us, worst %+.1f us, least %+.1f us\n", pacing.Mean(),
              pacing.most, pacing.least);
  std::printf("  line gap:     least %.1f us, mean %.1f us; under 30 ms: %d\n", line.least,
              line.Mean(), line.under);
  std::printf("  far end gap:  least %.1f us, mean %.1f us; under 30 ms: %d (reader jitter)\n",
              far_end.least, far_end.Mean(), far_end.under);
  return 0;
}
