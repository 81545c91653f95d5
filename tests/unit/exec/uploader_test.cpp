/*
 * Runs whole uploads with RunToEnd on a fake line and a virtual clock, so the bytes sent and the
 * time taken can be compared exactly. Each test builds a fresh Rig, which ties the clock, the line
 * and the collected progress reports together, and passes its options to the upload. Tables of
 * cases cover the plain erase and program runs, the pauses after ROM records, cancelling and a
 * failing port. The cancel tests feed the collected reports back into the upload, so the number of
 * reports so far decides when it stops.
 */
#include "exec/uploader.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "upload_fixtures.h"

namespace pelkor::exec {
namespace {

struct Rig {
  // The two rates are independent: byte_time is what the fake line really takes per byte,
  // line_baud is what the uploader believes. The defaults agree, at ten bits a byte; the early
  // drain case sets them apart on purpose.
  explicit Rig(Clock::Duration byte_time = 1ms, int line_baud = 10000)
      : line(clock, byte_time), baud(line_baud) {
    // Durations expected below follow byte_time, not the 9600 given here.
    line.OpenCOM("/dev/ttyFAKE", 9600);
  }
  UploadOptions Options(std::function<bool()> cancel = {}) {
    UploadOptions options;
    // The callback keeps a pointer to this Rig, so the Rig must stay in place and outlive the
    // upload.
    options.progress = [this](const UploadProgress& p) { reports.push_back(p); };
    options.cancel_requested = std::move(cancel);
    options.baud = baud;
    return options;
  }
  // Must stay declared before line, which is constructed from it; members are initialised in
  // declaration order.
  VirtualClock clock;
  FakeLine line;
  int baud;  // 10000 bit/s: one byte a millisecond
  std::vector<UploadProgress> reports;
};

struct MenuCase {
  const char* name;
  // Builds the upload on the test's own Rig, so no bytes or time carry over between cases. The
  // compiled program is a temporary that dies when the lambda returns, before RunToEnd is called.
  std::function<UploadSequence(Rig&)> make;
  std::string bytes;
  Clock::Duration duration;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const MenuCase& c, std::ostream* os) {
  *os << c.name;
}

class MenuSequence : public ::testing::TestWithParam<MenuCase> {};

// The clock starts with the Rig, so the time since its start is the upload's whole duration.
TEST_P(MenuSequence, SendsItsBytesAndTakesItsTime) {
  Rig rig;
  const UploadResult result = GetParam().make(rig).RunToEnd();
  EXPECT_EQ(result.status, UploadStatus::kDone) << result.error;
  EXPECT_EQ(ToHex(rig.line.Bytes()), ToHex(FromHex(GetParam().bytes)));
  EXPECT_EQ(rig.clock.SinceStart(), GetParam().duration);
}

// Ten records of three bytes, five for each controller, each group closed by ff0000. The ROM text
// below differs only in the two opening records, ff65 in place of ff64.
const char* const kRamProgram =
    "ff6400 017d14 ff000a ff0014 ff0000 ff6401 ff000a 013e8a ff0014 ff0000";
const char* const kRomProgram =
    "ff6500 017d14 ff000a ff0014 ff0000 ff6501 ff000a 013e8a ff0014 ff0000";

// The case names become test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuSequence,
    ::testing::Values(
        MenuCase{"erase_ram",
                 [](Rig& r) {
                   return UploadSequence::EraseMemory(r.line, r.clock, ProgramMemory::kRam,
                                                      r.Options());
                 },
                 "fffa0001", 4ms},
        MenuCase{"erase_rom",
                 [](Rig& r) {
                   return UploadSequence::EraseMemory(r.line, r.clock, ProgramMemory::kRom,
                                                      r.Options());
                 },
                 "fffb0001", 4ms + 101 * 50ms},
        MenuCase{"erase_and_program_ram",
                 [](Rig& r) {
                   return UploadSequence::EraseAndProgram(
                       r.line, r.clock, TwoControllers(ProgramMemory::kRam), r.Options());
                 },
                 std::string("fffa0001") + kRamProgram, 34ms},
        MenuCase{"erase_and_program_rom",
                 [](Rig& r) {
                   return UploadSequence::EraseAndProgram(
                       r.line, r.clock, TwoControllers(ProgramMemory::kRom), r.Options());
                 },
                 std::string("fffb0001") + kRomProgram, 4ms + 101 * 50ms + 30ms + 6 * 30ms}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

struct PauseCase {
  const char* name;
  Clock::Duration byte_time;  // how long the line takes per byte
  int baud;                   // the rate the uploader is told
  // From the drain event to the first byte of the next record. When the drain returns early this
  // includes the line time: 3 bytes of 10 bits at 9600 bit/s take 3.125 ms, so the gap is 33.125
  // ms.
  Clock::Duration after_drain;
  Clock::Duration total;
};
void PrintTo(const PauseCase& c, std::ostream* os) {
  *os << c.name;
}

class RomPause : public ::testing::TestWithParam<PauseCase> {};

TEST_P(RomPause, FollowsEachRecordOnceItHasLeftTheLine) {
  const PauseCase& c = GetParam();
  Rig rig(c.byte_time, c.baud);
  const CompiledProgram program = TwoControllers(ProgramMemory::kRom);
  ASSERT_TRUE(UploadSequence::SendProgram(rig.line, rig.clock, program, rig.Options()).RunToEnd());

  // Walk the events: after each paused record a drain, then nothing for exactly 30 ms.
  const auto& events = rig.line.events;
  std::size_t e = 0;
  for (const ProgramRecord& record : program.records) {
    // Also checks that a record without a pause is not drained: a drain event there would turn up
    // among the next record's three bytes.
    for (int b = 0; b < 3; ++b, ++e) ASSERT_FALSE(events.at(e).drained);
    if (!record.pause_after) continue;
    ASSERT_TRUE(events.at(e).drained);
    const Clock::TimePoint left = events.at(e++).time;
    // Guards the lookup in case a paused record's drain is the last event.
    if (e < events.size()) {
      EXPECT_EQ(events.at(e).time - left, c.after_drain);
    }
  }
  // Back to back with no slack: the ideal time exactly.
  EXPECT_EQ(rig.clock.SinceStart(), c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Pacing, RomPause,
    ::testing::Values(
        // 10 records of 3 bytes, 6 of them paused.
        PauseCase{"drain_waits_for_the_line", 1ms, 10000, 30ms, 30 * 1ms + 6 * 30ms},
        // A driver whose drain returns while the adapter still holds the bytes: the record's line
        // time at the rate (3 bytes at 9600 bit/s) is still allowed for before the pause.
        PauseCase{"drain_returns_early", 0ms, 9600, 30ms + 3125us, 6 * (30ms + 3125us)}),
    [](const ::testing::TestParamInfo<PauseCase>& info) { return std::string(info.param.name); });

TEST(UploadSequence, ReportsProgressAfterEveryEraseStepAndRecord) {
  Rig rig;
  const CompiledProgram program = TwoControllers(ProgramMemory::kRom);
  ASSERT_TRUE(
      UploadSequence::EraseAndProgram(rig.line, rig.clock, program, rig.Options()).RunToEnd());

  const auto& r = rig.reports;
  const std::size_t records = program.records.size();
  // One report as the erase begins, 101 for its wait, one as programming begins and 10 for the
  // records: 113 in all.
  ASSERT_EQ(r.size(), 1 + 101 + 1 + records);
  // Here 4 ms + 101 * 50 ms for the erase and 30 ms + 6 * 30 ms for the program, 5264 ms together.
  const Clock::Duration whole =
      EstimateEraseTime(ProgramMemory::kRom, 10000) + EstimateProgramTime(program, 10000);
  for (std::size_t i = 0; i < r.size(); ++i) {
    const bool erasing = i <= 101;
    EXPECT_EQ(r[i].phase, erasing ? UploadPhase::kErasing : UploadPhase::kProgramming) << i;
    // The count restarts with the phase: report 101 is the erase's 101 of 101, report 102 is
    // programming's 0 of 10.
    EXPECT_EQ(r[i].done, erasing ? i : i - 102) << i;
    EXPECT_EQ(r[i].total, erasing ? 101u : records) << i;
    // Virtual time runs exactly as estimated, so elapsed + remaining is always the whole.
    EXPECT_EQ(r[i].elapsed + r[i].remaining, whole) << i;
  }
  EXPECT_EQ(r.back().remaining, 0ms);
}

struct CancelCase {
  const char* name;
  ProgramMemory memory;
  bool erase_first;
  std::size_t cancel_after_reports;  // cancel_requested answers true from this report on
  const char* bytes;
  // Leaves out the end marker sent to close a cut program: rom_inside_a_program puts three records
  // on the line but counts 2.
  std::size_t records_sent;
  Clock::Duration duration;
};
void PrintTo(const CancelCase& c, std::ostream* os) {
  *os << c.name;
}

class CancelledUpload : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelledUpload, ClosesTheProgramAndErasesTheMemory) {
  const CancelCase& c = GetParam();
  Rig rig;
  // With a limit of 3 the answer turns true after the starting report and two records. A limit of
  // 0 is true before anything is sent, so not even an erase goes out.
  const UploadOptions options =
      rig.Options([&] { return rig.reports.size() >= c.cancel_after_reports; });
  const CompiledProgram program = TwoControllers(c.memory);
  const UploadResult result =
      (c.erase_first ? UploadSequence::EraseAndProgram(rig.line, rig.clock, program, options)
                     : UploadSequence::SendProgram(rig.line, rig.clock, program, options))
          .RunToEnd();
  EXPECT_EQ(result.status, UploadStatus::kCancelled);
  EXPECT_EQ(result.records_sent, c.records_sent);
  EXPECT_EQ(ToHex(rig.line.Bytes()), ToHex(FromHex(c.bytes)));
  EXPECT_EQ(rig.clock.SinceStart(), c.duration);
}

// A cancel inside a program adds ff0000 before the erase; between programs the fifth record was
// already that marker, so none is added. A cancel during the erase wait sends no second erase,
// since nothing was written after the first.
INSTANTIATE_TEST_SUITE_P(
    Cancel, CancelledUpload,
    ::testing::Values(
        // Reports: 1 at the start of programming, then 1 per record sent.
        CancelCase{"rom_inside_a_program", ProgramMemory::kRom, false, 3,
                   "ff6500 017d14 ff0000 fffb0001", 2,
                   // the step's pause is waited out before the end marker, then the erase wait
                   6ms + 30ms + 3ms + 4ms + 101 * 50ms},
        CancelCase{"rom_between_programs", ProgramMemory::kRom, false, 6,
                   "ff6500 017d14 ff000a ff0014 ff0000 fffb0001", 5,
                   15ms + 3 * 30ms + 4ms + 101 * 50ms},
        CancelCase{"ram_inside_a_program", ProgramMemory::kRam, false, 3,
                   "ff6400 017d14 ff0000 fffa0001", 2, 13ms},
        CancelCase{"before_any_record_sends_nothing", ProgramMemory::kRom, false, 0, "", 0, 0ms},
        // Reports 0..101 are the erase wait's; the wait runs out, then no program is sent.
        CancelCase{"during_the_erase_wait", ProgramMemory::kRom, true, 10, "fffb0001", 0,
                   4ms + 101 * 50ms}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

struct FailureCase {
  const char* name;
  bool open;
  // Index from zero of the byte that fails, counted over the whole upload, so it equals the number
  // of bytes that got out; -1 for no failure.
  long fail_at_byte;
  // Index from zero of the drain that fails; -1 for no failure. Drain 0 follows the erase frame, 1
  // the record 017d14 and 2 the record ff000a.
  long fail_at_drain;
  const char* bytes;
  // A record counts only once its drain has succeeded: in record_does_not_drain all of ff000a is
  // on the line, yet the count stays 2.
  std::size_t records_sent;
  Clock::Duration duration;
};
void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class FailingPort : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingPort, EndsTheUploadWithTheError) {
  const FailureCase& c = GetParam();
  Rig rig;
  // The Rig's constructor has already opened the line, so this case has to close it again.
  if (!c.open) rig.line.CloseCOM();
  rig.line.fail_at_byte = c.fail_at_byte;
  rig.line.fail_at_drain = c.fail_at_drain;
  const UploadResult result =
      UploadSequence::EraseAndProgram(rig.line, rig.clock, TwoControllers(ProgramMemory::kRom),
                                      rig.Options())
          .RunToEnd();
  EXPECT_EQ(result.status, UploadStatus::kPortFailed);
  EXPECT_EQ(result.error, c.open ? "/dev/ttyFAKE: device went away" : "no serial port is open");
  EXPECT_EQ(result.records_sent, c.records_sent);
  EXPECT_EQ(ToHex(rig.line.Bytes()), ToHex(FromHex(c.bytes)));
  EXPECT_EQ(rig.clock.SinceStart(), c.duration);
}

// For gone_inside_a_record the index is 11: 4 erase bytes, two whole records of 3 and one byte of
// the third. The times show that a failure ends the upload at once, with no closing marker, second
// erase or further wait.
INSTANTIATE_TEST_SUITE_P(
    Failure, FailingPort,
    ::testing::Values(FailureCase{"not_open", false, -1, -1, "", 0, 0ms},
                      FailureCase{"gone_during_the_erase_frame", true, 2, -1, "fffb", 0, 2ms},
                      FailureCase{"erase_frame_does_not_drain", true, -1, 0, "fffb0001", 0, 4ms},
                      FailureCase{"gone_inside_a_record", true, 4 + 3 + 4, -1,
                                  "fffb0001 ff6500 017d14 ff", 2,
                                  4ms + 101 * 50ms + 6ms + 30ms + 1ms},
                      FailureCase{"record_does_not_drain", true, -1, 2,
                                  "fffb0001 ff6500 017d14 ff000a", 2,
                                  4ms + 101 * 50ms + 6ms + 30ms + 3ms}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelkor::exec
