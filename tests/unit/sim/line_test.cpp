// The line with its controllers: which frames reach which controller, the line rate, and the
// programs stored from a real compiled upload.

#include "sim/line.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "exec/program_compiler.h"
#include "link/protocol.h"
#include "scene_builder.h"
#include "virtual_clock.h"

namespace pelkor::sim {
namespace {

using namespace std::chrono_literals;
using test::FromHex;

class LineTest : public ::testing::Test {
 protected:
  void SetUp() { Make({1, 2}); }
  void Make(const std::vector<int>& addresses) {
    line_ =
        std::make_unique<Line>(addresses, clock_, [this](const Event& e) { events_.push_back(e); });
  }
  void Send(const std::function<void(link::ByteSink&)>& build, HostRate host = {}) {
    link::ByteRecorder r;
    build(r);
    line_->Receive(r.bytes, host);
  }
  std::vector<Event> Taken(EventKind kind) const {
    std::vector<Event> found;
    for (const Event& e : events_) {
      if (e.kind == kind) found.push_back(e);
    }
    return found;
  }
  const Controller& Unit(std::size_t u) const { return line_->Controllers()[u]; }
  int Target(std::size_t unit, int channel) const {
    return Unit(unit).Channels()[static_cast<std::size_t>(channel - 1)].target;
  }

  test::VirtualClock clock_;
  std::unique_ptr<Line> line_;
  std::vector<Event> events_;
};

TEST_F(LineTest, AFrameReachesOnlyTheControllersAtItsAddress) {
  Send([](auto& o) { link::MoveAddressCommend(o, 2, 5, 500, 20, false); });
  Send([](auto& o) { link::MoveAddressCommend(o, 9, 5, 700, 20, false); });
  EXPECT_EQ(Target(0, 5), 0);
  EXPECT_EQ(Target(1, 5), 500);
  const auto moves = Taken(EventKind::kMove);
  ASSERT_EQ(moves.size(), 2u);
  EXPECT_EQ(moves[0].taken, 1);
  EXPECT_EQ(moves[1].taken, 0);
  EXPECT_FALSE(Unit(0).InUse());
  EXPECT_TRUE(Unit(1).InUse());
}

TEST_F(LineTest, SetAddressGivesEveryControllerTheNewAddress) {
  Send([](auto& o) { link::SetAddres(o, 7); });
  EXPECT_EQ(Unit(0).Address(), 7);
  EXPECT_EQ(Unit(1).Address(), 7);
  Send([](auto& o) { link::MoveAddressCommend(o, 7, 1, 300, 20, false); });
  EXPECT_EQ(Taken(EventKind::kMove)[0].taken, 2);
  EXPECT_EQ(Target(0, 1), 300);
  EXPECT_EQ(Target(1, 1), 300);
}

TEST_F(LineTest, ARateFrameChangesTheRateForTheBytesAfterIt) {
  const auto move = [](auto& o) { link::MoveAddressCommend(o, 1, 1, 400, 20, false); };
  Send([&](auto& o) {
    link::SetBaudRate(o, 4);
    move(o);  // still sent at 9600, after the controllers went to 38400
  });
  EXPECT_EQ(line_->Baud(), 38400);
  EXPECT_EQ(Target(0, 1), 0);
  auto mismatches = Taken(EventKind::kRateMismatch);
  ASSERT_EQ(mismatches.size(), 1u);
  EXPECT_EQ(mismatches[0].bytes.size(), 5u);
  EXPECT_EQ(mismatches[0].host_baud, 9600);
  EXPECT_EQ(mismatches[0].baud, 38400);

  Send(move, {38400, 38400});
  EXPECT_EQ(Target(0, 1), 400);
  // An unknown rate code (which the program never builds) changes nothing.
  line_->Receive(FromHex("ff3409"), {38400, 38400});
  EXPECT_EQ(line_->Baud(), 38400);
  EXPECT_EQ(Taken(EventKind::kSetBaud).back().taken, 0);
}

// The window sends the rate frame at the old rate and switches its end at once: read after the
// switch, the frame is still heard, as it was sent.
TEST_F(LineTest, BytesReadAcrossAHostRateChangeAreHeardAtEitherRate) {
  Send([](auto& o) { link::SetBaudRate(o, 3); }, {9600, 19200});
  EXPECT_EQ(line_->Baud(), 19200);
  Send([](auto& o) { link::MoveAddressCommend(o, 1, 1, 400, 20, false); }, {19200, 19200});
  EXPECT_EQ(Target(0, 1), 400);
  EXPECT_TRUE(Taken(EventKind::kRateMismatch).empty());
}

TEST_F(LineTest, GarbledBytesBreakOffTheFrameTheyFallInto) {
  line_->Receive(FromHex("ff057d"));
  line_->Receive(FromHex("1403"), {2400, 2400});
  line_->Receive(FromHex("ff057d1401"));
  ASSERT_EQ(events_.size(), 3u);
  EXPECT_EQ(events_[0].kind, EventKind::kBadFrame);
  EXPECT_EQ(events_[0].reason, BadReason::kInterrupted);
  EXPECT_EQ(Hex(events_[0].bytes), "ff057d");
  EXPECT_EQ(events_[1].kind, EventKind::kRateMismatch);
  EXPECT_EQ(events_[2].kind, EventKind::kMove);
  EXPECT_EQ(Target(0, 5), 500);
}

// What the upload compiles for two controllers is stored by each, and each program is reported
// with exactly the bytes that were sent for it.
TEST_F(LineTest, EachControllerStoresItsOwnCompiledProgram) {
  const auto table =
      test::MakeTable({{1, 10, {{1, 500, 20}}}, {2, 20, {{1, 250, 10}, {3, 600, 5}}}});
  const exec::CompiledProgram program = exec::CompileProgram(table, {}, exec::ProgramMemory::kRam);
  line_->Receive(program.Bytes());
  const auto programs = Taken(EventKind::kProgram);
  ASSERT_EQ(programs.size(), 2u);
  std::vector<std::uint8_t> both = programs[0].bytes;
  both.insert(both.end(), programs[1].bytes.begin(), programs[1].bytes.end());
  EXPECT_EQ(both, program.Bytes());
  EXPECT_EQ(programs[0].address, 1);
  EXPECT_EQ(programs[0].records, 3);  // step, its delay, the wait for the other scene
  EXPECT_EQ(programs[1].records, 4);
  EXPECT_EQ(programs[0].lost, 0);
  EXPECT_EQ(programs[0].taken, 1);
  const StoredProgram& ram = Unit(1).Memory(ProgramMemory::kRam);
  EXPECT_TRUE(ram.present);
  EXPECT_EQ(ram.records.size(), 12u);
  EXPECT_FALSE(Unit(1).Memory(ProgramMemory::kRom).present);
}

TEST_F(LineTest, EraseClearsOnlyTheAddressedMemory) {
  line_->Receive(FromHex("ff6401 017d14 ff0000 ff6501 017d14"));
  clock_.Advance(1s);  // the EEPROM has written the record
  line_->Receive(FromHex("ff0000"));
  ASSERT_TRUE(Unit(0).Memory(ProgramMemory::kRom).present);
  Send([](auto& o) { link::RemoveROMProgram(o, 1, 1); });
  EXPECT_TRUE(Unit(0).Memory(ProgramMemory::kRam).present);
  EXPECT_FALSE(Unit(0).Memory(ProgramMemory::kRom).present);
  EXPECT_EQ(Taken(EventKind::kErase).at(0).taken, 1);
}

}  // namespace
}  // namespace pelkor::sim
