// The window's own icon: every size rendered at build time is built in and decodes.

#include "ui/app_icon.h"

#include <gtest/gtest.h>

#include <iterator>

namespace pelkor::test {
namespace {

TEST(AppIcon, EverySizeDecodes) {
  const wxIconBundle bundle = ui::AppIconBundle();
  const int sizes[] = {16, 22, 24, 32, 48, 64, 128, 256};
  ASSERT_EQ(bundle.GetIconCount(), static_cast<size_t>(std::size(sizes)));
  for (const int size : sizes) {
    const wxIcon icon = bundle.GetIcon(size, wxIconBundle::FALLBACK_NONE);
    ASSERT_TRUE(icon.IsOk()) << size;
    EXPECT_EQ(icon.GetWidth(), size);
    EXPECT_EQ(icon.GetHeight(), size);
  }
}

}  // namespace
}  // namespace pelkor::test
