// The uploader on a real serial port (a pseudo-terminal) and the real clock: what the pauses look
// like from the other end of the line, and what happens when that end goes away. The upload is the
// window's and pelkorctl's: the erase, then the program; the erase wait is skipped on the clock, the
// records run in real time.

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

#include "exec/uploader.h"
#include "link/serial_port.h"
#include "pty_pair.h"
#include "scene_builder.h"
#include "skipping_clock.h"
#include "stamped_port.h"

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

// Options that turn the clock's skipping off as the programming begins, and note when it did.
UploadOptions RealTimeOnceProgramming(test::SkippingClock& clock,
                                      std::chrono::steady_clock::time_point& began) {
  UploadOptions options;
  options.progress = [&clock, &began](const UploadProgress& p) {
    if (p.phase != UploadPhase::kProgramming || !clock.skipping) return;
    clock.skipping = false;
    began = std::chrono::steady_clock::now();
  };
  return options;
}

TEST(UploadOverPty, EveryRomRecordIsFollowedByAtLeast30msOnTheLine) {
  test::PtyPair pty;
  test::StampedPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  test::SkippingClock clock;
  std::chrono::steady_clock::time_point start;
  const CompiledProgram program = FortyPausedRecords();
  ASSERT_EQ(program.PauseCount(), 40u);

  const UploadResult result =
      UploadSequence::EraseAndProgram(port, clock, program, RealTimeOnceProgramming(clock, start))
          .RunToEnd();
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(result) << result.error;

  std::vector<std::uint8_t> expected = EraseFrame(ProgramMemory::kRom);
  const std::size_t first = expected.size();  // the program's first byte
  const std::vector<std::uint8_t> bytes = program.Bytes();
  expected.insert(expected.end(), bytes.begin(), bytes.end());
  ASSERT_EQ(pty.WaitForBytes(expected.size()), expected);
  const auto arrivals = pty.Arrivals();
  for (std::size_t k = 0; k + 1 < program.records.size(); ++k) {
    if (!program.records[k].pause_after) continue;
    const std::size_t last = first + 3 * k + 2, next = last + 1;
    const Clock::TimePoint complete = port.written[last];
    // Nothing of the next record was even begun within 30 ms of this one being on the line...
    EXPECT_GE(port.begun[next] - complete, 30ms) << "after record " << k;
    // ...and the far end saw none of it sooner.
    EXPECT_GE(arrivals[next].time - complete, 30ms) << "after record " << k;
  }
  // Exact figures belong to the benchmark; this only catches pacing that drifts grossly.
  const Clock::Duration ideal = EstimateProgramTime(program, 9600);
  EXPECT_LT(took, ideal * 5 / 4) << "ideal " << ideal.count() << " ns";
}

TEST(UploadOverPty, ALineThatGoesAwayEndsTheUploadWithAnError) {
  test::PtyPair pty;
  link::SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  test::SkippingClock clock;
  UploadOptions options;
  options.progress = [&](const UploadProgress& p) {
    if (p.phase != UploadPhase::kProgramming) return;
    clock.skipping = false;
    if (p.done == 5) pty.CloseMaster();
  };
  const auto start = std::chrono::steady_clock::now();
  const UploadResult result =
      UploadSequence::EraseAndProgram(port, clock, FortyPausedRecords(), options).RunToEnd();
  EXPECT_EQ(result.status, UploadStatus::kPortFailed);
  EXPECT_EQ(result.records_sent, 5u);
  EXPECT_FALSE(result.error.empty());
  EXPECT_FALSE(port.IsOpen());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

}  // namespace
}  // namespace pelkor::exec
