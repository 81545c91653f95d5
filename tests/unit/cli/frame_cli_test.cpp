// pelkorctl frame, run as a process: what it prints, what reaches the line, and how it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "link/serial_port.h"
#include "pty_pair.h"
#include "run_process.h"

namespace pelkor {
namespace {

using test::RunPelkorctl;

// Counts newline characters, so a text without a final newline counts one less than it shows. The
// refusal test relies on this to hold a message to a single, finished line.
int LineCount(const std::string& s) {
  return static_cast<int>(std::count(s.begin(), s.end(), '\n'));
}

// Pins the exact bytes. `move 3 5 500 20` gives the channel 05, 500 >> 2 = 0x7d, the low two bits
// of 500 (0) above the speed 20 = 0x14, then the address 03. With --inverted, 999 goes out as 1000
// - 999 = 1: the byte 00, then 1 << 6 | 7 = 0x47. Numbers of 16 bits go high byte first: 300 is
// 012c.
TEST(PelkorctlFrame, PrintsEveryCommandAsHex) {
  const struct {
    std::vector<std::string> args;
    std::string hex;
  } cases[] = {
      {{"move", "3", "5", "500", "20"}, "ff057d1403"},
      {{"move", "0", "18", "999", "7", "--inverted"}, "ff12004700"},
      {{"move", "254", "18", "1001", "20"}, "ff12fa54fe"},
      {{"stop-all", "0"},
       [] {
         std::string s;
         // The two looked-up digits are the channel's high and low half: channel 18 gives
         // ff12001400, which is position 0 at speed 20 for address 0.
         for (int c = 1; c <= 18; ++c)
           s += std::string("ff") + "0123456789abcdef"[c >> 4] + "0123456789abcdef"[c & 15] +
                "001400";
         return s;
       }()},
      {{"init-ram", "7"}, "ff6407"},
      {{"init-rom", "7"}, "ff6507"},
      {{"time", "300"}, "ff012c"},
      {{"close"}, "ff0000"},
      {{"start-ram", "1", "5", "3"}, "ffc803010005"},
      {{"start-rom", "1", "65535", "3"}, "ffc90301ffff"},
      {{"remove-ram", "1", "0"}, "fffa0001"},
      {{"remove-rom", "1", "0"}, "fffb0001"},
      {{"pause", "2"}, "ff9602"},
      {{"stop", "2"}, "ff9702"},
      {{"set-baud", "4"}, "ff3404"},
      {{"set-address", "254"}, "ff32fe"},
      {{"set-button", "1", "0"}, "ff33000001"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"frame"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    SCOPED_TRACE(c.args.front());
    const auto r = RunPelkorctl(args);
    EXPECT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, c.hex + "\n");
    EXPECT_EQ(r.err, "");
  }
}

// With --port the hex is still printed, and the same five bytes must come out of the pty.
TEST(PelkorctlFrame, SendsTheFrameToThePort) {
  test::PtyPair pty;
  const auto r = RunPelkorctl(
      {"frame", "move", "3", "5", "500", "20", "--port", pty.SlaveName(), "--baud", "19200"});
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(r.out, "ff057d1403\n");
  EXPECT_EQ(pty.WaitForBytes(5), (std::vector<std::uint8_t>{0xFF, 0x05, 0x7D, 0x14, 0x03}));
}

// The rows with a real port share one pty, so a single wait after the loop covers whatever any of
// them sent.
TEST(PelkorctlFrame, BadInputIsOneLineAndNothingIsSent) {
  test::PtyPair pty;
  link::SerialPort holder;  // makes the port busy for the last case
  const std::string port = pty.SlaveName();
  const struct {
    std::vector<std::string> args;
    std::string names;  // a word the message must contain
    bool hold_port = false;
  } cases[] = {
      {{"frame", "bogus", "1"}, "bogus"},
      {{"frame"}, "command"},
      {{"frame", "move", "3", "19", "500", "20", "--port", port}, "CH"},
      {{"frame", "move", "3", "5", "1002", "20", "--port", port}, "POS"},
      {{"frame", "move", "3", "5", "abc", "20", "--port", port}, "POS"},
      {{"frame", "move", "3", "5", "1001", "20", "--inverted", "--port", port}, "POS"},
      {{"frame", "move", "255", "5", "500", "20", "--port", port}, "ADDR"},
      {{"frame", "move", "3", "5", "999", "63", "--port", port}, "SPEED"},
      {{"frame", "start-ram", "255", "1", "3", "--port", port}, "K"},
      {{"frame", "move", "3", "5", "500", "--port", port}, "SPEED"},
      {{"frame", "stop-all", "255", "--port", port}, "ADDR"},
      {{"frame", "time", "0", "--port", port}, "T"},
      {{"frame", "set-baud", "7", "--port", port}, "CODE"},
      {{"frame", "set-button", "70000", "0", "--port", port}, "COUNT"},
      {{"frame", "stop", "1", "--port", port, "--baud", "1234"}, "baud"},
      {{"frame", "stop", "1", "--port", "/dev/pelkor-no-such-port"}, "/dev/pelkor-no-such-port"},
      {{"frame", "stop", "1", "--port", port}, "in use", true},
  };
  for (const auto& c : cases) {
    // The bare `frame` row has no second argument, so args[1] is read only when there is one.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] + " " + c.names : c.names);
    if (c.hold_port) {
      // The holder keeps the port open until the test ends, so this row has to stay last: a later
      // row using the port could fail for being busy and not for its own bad value.
      ASSERT_TRUE(holder.OpenCOM(port, 9600));
    }
    const auto r = RunPelkorctl(c.args);
    EXPECT_NE(r.exit_code, 0);
    EXPECT_LT(r.exit_code, 128) << "killed by a signal";
    EXPECT_EQ(LineCount(r.err), 1) << r.err;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(r.err.rfind("pelkorctl: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
  }
  EXPECT_TRUE(pty.WaitForBytes(1, std::chrono::milliseconds(100)).empty());
}

}  // namespace
}  // namespace pelkor
