// The decoder against the project's own frame builders, and against damaged byte streams.

#include "sim/decoder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "link/protocol.h"
#include "scene_builder.h"
#include "sim/events.h"

namespace pelkor::sim {
namespace {

using namespace std::chrono_literals;
using test::FromHex;

// Runs a frame builder against a recorder in place of a port, so the decoder is fed exactly the
// bytes the builder writes.
std::vector<std::uint8_t> Build(const std::function<void(link::ByteSink&)>& build) {
  link::ByteRecorder recorder;
  build(recorder);
  return recorder.bytes;
}

// Feeds every byte at `t`, then lets the line go quiet.
std::vector<Item> Decode(Decoder& decoder, const std::vector<std::uint8_t>& bytes,
                         TimePoint t = {}) {
  std::vector<Item> items;
  // All bytes carry the same time, so of several records after a ROM begin only the first would be
  // kept. A test that stores more of them has to feed its own times, as the 30 ms test does.
  for (std::uint8_t b : bytes) decoder.Feed(b, t, items);
  // The quiet closes what has no length of its own, such as a stray 99 after a frame. An
  // unfinished frame of a known kind stays in Pending(): ff057d is held, not reported.
  decoder.FlushIdle(items);
  return items;
}

// The fields a frame kind carries, as "kind field=value ...", so a table can say what it expects.
std::string Describe(const Item& i) {
  const std::string m = i.memory == ProgramMemory::kRam ? "ram" : "rom";
  const auto n = [](int v) { return std::to_string(v); };
  switch (i.kind) {
    case ItemKind::kMove:
      return "move @" + n(i.address) + " ch" + n(i.channel) + " " + n(i.position) + " s" +
             n(i.speed);
    case ItemKind::kSetAddress:
      return "set_address " + n(i.address);
    case ItemKind::kSetButton:
      return "set_button source " + n(i.source) + " count " + n(i.count);
    case ItemKind::kSetBaud:
      return "set_baud " + n(i.code);
    case ItemKind::kBegin:
      return "begin " + m + " @" + n(i.address);
    case ItemKind::kPause:
      return "pause @" + n(i.address);
    case ItemKind::kStop:
      return "stop @" + n(i.address);
    case ItemKind::kStart:
      return "start " + m + " @" + n(i.address) + " k" + n(i.k) + " x" + n(i.count);
    case ItemKind::kErase:
      return "erase " + m + " @" + n(i.address) + " k" + n(i.k);
    case ItemKind::kStep:
      return "step ch" + n(i.channel) + " " + n(i.position) + " s" + n(i.speed);
    case ItemKind::kDelay:
      return "delay " + n(i.time);
    case ItemKind::kEnd:
      return "end " + m + " @" + n(i.address);
    case ItemKind::kBadFrame:
      return std::string("bad ") + ReasonName(i.reason) + " " + Hex(i.bytes);
    case ItemKind::kOverrun:
      return "overrun " + Hex(i.bytes);
  }
  // Reached by a kind without a case above, so such an item fails its table row.
  return "?";
}

std::vector<std::string> DescribeAll(const std::vector<Item>& items) {
  std::vector<std::string> out;
  for (const Item& i : items) out.push_back(Describe(i));
  return out;
}

struct FrameCase {
  const char* name;
  std::function<void(link::ByteSink&)> build;
  const char* expected;
};

TEST(Decoder, EveryFrameTheProtocolBuildsDecodesToItsArguments) {
  // The bool of a move mirrors the position around 1000, so 999 is expected back as 1000 - 999 =
  // 1. Counts of 255 and 65535 must still give a single item: a 255 inside a count is data, while
  // in an address it starts a new frame, as the damage table below shows.
  const FrameCase cases[] = {
      {"move", [](auto& o) { link::MoveAddressCommend(o, 3, 5, 500, 20, false); },
       "move @3 ch5 500 s20"},
      {"inverted move", [](auto& o) { link::MoveAddressCommend(o, 0, 18, 999, 7, true); },
       "move @0 ch18 1 s7"},
      {"on level", [](auto& o) { link::MoveAddressCommend(o, 254, 1, 1001, 20, false); },
       "move @254 ch1 1001 s20"},
      {"set address", [](auto& o) { link::SetAddres(o, 254); }, "set_address 254"},
      {"push-button", [](auto& o) { link::SetButtonConfig(o, 300, 1); },
       "set_button source 1 count 300"},
      {"push-button 65535", [](auto& o) { link::SetButtonConfig(o, 65535, 0); },
       "set_button source 0 count 65535"},
      {"push-button 255", [](auto& o) { link::SetButtonConfig(o, 255, 0); },
       "set_button source 0 count 255"},
      {"baud", [](auto& o) { link::SetBaudRate(o, 4); }, "set_baud 4"},
      {"begin RAM", [](auto& o) { link::InitRAMProgram(o, 7); }, "begin ram @7"},
      {"begin ROM", [](auto& o) { link::InitROMProgram(o, 0); }, "begin rom @0"},
      {"pause", [](auto& o) { link::PauseProgram(o, 9); }, "pause @9"},
      {"stop", [](auto& o) { link::StopProgram(o, 9); }, "stop @9"},
      {"start RAM", [](auto& o) { link::StartRAMProgram(o, 1, 5, 3); }, "start ram @3 k1 x5"},
      {"start ROM looping", [](auto& o) { link::StartROMProgram(o, 1, 65535, 254); },
       "start rom @254 k1 x65535"},
      {"erase RAM", [](auto& o) { link::RemoveRAMProgram(o, 1, 0); }, "erase ram @0 k1"},
      {"erase ROM", [](auto& o) { link::RemoveROMProgram(o, 1, 12); }, "erase rom @12 k1"},
  };
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(c.name);
    Decoder decoder;
    const std::vector<std::uint8_t> bytes = Build(c.build);
    const std::vector<Item> items = Decode(decoder, bytes);
    // Has to hold before items[0] is read; the printed bytes show which frame was split or
    // dropped.
    ASSERT_EQ(items.size(), 1u) << test::ToHex(bytes);
    EXPECT_EQ(Describe(items[0]), c.expected);
    EXPECT_EQ(items[0].bytes, bytes);
    EXPECT_TRUE(decoder.Pending().empty());
  }
}

TEST(Decoder, StopAllIsEighteenMovesToOff) {
  Decoder decoder;
  const std::vector<Item> items = Decode(decoder, Build([](auto& o) { link::StopAll(o, 0); }));
  ASSERT_EQ(items.size(), 18u);
  // Channels are numbered from 1 and items from 0, so channel 18 is items[17]. Position 0 is the
  // off level.
  for (int ch = 1; ch <= 18; ++ch) {
    EXPECT_EQ(Describe(items[static_cast<std::size_t>(ch - 1)]),
              "move @0 ch" + std::to_string(ch) + " 0 s20");
  }
}

TEST(Decoder, AProgramIsReadAsRecordsUpToItsEndMarkerThenFramesAgain) {
  Decoder decoder;
  const auto bytes = Build([](auto& o) {
    link::InitRAMProgram(o, 2);
    link::ProgramCommend(o, 4, 1001, 20, false);
    link::TimeCommend(o, 65535);  // ff ff ff: 255 as data
    // Mirrored like a move: 1000 - 333 gives the 667 expected below.
    link::ProgramCommend(o, 1, 333, 0, true);
    link::TimeCommend(o, 300);
    link::CloseProgram(o);
    // Shows that the end marker really switched the decoder back to frames. Still inside the
    // program, the same ff 96 02 would be a delay record of 150 * 256 + 2 = 38402.
    link::PauseProgram(o, 2);
  });
  EXPECT_EQ(DescribeAll(Decode(decoder, bytes)),
            (std::vector<std::string>{"begin ram @2", "step ch4 1001 s20", "delay 65535",
                                      "step ch1 667 s0", "delay 300", "end ram @2", "pause @2"}));
  EXPECT_FALSE(decoder.Recording());
}

// Bytes and pending are hex, with spaces only to group them. Pending is what the decoder still
// holds once the line is quiet.
struct DamageCase {
  const char* name;
  const char* bytes;
  std::vector<std::string> expected;
  const char* pending;
};

TEST(Decoder, DamagedStreamsAreReportedWithTheirBytes) {
  // A position has ten bits: one whole byte and the top two bits of the next, whose lower six are
  // the speed. So 7d 14 is 125 * 4 + 0 = 500 at speed 20, and ff ff is 255 * 4 + 3 = 1023 at speed
  // 63. In the address case the third byte, 255, cuts ffc8 and starts a frame itself; the next ff
  // cuts that one as a lone sync, and ff9701 is then read whole.
  const DamageCase cases[] = {
      {"a frame cut by the next sync",
       "ff057d ff057d1403",
       {"bad cut ff057d", "move @3 ch5 500 s20"},
       ""},
      {"the 4-byte move of address 255", "ff04960a ff010014", {"bad cut ff04960a"}, "ff010014"},
      {"a lone sync", "ff ff3300 0001", {"bad cut ff", "set_button source 0 count 1"}, ""},
      {"stray bytes before a frame", "1234 ff3402", {"bad stray 1234", "set_baud 2"}, ""},
      {"stray bytes after a frame", "ff3402 99", {"set_baud 2", "bad stray 99"}, ""},
      {"an unknown command up to the next sync",
       "ff130102 ff9601",
       {"bad unknown_command ff130102", "pause @1"},
       ""},
      {"an end marker outside a program", "ff0000", {"bad unknown_command ff0000"}, ""},
      {"a sync in a frame's address",
       "ffc8ff ff9701",
       {"bad cut ffc8", "bad cut ff", "stop @1"},
       ""},
      {"255 inside a program",
       "ff6401 ffffff 01ffff ff0000",
       {"begin ram @1", "delay 65535", "step ch1 1023 s63", "end ram @1"},
       ""},
      {"a program without its end",
       "ff6505 017d14 ff00",
       {"begin rom @5", "step ch1 500 s20"},
       "ff00"},
      {"a frame not complete yet", "ff057d", {}, "ff057d"},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Decoder decoder;
    EXPECT_EQ(DescribeAll(Decode(decoder, FromHex(c.bytes))), c.expected);
    EXPECT_EQ(Hex(decoder.Pending()), c.pending);
  }
}

TEST(Decoder, AnEepromRecordComingWithin30msOfThePreviousIsLost) {
  Decoder decoder;
  const TimePoint t0{};
  std::vector<Item> items;
  // All bytes of one call arrive together, `at` after t0, so only the time between calls counts as
  // a gap.
  const auto feed = [&](const char* hex, Duration at) {
    for (std::uint8_t b : FromHex(hex)) decoder.Feed(b, t0 + at, items);
  };
  feed("ff6500", 0ms);
  feed("017d14", 0ms);   // right after the begin frame: no write under way
  feed("027d14", 29ms);  // lost
  // Accepted although a record came 1 ms before: a lost record starts no write of its own. This
  // one keeps the EEPROM busy until 60 ms, which is why the marker at 59 ms is lost.
  feed("037d14", 30ms);  // the first write is over
  feed("ff0000", 59ms);  // an end marker is lost too, and the recording goes on
  feed("ff000a", 61ms);
  feed("ff0000", 91ms);
  feed("ff6501", 91ms);  // the end marker started no write, nor does the begin frame
  feed("017d14", 91ms);
  EXPECT_EQ(DescribeAll(items),
            (std::vector<std::string>{"begin rom @0", "step ch1 500 s20", "overrun 027d14",
                                      "step ch3 500 s20", "overrun ff0000", "delay 10",
                                      "end rom @0", "begin rom @1", "step ch1 500 s20"}));
  // Counted from the record stored at 0 ms; items[2] is the overrun of 027d14.
  EXPECT_EQ(items[2].gap, 29ms);
}

TEST(Decoder, RamRecordsMayComeBackToBack) {
  Decoder decoder;
  // Every byte has the same time here, which after a ROM begin would lose the second step and the
  // end marker.
  EXPECT_EQ(DescribeAll(Decode(decoder, FromHex("ff6400 017d14 027d14 ff0000"))),
            (std::vector<std::string>{"begin ram @0", "step ch1 500 s20", "step ch2 500 s20",
                                      "end ram @0"}));
}

}  // namespace
}  // namespace pelkor::sim
