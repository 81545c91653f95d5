// Start-up on the serial line and closing the window.

#include "link/byte_sink.h"
#include "link/protocol.h"
#include "link/serial_port.h"
#include "window_fixture.h"

namespace pelkor::test {
namespace {

using LifecycleTest = WindowTest;

TEST_F(LifecycleTest, StartUpSendsEighteenOffMovesToAddressZero) {
  link::ByteRecorder expected;
  for (int channel = 1; channel <= 18; ++channel) {
    link::MoveAddressCommend(expected, 0, channel, 0, 20, false);
  }
  ASSERT_EQ(expected.bytes.size(), 90u);
  EXPECT_EQ(pty_.WaitForBytes(90), expected.bytes);
  EXPECT_TRUE(port_.IsOpen());
  EXPECT_EQ(port_.Baud(), 9600);
  EXPECT_EQ(port_.Name(), pty_.SlaveName());
}

TEST_F(LifecycleTest, ClosingClosesThePortAndTheWindow) {
  pty_.WaitForBytes(90);
  ASSERT_TRUE(port_.IsOpen());
  EXPECT_TRUE(frame_->Close());
  EXPECT_FALSE(port_.IsOpen());
  // The device is free again: another opener gets it.
  link::SerialPort other;
  EXPECT_TRUE(other.OpenCOM(pty_.SlaveName(), 9600)) << other.LastError();
  Pump(50);
  EXPECT_FALSE(frame_);
}

}  // namespace
}  // namespace pelkor::test
