// The frames that show a scene and that stop the list, byte for byte.

#include "exec/scene_frames.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "link/byte_sink.h"
#include "scene_builder.h"

namespace pelkor::exec {
namespace {

using test::FromHex;
using test::MakeOptions;
using test::MakeTable;
using test::ToHex;

// Channels `first`..18 off (position 0, speed 20) at `address`.
std::string OffFrames(int first, int address) {
  std::string hex;
  for (int channel = first; channel <= 18; ++channel) {
    char frame[16];
    std::snprintf(frame, sizeof frame, "ff%02x0014%02x", channel, address);
    hex += frame;
  }
  return hex;
}

TEST(SceneFrames, EighteenMovesToTheScenesAddressByTheSceneDisplayRule) {
  const struct {
    int stored_address;
    int sent_address;
    const char* first_four;
  } cases[] = {
      // Channel 1 on at 500/20, 2 two-state on, 3 inverted at 100/5, 4 inverted two-state off.
      {3, 3, "ff017d1403 ff02fa5403 ff03e10503 ff04fa5403"},
      // 255 stands only in foreign files; the window's address field holds 254 at most.
      {255, 254, "ff017d14fe ff02fa54fe ff03e105fe ff04fa54fe"},
  };
  for (const auto& c : cases) {
    const scenes::SceneTable table =
        MakeTable({{c.stored_address, 10, {{1, 500, 20}, {2, 1, 1}, {3, 100, 5}}}});
    link::ByteRecorder out;
    SendScene(out, table[0], MakeOptions({3, 4}, {2, 4}));
    EXPECT_EQ(ToHex(out.bytes),
              ToHex(FromHex(std::string(c.first_four) + OffFrames(5, c.sent_address))))
        << c.stored_address;
  }
}

TEST(SceneFrames, StoppingTheListSwitchesEighteenChannelsOffAtAddressZero) {
  link::ByteRecorder out;
  SendPlaybackStop(out);
  EXPECT_EQ(ToHex(out.bytes), ToHex(FromHex(OffFrames(1, 0))));
}

}  // namespace
}  // namespace pelkor::exec
