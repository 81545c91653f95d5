/*
 * Checks how a channel's options, the send context, the check box and the stored position and
 * speed turn into the command sent. Each table row runs against a fresh ChannelOptions in which
 * just the flag arrays are written, and the result of CommandFor is compared whole. Two smaller
 * tests cover the on and off levels, and the two forms the options take: lists of selected
 * channels and one flag per channel, converted in both directions.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "channels/channel_options.h"

namespace pelkor::channels {

// Stays outside the unnamed namespace below because GoogleTest finds it by argument-dependent
// lookup, which would not look in there.
void PrintTo(const ChannelCommand& c, std::ostream* os) {
  *os << "{position " << c.position << ", speed " << c.speed << ", inverted " << c.inverted << "}";
}

namespace {

// Rows fill the fields by position, with three bools and then two ints side by side, so two
// swapped values still compile.
struct Case {
  const char* what;
  SendContext context;
  bool inverted;   // the channel's inversion option
  bool two_state;  // the channel's two-state option
  bool on;         // the check box (kLive only)
  int position;
  int speed;
  // On a two-state channel inversion swaps the position, 0 for 1001, and the flag stays false; on
  // a proportional one that is on, the position stays and the flag is set.
  ChannelCommand sent;
};

constexpr auto kLive = SendContext::kLive;
constexpr auto kShown = SendContext::kSceneDisplay;
constexpr auto kProgram = SendContext::kProgram;

// A live proportional channel switched off ignores its own values: 300 at speed 7 becomes 0 at
// speed 20, or 1001 when inverted. Rows of the other two contexts leave `on` false even where the
// channel counts as on, so the answer there must come from the position.
const Case kCases[] = {
    // Live strips: the check box decides.
    {"proportional on", kLive, false, false, true, 300, 7, {300, 7, false}},
    {"proportional on, inverted", kLive, true, false, true, 300, 7, {300, 7, true}},
    {"proportional switched off", kLive, false, false, false, 300, 7, {0, 20, false}},
    {"proportional switched off, inverted", kLive, true, false, false, 300, 7, {1001, 20, false}},
    {"two-state on", kLive, false, true, true, 1, 1, {1001, 20, false}},
    {"two-state off", kLive, false, true, false, 0, 1, {0, 20, false}},
    {"two-state on, inverted", kLive, true, true, true, 1, 1, {0, 20, false}},
    {"two-state off, inverted", kLive, true, true, false, 0, 1, {1001, 20, false}},
    // A scene shown: a stored position other than 0 is on.
    {"shown on", kShown, false, false, false, 500, 20, {500, 20, false}},
    {"shown on, inverted", kShown, true, false, false, 1, 3, {1, 3, true}},
    {"shown off: 0 at speed 20", kShown, false, false, false, 0, 0, {0, 20, false}},
    {"shown off, inverted: still 0", kShown, true, false, false, 0, 0, {0, 20, false}},
    {"shown two-state on", kShown, false, true, false, 1, 1, {1001, 20, false}},
    {"shown two-state off", kShown, false, true, false, 0, 0, {0, 20, false}},
    {"shown two-state on, inverted", kShown, true, true, false, 1, 1, {0, 20, false}},
    {"shown two-state off, inverted", kShown, true, true, false, 0, 0, {1001, 20, false}},
    {"shown two-state, foreign value 7 is on", kShown, false, true, false, 7, 0, {1001, 20, false}},
    // A program step: stored values as they are.
    {"program proportional", kProgram, false, false, false, 999, 20, {999, 20, false}},
    {"program proportional off, inverted", kProgram, true, false, false, 0, 0, {0, 0, true}},
    {"program two-state on", kProgram, false, true, false, 1, 1, {1001, 20, false}},
    {"program two-state off, inverted", kProgram, true, true, false, 0, 0, {1001, 20, false}},
    {"program two-state on, inverted", kProgram, true, true, false, 1, 1, {0, 20, false}},
};

TEST(CommandFor, SendsWhatTheChannelOptionsSay) {
  for (const Case& c : kCases) {
    // The same channel at both ends of the strip row, so an index mix-up shows.
    for (int index : {0, 17}) {
      ChannelOptions options;
      options.ChannelInverted[static_cast<std::size_t>(index)] = c.inverted;
      options.ChannelBinary[static_cast<std::size_t>(index)] = c.two_state;
      // The neighbour has the opposite options; they must not leak into this channel.
      const int other = index == 0 ? 1 : 16;
      options.ChannelInverted[static_cast<std::size_t>(other)] = !c.inverted;
      options.ChannelBinary[static_cast<std::size_t>(other)] = !c.two_state;
      EXPECT_EQ(CommandFor(options, index, c.context, c.on, c.position, c.speed), c.sent)
          << c.what << " (channel index " << index << ")";
    }
  }
}

TEST(ChannelLevels, OnAndOffSwapForAnInvertedChannel) {
  EXPECT_EQ(OnLevel(false), 1001);
  EXPECT_EQ(OffLevel(false), 0);
  EXPECT_EQ(OnLevel(true), 0);
  EXPECT_EQ(OffLevel(true), 1001);
}

TEST(ChannelOptionsFlags, SelectionsAndFlagsAgreeBothWays) {
  ChannelOptions options;
  // Out of order, and with 18 and -1 outside the strip row: those two must set no flag.
  options.InvertedSelections = {4, 0, 17, 18, -1};
  options.BinarySelections = {3};
  options.RebuildFlags();
  for (int i = 0; i < kChannelCount; ++i) {
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(options.ChannelInverted[k], i == 0 || i == 4 || i == 17) << i;
    EXPECT_EQ(options.ChannelBinary[k], i == 3) << i;
  }
  ChannelOptions set;
  // A second object, so the lists checked below come from the flags: in ascending order, and
  // without 18 and -1.
  set.SetFlags(options.ChannelInverted, options.ChannelBinary);
  EXPECT_EQ(set.InvertedSelections, (std::vector<int>{0, 4, 17}));
  EXPECT_EQ(set.BinarySelections, (std::vector<int>{3}));
}

}  // namespace
}  // namespace pelkor::channels
