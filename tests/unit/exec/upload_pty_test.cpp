// The uploader on a real serial port (a pseudo-terminal) and the real clock: what the pauses look
// like from the other end of the line, and what happens when that end goes away.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "exec/uploader.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "scene_builder.h"

namespace pelkor::exec {
namespace {

using namespace std::chrono_literals;
using test::MakeTable;
using test::SceneRow;

// One controller, four scenes that each move nine channels: 40 paused records between a begin
// frame and an end marker.
CompiledProgram FortyPausedRecords() {
  std::vector<SceneRow> rows;
  for (int k = 0; k < 4; ++k) {
    SceneRow s{0, 5, {}};
    for (int c = 1; c <= 9; ++c) s.channels.push_back({c, 100 + 100 * k + c, 1 + k});
    rows.push_back(s);
  }
  return CompileProgram(MakeTable(rows), {}, ProgramMemory::kRom);
}

// The real port, noting when each byte's write began and when it returned (a frame's bytes share
// its write's). On a pseudo-terminal a byte is at the far end once its write returns, so these
// are the line's own times; the far end's arrival stamps add the reader thread's wake-up, which
// on a busy or virtual machine can be late by milliseconds and would make a pause look shorter
// than it was.
class StampedPort : public link::SerialPort {
 public:
  void SendFrame(const std::uint8_t* data, std::size_t size) override {
    const Clock::TimePoint before = std::chrono::steady_clock::now();
    SerialPort::SendFrame(data, size);
    begun.insert(begun.end(), size, before);
    written.insert(written.end(), size, std::chrono::steady_clock::now());
  }
  std::vector<Clock::TimePoint> begun;
  std::vector<Clock::TimePoint> written;
};

TEST(UploadOverPty, EveryRomRecordIsFollowedByAtLeast30msOnTheLine) {
  test::PtyPair pty;
  StampedPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  SteadyClock clock;
  const CompiledProgram program = FortyPausedRecords();
  ASSERT_EQ(program.PauseCount(), 40u);

  const auto start = std::chrono::steady_clock::now();
  const UploadResult result = UploadSequence::SendProgram(port, clock, program).RunToEnd();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result) << result.error;

  const std::vector<std::uint8_t> expected = program.Bytes();
  ASSERT_EQ(pty.WaitForBytes(expected.size()), expected);
  const auto arrivals = pty.Arrivals();
  for (std::size_t k = 0; k + 1 < program.records.size(); ++k) {
    if (!program.records[k].pause_after) continue;
    const Clock::TimePoint complete = port.written[3 * k + 2];
    // Nothing of the next record was even begun within 30 ms of this one being on the line...
    EXPECT_GE(port.begun[3 * k + 3] - complete, 30ms) << "after record " << k;
    // ...and the far end saw none of it sooner.
    EXPECT_GE(arrivals[3 * k + 3].time - complete, 30ms) << "after record " << k;
  }
  // Exact figures belong to the benchmark; this only catches pacing that drifts grossly.
  const Clock::Duration ideal = EstimateProgramTime(program, 9600);
  EXPECT_LT(took, ideal * 5 / 4) << "ideal " << ideal.count() << " ns";
}

TEST(UploadOverPty, ALineThatGoesAwayEndsTheUploadWithAnError) {
  test::PtyPair pty;
  link::SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  SteadyClock clock;
  UploadOptions options;
  options.progress = [&](const UploadProgress& p) {
    if (p.done == 5) pty.CloseMaster();
  };
  const auto start = std::chrono::steady_clock::now();
  const UploadResult result =
      UploadSequence::SendProgram(port, clock, FortyPausedRecords(), options).RunToEnd();
  EXPECT_EQ(result.status, UploadStatus::kPortFailed);
  EXPECT_EQ(result.records_sent, 5u);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
}  // namespace pelkor::exec
