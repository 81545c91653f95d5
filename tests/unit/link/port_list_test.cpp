#include "link/port_list.h"

#include <gtest/gtest.h>

namespace pelkor::link {
namespace {

TEST(PortList, SortsKeepsTenAndCountsAll) {
  std::vector<std::string> all;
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
}

}  // namespace
}  // namespace pelkor::link
