// The line speed from the menu: the controller is told first, at the old rate, then the port
// follows; a port chosen later keeps the rate.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_port.h"
#include "fake_view.h"
#include "rig.h"
#include "presenter/ids.h"
#include "presenter/controller_settings.h"
#include "presenter/main_presenter.h"

namespace pelkor::presenter {
namespace {

using test::FakeView;
using test::RecordingPort;
using Bytes = std::vector<std::uint8_t>;
using Log = std::vector<std::string>;

class BaudRate : public ::testing::Test {
 protected:
  // Two ports are offered so that a test can switch between them. Start opens the first at 9600,
  // and what that logged is dropped so each test sees only its own traffic.
  BaudRate()
      : rig({"/dev/ttyS0", "/dev/ttyS1"}, test::PortsNamed({"/dev/ttyS0", "/dev/ttyS1"})) {
    presenter.Start();
    port.Forget();
  }
  // Must stay ahead of the references below, which bind to its members: members are initialised in
  // order of declaration.
  test::Rig rig;
  FakeView& view = rig.view;
  RecordingPort& port = rig.port;
  MainPresenter& presenter = rig.presenter;
};

TEST_F(BaudRate, RateItemTellsTheControllerAtTheOldRateThenReopensAtTheNewOne) {
  presenter.Run("MenuChangeBoudRate3");  // "38400 b/s"
  // 38400 has code 4, so the frame is 0xFF 0x34 0x04. The drain has to come before the close, so
  // that the frame leaves at the old rate.
  EXPECT_EQ(port.log,
            (Log{"byte 255", "byte 52", "byte 4", "drain", "close", "open /dev/ttyS0 38400"}));
  EXPECT_EQ(port.sent_at, (std::vector<int>{9600, 9600, 9600}));
  EXPECT_EQ(presenter.BaudRate(), 38400);
  EXPECT_TRUE(port.IsOpen());
}

TEST_F(BaudRate, EveryItemHasItsRate) {
  const int rates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (int code = 0; code < 7; ++code) {
    presenter.Run(static_cast<ids::Menu>(RateMenuId(code)));
    EXPECT_EQ(presenter.BaudRate(), rates[code]) << code;
  }
}

TEST_F(BaudRate, DefaultSendsNineSixHundredAtEveryRateAndEndsAtNineSixHundred) {
  presenter.Run("MenuChangeBoudRate5");
  port.Forget();
  // Unticked by hand, so the check at the end passes only if the command itself sets the tick.
  view.MenuCheck(ids::kMenuBaud9600, false);

  presenter.Run(ids::kMenuDefaultBaudRate);

  Bytes frames;
  // The same frame, code 2 for 9600, once per rate: whichever of the seven rates the controller
  // listens at, one copy goes out at it.
  for (int i = 0; i < 7; ++i) frames.insert(frames.end(), {0xFF, 0x34, 0x02});
  ASSERT_EQ(port.bytes, frames);
  const std::vector<int> rates = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (std::size_t i = 0; i < 7; ++i) {
    // Bytes 3i and 3i + 2 are the first and last of frame i; for i = 2 these are bytes 6 and 8,
    // both sent at 9600.
    EXPECT_EQ(port.sent_at[i * 3], rates[i]);
    EXPECT_EQ(port.sent_at[i * 3 + 2], rates[i]);
  }
  EXPECT_EQ(port.log.back(), "open /dev/ttyS0 9600");
  EXPECT_EQ(presenter.BaudRate(), 9600);
  EXPECT_TRUE(view.MenuIsChecked(ids::kMenuBaud9600));
}

TEST_F(BaudRate, ChoosingAnotherPortKeepsTheRate) {
  presenter.Run("MenuChangeBoudRate2");  // "19200 b/s"
  port.Forget();
  presenter.Run("MenuOpenCOM1");
  // The log holds no byte entries: a change of port sends the controller no rate frame.
  EXPECT_EQ(port.log, (Log{"close", "open /dev/ttyS1 19200"}));
  EXPECT_EQ(presenter.BaudRate(), 19200);
}

TEST(BaudRateCodes, AnUnknownCodeChangesNothing) {
  test::Families f;
  // Calls the handler directly with codes on either side of 0 to 6 and one far beyond.
  for (int code : {-1, 7, 52}) f.settings.MenuChangeBoudRate(code);
  EXPECT_TRUE(f.port.log.empty());
  EXPECT_EQ(f.session.BaudRate(), 9600);
}

}  // namespace
}  // namespace pelkor::presenter
