// The termios port against a real pseudo-terminal: what the program writes is read back on the
// master side, byte for byte.

#include "link/serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "pty_pair.h"

namespace pelkor::link {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::PtyPair;

TEST(SerialPort, BytesArriveExactlyAndInOrder) {
  PtyPair pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  // Line-discipline traps: NUL, LF (no CR added), CR (no LF translation), 0xFF, XON/XOFF as data.
  const Bytes sent = {0x00, 0x0A, 0x0D, 0xFF, 0x11, 0x13, 0x7F, 0x03, 0x0A, 0x0A, 0x80, 0xFE};
  for (std::uint8_t b : sent) port.SendByte(b);
  port.SendByte(0x1FF);  // only the low 8 bits leave
  ASSERT_TRUE(port.Drain());
  Bytes expected = sent;
  expected.push_back(0xFF);
  EXPECT_EQ(pty.WaitForBytes(expected.size()), expected);
  EXPECT_TRUE(port.LastError().empty());
}

TEST(SerialPort, LineIsRaw8N1WithoutFlowControlAtTheAskedRate) {
  PtyPair pty;
  SerialPort port;
  for (int baud : {9600, 19200, 2400, 115200}) {
    SCOPED_TRACE(baud);
    ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), baud)) << port.LastError();  // reopens each time
    termios tio{};
    ASSERT_TRUE(pty.SlaveSettings(&tio));
    const speed_t expected = baud == 9600    ? B9600
                             : baud == 19200 ? B19200
                             : baud == 2400  ? B2400
                                             : B115200;
    EXPECT_EQ(cfgetospeed(&tio), expected);
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_FALSE(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS));
    EXPECT_TRUE(tio.c_cflag & CLOCAL);
    EXPECT_FALSE(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR | ISTRIP));
    EXPECT_FALSE(tio.c_oflag & OPOST);
    EXPECT_FALSE(tio.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    port.SendByte(0x0A);
    ASSERT_TRUE(port.Drain());
  }
  EXPECT_EQ(pty.WaitForBytes(4), (Bytes{0x0A, 0x0A, 0x0A, 0x0A}));
}

TEST(SerialPort, WithNoPortOpenSendingDoesNothing) {
  PtyPair pty;
  SerialPort port;
  port.SendByte(0x55);  // never opened
  EXPECT_TRUE(port.Drain());
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600));
  port.CloseCOM();
  port.SendByte(0x66);  // closed again
  port.CloseCOM();      // closing twice is harmless
  EXPECT_FALSE(port.IsOpen());
  EXPECT_TRUE(pty.WaitForBytes(1, std::chrono::milliseconds(200)).empty());
}

TEST(SerialPort, CloseKeepsBytesAlreadySent) {
  PtyPair pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600));
  for (int b : {0xFF, 0x34, 0x04}) port.SendByte(b);
  port.CloseCOM();
  EXPECT_EQ(pty.WaitForBytes(3), (Bytes{0xFF, 0x34, 0x04}));
}

TEST(SerialPort, ASecondOpenerIsRefusedUntilTheFirstCloses) {
  PtyPair pty;
  SerialPort first, second;
  ASSERT_TRUE(first.OpenCOM(pty.SlaveName(), 9600));
  EXPECT_FALSE(second.OpenCOM(pty.SlaveName(), 9600));
  EXPECT_FALSE(second.IsOpen());
  EXPECT_NE(second.LastError().find("in use"), std::string::npos) << second.LastError();
  second.SendByte(0x42);  // goes nowhere
  first.CloseCOM();
  ASSERT_TRUE(second.OpenCOM(pty.SlaveName(), 9600)) << second.LastError();
  second.SendByte(0x43);
  second.Drain();
  EXPECT_EQ(pty.WaitForBytes(1), (Bytes{0x43}));
}

// A pseudo-terminal outlives the program's descriptor (its other end stays open), and so would an
// exclusive hold left on it: every later open by a user other than root would be refused, the
// reopen of a rate change included.
TEST(SerialPort, ClosingGivesUpTheExclusiveHold) {
  PtyPair pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600)) << port.LastError();
  port.CloseCOM();
  const int fd = ::open(pty.SlaveName().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int exclusive = -1;
  ASSERT_EQ(ioctl(fd, TIOCGEXCL, &exclusive), 0);
  ::close(fd);
  EXPECT_EQ(exclusive, 0);
}

TEST(SerialPort, OpenFailuresLeaveNoPortAndSayWhy) {
  PtyPair pty;
  char file[] = "/tmp/pelkor-not-a-tty-XXXXXX";
  const int fd = mkstemp(file);
  ASSERT_GE(fd, 0);
  close(fd);
  struct Case {
    std::string name;
    int baud;
    const char* says;
  } cases[] = {
      {"/dev/pelkor-no-such-port", 9600, "cannot open"},
      {file, 9600, "not a serial device"},
      {pty.SlaveName(), 1234, "unsupported baud rate"},
      {"Brak Portu COM", 9600, "cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SerialPort port;
    EXPECT_FALSE(port.OpenCOM(c.name, c.baud));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(port.LastError().find(c.says), std::string::npos) << port.LastError();
    port.SendByte(1);
  }
  unlink(file);
}

TEST(SerialPort, SurvivesTheReadingSideGoingAway) {
  PtyPair pty;
  SerialPort port;
  ASSERT_TRUE(port.OpenCOM(pty.SlaveName(), 9600));
  port.SendByte(1);
  pty.WaitForBytes(1);
  pty.CloseMaster();  // like an adapter pulled out: the device answers EIO from now on
  for (int i = 0; i < 100; ++i) port.SendByte(i);
  port.Drain();
  EXPECT_FALSE(port.IsOpen());
  EXPECT_FALSE(port.LastError().empty());
  port.SendByte(2);  // still harmless
  port.CloseCOM();
}

TEST(SerialPort, ALineThatNeverDrainsEndsInAnErrorNotAHang) {
  // A pseudo-terminal whose master is never read fills up like a stalled line.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  SerialPort port;
  ASSERT_TRUE(port.OpenCOM(ptsname(master), 115200)) << port.LastError();
  const std::vector<unsigned char> block(1 << 20, 0x55);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(port.SendBytes(block.data(), block.size()));
  const auto waited = std::chrono::steady_clock::now() - start;
  EXPECT_FALSE(port.IsOpen());
  EXPECT_NE(port.LastError().find("does not drain"), std::string::npos) << port.LastError();
  EXPECT_LT(waited, std::chrono::seconds(30));
  close(master);
}

}  // namespace
}  // namespace pelkor::link
