// The upload as the window runs it: stepped from a timer that fires when it fires, against the
// deadlines the sequence gives, on virtual time.

#include <gtest/gtest.h>

#include <vector>

#include "upload_fixtures.h"

namespace pelkor::exec {
namespace {

UploadOptions AtOneByteAMillisecond() {
  UploadOptions options;
  options.baud = 10000;
  return options;
}

struct Rig {
  Rig() : line(clock, 1ms) { line.OpenCOM("/dev/ttyFAKE", 9600); }
  VirtualClock clock;
  FakeLine line;
};

// What one timer event saw: when it ran, and the deadline the step gave back.
struct Event {
  Clock::TimePoint at;
  Clock::TimePoint due;
  std::size_t bytes_after;
};

// A window's timer: it fires `late` after each deadline, and the handler steps the sequence.
std::vector<Event> StepWithTimer(UploadSequence& upload, Rig& rig, Clock::Duration late) {
  std::vector<Event> events;
  while (!upload.Done()) {
    rig.clock.SleepUntil(upload.Due() + late);
    const Clock::TimePoint at = rig.clock.Now();
    const Clock::TimePoint due = upload.Step();
    events.push_back({at, due, rig.line.Bytes().size()});
  }
  return events;
}

TEST(UploadSequence, DeadlinesStayOnTheirOwnGridWhenTheTimerFiresLate) {
  Rig rig;
  const CompiledProgram program = TwoControllers(ProgramMemory::kRom);
  UploadSequence upload =
      UploadSequence::EraseAndProgram(rig.line, rig.clock, program, AtOneByteAMillisecond());
  const Clock::TimePoint start = rig.clock.Now();
  const std::vector<Event> events = StepWithTimer(upload, rig, 7ms);
  ASSERT_EQ(upload.Result().status, UploadStatus::kDone) << upload.Result().error;
  EXPECT_EQ(
      ToHex(rig.line.Bytes()),
      ToHex(FromHex(std::string("fffb0001") + test::kTwoControllersRom)));

  // Event 0 sends the erase frame (7 ms late, 4 ms on the line); the wait starts as it has left.
  const Clock::TimePoint wait_start = start + 7ms + 4ms;
  // Events 1..101 are the wait's steps: each deadline is on the 50 ms grid from the wait's start,
  // however late the timer was for the step before.
  for (int k = 0; k < kEraseWaitSteps; ++k) {
    EXPECT_EQ(events[static_cast<std::size_t>(k)].due, wait_start + kEraseWaitStep * (k + 1))
        << "erase step " << k;
  }
  // The last step opens the program: the begin frame is due at once.
  const Event& last_wait = events[kEraseWaitSteps];
  EXPECT_EQ(last_wait.at, wait_start + kEraseWaitStep * kEraseWaitSteps + 7ms);
  EXPECT_EQ(last_wait.due, last_wait.at);

  // Then one record an event: after a paused record the next is due 30 ms after it has left the
  // line (the step's own end on this line), after any other record at once.
  std::size_t e = kEraseWaitSteps + 1;
  for (const ProgramRecord& record : program.records) {
    const Event& sent = events.at(e++);
    const Clock::TimePoint left = sent.at + 3ms;
    EXPECT_EQ(sent.due, record.pause_after ? left + kRomRecordPause : left) << e;
  }
  // The closing drain, and nothing after it.
  EXPECT_EQ(e + 1, events.size());
}

TEST(UploadSequence, AStepBeforeItsDeadlineDoesNothing) {
  Rig rig;
  UploadSequence upload = UploadSequence::EraseAndProgram(
      rig.line, rig.clock, TwoControllers(ProgramMemory::kRom), AtOneByteAMillisecond());
  // The erase and its wait, the begin frame, then the first step record with its pause.
  Clock::TimePoint due = upload.Due();
  while (rig.line.Bytes().size() < 4 + 6) {
    rig.clock.SleepUntil(due);
    due = upload.Step();
  }
  const std::size_t bytes = rig.line.Bytes().size();
  ASSERT_EQ(bytes, 4u + 6u);
  rig.clock.Advance(due - rig.clock.Now() - 1ms);
  EXPECT_EQ(upload.Step(), due);
  EXPECT_EQ(rig.line.Bytes().size(), bytes);
  rig.clock.Advance(1ms);
  upload.Step();
  EXPECT_EQ(rig.line.Bytes().size(), bytes + 3);
}

struct StepCancelCase {
  const char* name;
  bool erase_memory;  // EraseMemory(ROM); otherwise EraseAndProgram(ROM)
  int steps_before;   // Cancel() is called after this many steps, before the next deadline
  UploadStatus status;
  const char* bytes;
  Clock::Duration took;
};
void PrintTo(const StepCancelCase& c, std::ostream* os) {
  *os << c.name;
}

class StepCancel : public ::testing::TestWithParam<StepCancelCase> {};

TEST_P(StepCancel, EndsAsSoonAsItSoundlyCan) {
  const StepCancelCase& c = GetParam();
  Rig rig;
  UploadSequence upload =
      c.erase_memory
          ? UploadSequence::EraseMemory(rig.line, rig.clock, ProgramMemory::kRom,
                                        AtOneByteAMillisecond())
          : UploadSequence::EraseAndProgram(rig.line, rig.clock,
                                            TwoControllers(ProgramMemory::kRom),
                                            AtOneByteAMillisecond());
  for (int i = 0; i < c.steps_before; ++i) {
    rig.clock.SleepUntil(upload.Due());
    upload.Step();
  }
  upload.Cancel();
  EXPECT_TRUE(upload.CancelRequested());
  StepWithTimer(upload, rig, 0ms);
  EXPECT_EQ(upload.Result().status, c.status);
  EXPECT_EQ(ToHex(rig.line.Bytes()), ToHex(FromHex(c.bytes)));
  EXPECT_EQ(rig.clock.SinceStart(), c.took);
}

INSTANTIATE_TEST_SUITE_P(
    Cancel, StepCancel,
    ::testing::Values(
        StepCancelCase{"before_the_first_step", false, 0, UploadStatus::kCancelled, "", 0ms},
        // The erase has gone out: the controller erases whatever the user does.
        StepCancelCase{"during_an_erase_wait", true, 10, UploadStatus::kDone, "fffb0001",
                       4ms + 101 * 50ms},
        // Steps: the erase frame, the wait's (the last opens the programming), the begin frame,
        // the first step record (its 30 ms pause now running).
        StepCancelCase{"with_a_pause_running", false, 1 + kEraseWaitSteps + 2,
                       UploadStatus::kCancelled, "fffb0001 ff6500 017d14 ff0000 fffb0001",
                       4ms + 101 * 50ms + 6ms + 30ms + 3ms + 4ms + 101 * 50ms}),
    [](const ::testing::TestParamInfo<StepCancelCase>& info) {
      return std::string(info.param.name);
    });

}  // namespace
}  // namespace pelkor::exec
