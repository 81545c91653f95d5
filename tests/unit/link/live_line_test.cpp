// The live line: stale live moves merge while the line is behind, nothing else is ever held or
// dropped, and while the line keeps up the bytes are exactly the bytes sent. First on a line whose
// driver queue the test sets, then on a pseudo-terminal at 9600 bit/s.

#include "link/live_line.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "link/protocol.h"
#include "link/serial_port.h"
#include "hand_over_times.h"
#include "hex.h"
#include "pty_pair.h"

namespace pelkor::link {
namespace {

using Bytes = std::vector<std::uint8_t>;
using pelkor::test::ToHex;
using Clock = LiveLine::Clock;

// A line whose driver queue grows with every byte handed over and shrinks when the test says the
// line has carried some. It logs what reaches it.
class SlowLine : public Port {
 public:
  bool OpenCOM(const std::string&, int) override {
    log.push_back("open");
    open = true;
    return true;
  }
  void CloseCOM() override {
    log.push_back("close");
    open = false;
  }
  void SendByte(int value) override {
    if (!open) return;
    bytes.push_back(static_cast<std::uint8_t>(value));
    ++queued;
  }
  bool Drain() override {
    log.push_back("drain after " + std::to_string(bytes.size()));
    queued = 0;
    return true;
  }
  bool IsOpen() const override { return open; }
  std::string LastError() const override { return {}; }
  int OutputQueued() const override { return queued; }

