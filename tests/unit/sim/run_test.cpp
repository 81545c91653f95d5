// Stored programs running on virtual time: delays, repeats, loops, pause, stop, the push-button,
// and the servos moving at their speed.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "link/protocol.h"
#include "sim/line.h"
#include "virtual_clock.h"

namespace pelkor::sim {
namespace {

using namespace std::chrono_literals;

class RunTest : public ::testing::Test {
 protected:
  RunTest() : line_({4}, clock_, [this](const Event& e) { events_.push_back(e); }) {}

  void Send(const std::function<void(link::ByteSink&)>& build) {
    link::ByteRecorder r;
    build(r);
    line_.Receive(r.bytes);
  }
  // Channel 1 to 500, one second, channel 1 to 600, half a second: 1.5 s a pass. Into the
  // EEPROM, records are sent 30 ms apart, as it needs.
  void StoreProgram(bool rom = false) {
    Send([&](auto& o) { rom ? link::InitROMProgram(o, 4) : link::InitRAMProgram(o, 4); });
    const std::function<void(link::ByteSink&)> records[] = {
        [](auto& o) { link::ProgramCommend(o, 1, 500, 0, false); },
        [](auto& o) { link::TimeCommend(o, 10); },
        [](auto& o) { link::ProgramCommend(o, 1, 600, 0, false); },
        [](auto& o) { link::TimeCommend(o, 5); },
        [](auto& o) { link::CloseProgram(o); },
    };
    for (const auto& record : records) {
      Send(record);
      clock_.Advance(30ms);
    }
    ASSERT_TRUE(
        line_.Controllers()[0].Memory(rom ? ProgramMemory::kRom : ProgramMemory::kRam).present);
  }
  // Where the channel is `after` from now.
  int TargetAfter(Duration after) {
    clock_.Advance(after);
    line_.Advance();
    return line_.Controllers()[0].Channels()[0].target;
  }
  int Count(EventKind kind) const {
    int n = 0;
    for (const Event& e : events_) n += e.kind == kind;
    return n;
  }
  RunState State() const { return line_.Controllers()[0].CurrentRun().state; }

