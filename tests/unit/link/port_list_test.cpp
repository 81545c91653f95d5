/*
 * Checks how a list of serial ports is put together and worded. MakePortList sorts and cuts the
 * names, DescribePort turns facts about one adapter into a line of text, and PublishedPorts and
 * GetComs pick up links from a folder. The first tests need only literal names and facts, while
 * the last two make real links in a temporary folder.
 */
#include "link/port_list.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "temp_dir.h"

namespace pelkor::link {
namespace {

TEST(PortList, SortsKeepsTenAndCountsAll) {
  std::vector<std::string> all;
  // Names go in descending, so the ascending result cannot come from the input order. The zero
  // padding makes text order equal number order, which leaves 11 and 12 as the two that are cut
  // but still counted.
  for (int i = 12; i >= 1; --i)
    all.push_back("/dev/ttyUSB" + std::string(i < 10 ? "0" : "") + std::to_string(i));
  const PortList list = MakePortList(all);
  EXPECT_EQ(list.count, 12);
  ASSERT_EQ(list.names.size(), 10u);
  EXPECT_EQ(list.names.front(), "/dev/ttyUSB01");
  EXPECT_EQ(list.names.back(), "/dev/ttyUSB10");
}

TEST(PortList, EmptyWhenNoPorts) {
  const PortList list = MakePortList({});
  EXPECT_EQ(list.count, 0);
  EXPECT_TRUE(list.names.empty());
  EXPECT_TRUE(list.descriptions.empty());
}

TEST(PortList, OneDescriptionPerKeptPort) {
  // Twelve names exceed the limit of ten, so the two lists must still match in length after the
  // cut.
  const PortList list = MakePortList(std::vector<std::string>(12, "/dev/ttyUSB0"));
  EXPECT_EQ(list.descriptions.size(), list.names.size());
}

TEST(PortList, DescribesWhatTheAdapterSays) {
  struct Case {
    PortFacts facts;
    std::string expected;
  };
  // Where the second and fourth strings are equal, the text appears once; in the Gadget row they
  // differ and both appear. Ids print as four lower-case hex digits (0x0043 gives 0043), and -1
  // leaves the USB part out.
  const Case cases[] = {
      {{"/dev/ttyUSB0", "FT232R USB UART", "FTDI", "FT232R USB UART", "A50285BI", 0x0403, 0x6001,
        ""},
       "FT232R USB UART (FTDI, USB 0403:6001, S/N A50285BI)"},
      // Two identical adapters without serial numbers still differ by device name; the ids remain.
      {{"/dev/ttyUSB1", "USB Serial", "", "USB Serial", "", 0x1a86, 0x7523, ""},
       "USB Serial (USB 1a86:7523)"},
      {{"/dev/ttyACM0", "", "Arduino (www.arduino.cc)", "", "", 0x2341, 0x0043, ""},
       "Arduino (www.arduino.cc), USB 2341:0043"},
      {{"/dev/ttyUSB2", "Gadget", "Maker", "Other product", "", -1, -1, ""},
       "Gadget (Maker, Other product)"},
      {{"/dev/rfcomm0", "rfcomm0", "", "", "", -1, -1, "00:11:22:33:44:55"},
       "Bluetooth 00:11:22:33:44:55"},
      // A native port is described by its own device name: nothing to add.
      {{"/dev/ttyS0", "ttyS0", "", "", "", -1, -1, ""}, ""},
      {{"/dev/pts/3", "", "", "", "", -1, -1, ""}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DescribePort(c.facts), c.expected) << c.facts.name;
  }
}

TEST(PortList, PublishedPortsComeAfterTheHardwareOnesAndCountTowardsTheTen) {
  std::vector<std::string> hardware;
  // Nine hardware names leave one place of the ten, so only sim0, the first published name once
  // sorted, gets in: 9 + 2 are counted, 9 + 1 kept.
  for (int i = 9; i >= 1; --i) hardware.push_back("/dev/ttyS" + std::to_string(i));
  const PortList list = MakePortList(hardware, {"/run/p/sim1", "/run/p/sim0"});
  EXPECT_EQ(list.count, 11);
  ASSERT_EQ(list.names.size(), 10u);
  EXPECT_EQ(list.names[8], "/dev/ttyS9");
  EXPECT_EQ(list.names[9], "/run/p/sim0");
}

// Only links to a device that is there: a program that died leaves its link dangling.
TEST(PortList, PublishedPortsAreTheLinksToDevicesThatExist) {
  test::TempDir dir;
  ASSERT_FALSE(dir.Path().empty());
  ASSERT_EQ(symlink("/dev/null", dir.File("sim1").c_str()), 0);
  ASSERT_EQ(symlink("/dev/null", dir.File("sim0").c_str()), 0);
  ASSERT_EQ(symlink("/dev/pts/does-not-exist", dir.File("gone").c_str()), 0);
  // The target exists, so only the leading dot can keep this link out.
  ASSERT_EQ(symlink("/dev/null", dir.File(".hidden").c_str()), 0);
  // Neither a regular file nor a link to one is listed: the target has to be a device, not merely
  // exist.
  std::ofstream(dir.File("plain")) << "not a port";
  ASSERT_EQ(symlink(dir.File("plain").c_str(), dir.File("to-file").c_str()), 0);
  EXPECT_EQ(PublishedPorts(dir.Path()),
            (std::vector<std::string>{dir.File("sim0"), dir.File("sim1")}));
  EXPECT_TRUE(PublishedPorts(dir.File("missing")).empty());
}

TEST(PortList, GetComsListsThePortsPublishedUnderTheRuntimeFolder) {
  test::TempDir runtime;
  ASSERT_FALSE(runtime.Path().empty());
  const char* saved = getenv("XDG_RUNTIME_DIR");
  // Copied before setenv, which may invalidate the pointer from getenv; afterwards the pointer
  // only tells set from unset.
  const std::string previous = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
  EXPECT_EQ(PublishedPortsDir(), runtime.Path() + "/pelkor/ports");
  ASSERT_EQ(mkdir(runtime.File("pelkor").c_str(), 0700), 0);
  ASSERT_EQ(mkdir(PublishedPortsDir().c_str(), 0700), 0);
  const std::string port = PublishedPortsDir() + "/sim0";
  ASSERT_EQ(symlink("/dev/null", port.c_str()), 0);
  const PortList list = GetComs();
  // Put back before the checks on the list, because a failing ASSERT leaves the test at once and
  // later tests share this environment.
  if (saved) {
    setenv("XDG_RUNTIME_DIR", previous.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  ASSERT_FALSE(list.names.empty());
  EXPECT_EQ(list.names.back(), port);
}

}  // namespace
}  // namespace pelkor::link