  bool open = false;
  int queued = 0;
  Bytes bytes;
  std::vector<std::string> log;
};

Bytes Move(int address, int channel, int position, int speed = 20) {
  ByteRecorder r;
  MoveAddressCommend(r, address, channel, position, speed, false);
  return r.bytes;
}

Bytes Cat(std::initializer_list<Bytes> frames) {
  Bytes all;
  for (const Bytes& f : frames) all.insert(all.end(), f.begin(), f.end());
  return all;
}

struct Fixture {
  Fixture() {
    // Rate 0: the line's own rate is not known, so only the driver's count says what is queued.
    live.OpenCOM("slow", 0);
  }
  SlowLine line;
  std::vector<int> wakes;
  LiveLine live{line, [this](int ms) { wakes.push_back(ms); }};
};

TEST(LiveLine, WhileTheLineKeepsUpEveryFrameGoesAtOnce) {
  Fixture f;
  Bytes expected;
  for (int i = 0; i < 50; ++i) {
    f.line.queued = 0;  // carried at once
    f.live.SendLiveMove(0, 1, 100 + i, 20, false);
    expected = Cat({expected, Move(0, 1, 100 + i)});
    EXPECT_EQ(f.live.HeldMoves(), 0u);
  }
  EXPECT_EQ(ToHex(f.line.bytes), ToHex(expected));
  EXPECT_TRUE(f.wakes.empty());
}

TEST(LiveLine, NewestMoveWinsPerAddressAndChannelInItsFirstPlace) {
  Fixture f;
  f.line.queued = LiveLine::kMaxQueuedBytes;  // full
  f.live.SendLiveMove(0, 1, 100, 20, false);
  f.live.SendLiveMove(0, 2, 100, 20, false);
  f.live.SendLiveMove(0, 1, 200, 20, false);
  f.live.SendLiveMove(7, 1, 300, 20, false);  // another controller: its own frame
  f.live.SendLiveMove(0, 3, 100, 20, false);
  f.live.SendLiveMove(0, 2, 300, 9, true);
  EXPECT_TRUE(f.line.bytes.empty());
  EXPECT_EQ(f.live.HeldMoves(), 4u);
  ASSERT_FALSE(f.wakes.empty());
  EXPECT_GE(f.wakes.front(), 1);

  f.line.queued = 0;
  f.live.Pump();
  ByteRecorder inverted;
  MoveAddressCommend(inverted, 0, 2, 300, 9, true);
  EXPECT_EQ(ToHex(f.line.bytes),
            ToHex(Cat({Move(0, 1, 200), inverted.bytes, Move(7, 1, 300), Move(0, 3, 100)})));
  EXPECT_EQ(f.live.HeldMoves(), 0u);
}

TEST(LiveLine, HandsOverOnlyWhatFitsAndAsksToBeWokenForTheRest) {
  Fixture f;
  f.line.queued = LiveLine::kMaxQueuedBytes - 10;  // room for two frames
  for (int ch = 1; ch <= 4; ++ch) f.live.SendLiveMove(0, ch, 500, 20, false);
  EXPECT_EQ(ToHex(f.line.bytes), ToHex(Cat({Move(0, 1, 500), Move(0, 2, 500)})));
  EXPECT_EQ(f.live.HeldMoves(), 2u);
  const std::size_t wakes = f.wakes.size();
  f.live.Pump();  // still full: nothing goes, another wake is asked for
  EXPECT_EQ(f.line.bytes.size(), 10u);
  EXPECT_EQ(f.wakes.size(), wakes + 1);
  f.line.queued -= 5;  // one frame has left the line
  f.live.Pump();
  EXPECT_EQ(f.line.bytes.size(), 15u);
  EXPECT_EQ(f.live.HeldMoves(), 1u);
}

TEST(LiveLine, EverythingElseGoesWholeAndInOrderBehindTheHeldMoves) {
  Fixture f;
  f.line.queued = 1000;  // far behind
  f.live.SendLiveMove(0, 4, 100, 20, false);
  f.live.SendLiveMove(0, 5, 100, 20, false);
  StopAll(f.live, 0);  // neither held nor merged with the held channel 4 and 5 moves
  f.live.SendLiveMove(0, 4, 200, 20, false);
  Bytes stop_all;
  for (int ch = 1; ch <= 18; ++ch) stop_all = Cat({stop_all, Move(0, ch, 0)});
  EXPECT_EQ(ToHex(f.line.bytes), ToHex(Cat({Move(0, 4, 100), Move(0, 5, 100), stop_all})));
  EXPECT_EQ(f.live.HeldMoves(), 1u);  // the newest channel 4 move waits behind them

  // Draining, closing and opening hand held moves to the port they were sent for first.
  f.live.Drain();
  EXPECT_EQ(f.line.log.back(), "drain after " + std::to_string(f.line.bytes.size()));
  EXPECT_EQ(ToHex(Bytes(f.line.bytes.end() - 5, f.line.bytes.end())), ToHex(Move(0, 4, 200)));
  f.line.queued = 1000;
  f.live.SendLiveMove(0, 6, 100, 20, false);
  f.live.CloseCOM();
  EXPECT_EQ(ToHex(Bytes(f.line.bytes.end() - 5, f.line.bytes.end())), ToHex(Move(0, 6, 100)));
  EXPECT_EQ(f.line.log.back(), "close");
}

TEST(LiveLine, WithTheDriverSilentTheLineRateDecides) {
  // A pseudo-terminal (or an adapter holding the bytes in its own buffer) reports nothing
  // queued: what has had time to leave at 9600 bit/s decides.
  SlowLine line;
  Clock::time_point now{};
  std::vector<int> wakes;
  LiveLine live(
      line, [&](int ms) { wakes.push_back(ms); }, [&] { return now; });
  live.OpenCOM("pty", 9600);
  line.queued = 0;
  auto send_all = [&](int speed) {
    for (int ch = 1; ch <= 18; ++ch) live.SendLiveMove(0, ch, 500, speed, false);
    line.queued = 0;
  };
  send_all(1);
  send_all(2);
  EXPECT_EQ(line.bytes.size(), 180u);  // two sets fill the allowance
  send_all(3);
  EXPECT_EQ(line.bytes.size(), 180u);
  EXPECT_EQ(live.HeldMoves(), 18u);
  ASSERT_EQ(wakes.size(), 1u);
  EXPECT_EQ(wakes[0], 6);  // one frame's line time: 5 bytes x 1.04 ms

  now += std::chrono::microseconds(5209);  // one frame has left
  live.Pump();
  EXPECT_EQ(line.bytes.size(), 185u);
  now += std::chrono::seconds(1);
  live.Pump();
  EXPECT_EQ(line.bytes.size(), 270u);
  EXPECT_EQ(ToHex(Bytes(line.bytes.end() - 5, line.bytes.end())), ToHex(Move(0, 18, 500, 3)));
}

using test::HandOverTimes;

TEST(LiveLine, OnAPseudoTerminalAt9600TheQueueStaysBoundedAndTheLastPositionsArrive) {
  test::PtyPair pty;
  SerialPort serial;
  HandOverTimes port(serial);
  Clock::time_point wake_at = Clock::time_point::max();
  LiveLine live(port, [&](int ms) { wake_at = Clock::now() + std::chrono::milliseconds(ms); });
  ASSERT_TRUE(live.OpenCOM(pty.SlaveName(), 9600)) << live.LastError();

  // A drag of the global speed slider: 18 moves every 10 ms for half a second, the wakes served
  // in between as an event loop would.
  const auto start = Clock::now();
  int sent = 0;
  for (int step = 0; step < 50; ++step) {
    const auto next = start + std::chrono::milliseconds(10 * (step + 1));
    for (int ch = 1; ch <= 18; ++ch, ++sent) live.SendLiveMove(0, ch, 500, 1 + step % 20, false);
    while (Clock::now() < next) {
      if (Clock::now() >= wake_at) {
        wake_at = Clock::time_point::max();
        live.Pump();
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
  }
  while (live.HeldMoves() > 0) {
    std::this_thread::sleep_until(std::min(wake_at, Clock::now() + std::chrono::milliseconds(50)));
    wake_at = Clock::time_point::max();
    live.Pump();
  }
  ASSERT_TRUE(live.Drain());

  // What a 9600 bit/s line would still hold as each byte is handed to the kernel: never more than
  // the allowance (a pseudo-terminal itself takes anything).
  const auto& times = port.times;
  ASSERT_FALSE(times.empty());
  int worst = 0;
  for (std::size_t i = 0; i < times.size(); ++i) {
    const double carried = std::chrono::duration<double>(times[i] - times.front()).count() * 960.0;
    worst = std::max(worst, static_cast<int>(static_cast<double>(i + 1) - carried));
  }
  EXPECT_LE(worst, LiveLine::kMaxQueuedBytes + 2);
  EXPECT_LT(times.size() / 5, static_cast<std::size_t>(sent) / 2);  // stale moves merged

  // Whole frames arrive, and each channel's last one carries the drag's last speed.
  const Bytes got = pty.WaitForBytes(times.size());
  ASSERT_EQ(got.size(), times.size());
  ASSERT_EQ(got.size() % 5, 0u);
  std::map<int, int> last_speed;
  for (std::size_t i = 0; i < got.size(); i += 5) {
    ASSERT_EQ(got[i], 0xFF);
    last_speed[got[i + 1]] = got[i + 3] & 0x3F;
  }
  ASSERT_EQ(last_speed.size(), 18u);
  for (const auto& [channel, speed] : last_speed) EXPECT_EQ(speed, 1 + 49 % 20) << channel;
}

}  // namespace
}  // namespace pelkor::link