  test::VirtualClock clock_;
  Line line_;
  std::vector<Event> events_;
};

TEST_F(RunTest, AStoredProgramRunsWithItsDelays) {
  StoreProgram();
  Send([](auto& o) { link::StartRAMProgram(o, 1, 1, 4); });
  EXPECT_EQ(TargetAfter(0ms), 500);
  EXPECT_EQ(TargetAfter(999ms), 500);
  EXPECT_EQ(TargetAfter(1ms), 600);
  EXPECT_EQ(State(), RunState::kRunning);
  TargetAfter(500ms);
  EXPECT_EQ(State(), RunState::kIdle);
  EXPECT_EQ(Count(EventKind::kFinished), 1);
  EXPECT_EQ(Count(EventKind::kStep), 2);
}

TEST_F(RunTest, ARunRepeatsCountTimes) {
  StoreProgram(true);
  Send([](auto& o) { link::StartROMProgram(o, 1, 3, 4); });
  EXPECT_EQ(TargetAfter(1500ms), 500);  // the second pass has begun
  TargetAfter(3s - 1ms);
  EXPECT_EQ(State(), RunState::kRunning);
  TargetAfter(1ms);
  EXPECT_EQ(State(), RunState::kIdle);
  EXPECT_EQ(Count(EventKind::kStep), 6);
}

TEST_F(RunTest, Count65535LoopsWithoutEnd) {
  StoreProgram();
  Send([](auto& o) { link::StartRAMProgram(o, 1, 65535, 4); });
  TargetAfter(1h);
  EXPECT_EQ(State(), RunState::kRunning);
  EXPECT_EQ(Count(EventKind::kFinished), 0);
  EXPECT_EQ(Count(EventKind::kStep), 2 * 2400 + 1);
}

TEST_F(RunTest, PauseFreezesTheWaitAndASecondPauseResumesIt) {
  StoreProgram();
  Send([](auto& o) { link::StartRAMProgram(o, 1, 1, 4); });
  TargetAfter(400ms);
  Send([](auto& o) { link::PauseProgram(o, 4); });
  EXPECT_EQ(TargetAfter(10s), 500);
  EXPECT_EQ(State(), RunState::kPaused);
  Send([](auto& o) { link::PauseProgram(o, 4); });
  EXPECT_EQ(TargetAfter(599ms), 500);
  EXPECT_EQ(TargetAfter(1ms), 600);
}

TEST_F(RunTest, StopEndsTheRunAndTheServosKeepTheirTargets) {
  StoreProgram();
  Send([](auto& o) { link::StartRAMProgram(o, 1, 65535, 4); });
  TargetAfter(200ms);
  Send([](auto& o) { link::StopProgram(o, 4); });
  EXPECT_EQ(State(), RunState::kIdle);
  EXPECT_EQ(TargetAfter(5s), 500);
}

TEST_F(RunTest, ErasingTheMemoryARunPlaysFromEndsIt) {
  StoreProgram();
  Send([](auto& o) { link::StartRAMProgram(o, 1, 65535, 4); });
  Send([](auto& o) { link::RemoveRAMProgram(o, 1, 4); });
  EXPECT_EQ(State(), RunState::kIdle);
  Send([](auto& o) { link::StartRAMProgram(o, 1, 1, 4); });
  EXPECT_EQ(State(), RunState::kIdle);  // nothing left to run
}

TEST_F(RunTest, ThePushButtonStartsTheConfiguredMemoryAndCount) {
  StoreProgram(true);
  line_.PressButton(0);  // before any setting: RAM, which is empty
  EXPECT_EQ(State(), RunState::kIdle);
  Send([](auto& o) { link::SetButtonConfig(o, 2, 1); });
  line_.PressButton(0);
  EXPECT_EQ(State(), RunState::kRunning);
  EXPECT_EQ(line_.Controllers()[0].CurrentRun().memory, ProgramMemory::kRom);
  TargetAfter(3s);
  EXPECT_EQ(State(), RunState::kIdle);
  EXPECT_EQ(Count(EventKind::kStep), 4);
  EXPECT_EQ(Count(EventKind::kButton), 2);
}

// A program without a delay takes no time: running it again and again would change nothing and
// never let time move on.
TEST_F(RunTest, AnEndlessProgramWithoutDelaysDoesNotSpin) {
  Send([](auto& o) {
    link::InitRAMProgram(o, 4);
    link::ProgramCommend(o, 2, 300, 10, false);
    link::CloseProgram(o);
    link::StartRAMProgram(o, 1, 65535, 4);
  });
  EXPECT_EQ(State(), RunState::kRunning);
  EXPECT_FALSE(line_.NextDue());
  TargetAfter(1s);
  EXPECT_EQ(Count(EventKind::kStep), 1);
}

TEST_F(RunTest, AServoMovesSpeedUnitsEvery10ms) {
  Send([](auto& o) { link::MoveAddressCommend(o, 4, 3, 500, 20, false); });
  Send([](auto& o) { link::MoveAddressCommend(o, 4, 3, 600, 20, false); });
  const auto current = [&](Duration after) {
    clock_.Advance(after);
    line_.Advance();
    return line_.Controllers()[0].Channels()[2].current;
  };
  EXPECT_EQ(current(0ms), 500);  // a servo that was off is where it was sent at once
  EXPECT_DOUBLE_EQ(current(25ms), 550);
  EXPECT_DOUBLE_EQ(current(25ms), 600);
  EXPECT_FALSE(line_.Moving());
  Send([](auto& o) { link::MoveAddressCommend(o, 4, 3, 0, 20, false); });
  EXPECT_EQ(current(0ms), 0);  // off is a level: at once
}

}  // namespace
}  // namespace pelkor::sim
