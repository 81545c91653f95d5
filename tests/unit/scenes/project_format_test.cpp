/*
 * Checks the byte layout of a project in memory, in both directions. The data is a block of 36
 * option bytes, two per channel, followed by records that hold a length byte, the name and 57
 * bytes of values; on disk each 0x0A gets a 0x0D in front. Logical and ToDisk build such bytes
 * without the encoder, so the decoder can be tested on input the encoder would not produce, while
 * the round trips run both against each other. Damaged input still decodes successfully, and the
 * tests compare the list of warnings that comes with it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "link/commands.h"
#include "scenes/project_file.h"

namespace pelkor::scenes {

// GoogleTest finds this printer by argument-dependent lookup, which searches the namespace of
// ReadWarning but not an unnamed namespace inside it. Moved below, it would no longer be found and
// a failed comparison would print something less readable.
void PrintTo(const ReadWarning& w, std::ostream* os) {
  *os << DescribeReadWarning(w);
}

namespace {

using Bytes = std::vector<std::uint8_t>;
using channels::ChannelOptions;

// One scene "Start", address 1, delay 10; channel 1 on at 500 speed 20; channel 4 two-state and
// on; channel 3 inverted and off. The delay's low byte 0x0A is stored as 0D 0A.
const Bytes kWorkedExample = [] {
  // The first 36 bytes are the options, an inverted and a two-state flag for each channel in turn:
  // index 4 is channel 3 inverted, index 7 is channel 4 two-state. Then come the length 5, the
  // name, address 01 and delay 00 0A with its escape. Channel 1 is 01 F4 14, which is 500 at speed
  // 20; channels 2 and 3 are zero, and channel 4 is 00 01 01.
  Bytes b = {0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00,
             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
             0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
             0x05, 0x53, 0x74, 0x61, 0x72, 0x74, 0x01, 0x00, 0x0D, 0x0A, 0x01, 0xF4,
             0x14, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x01};
  // The total is 36 option bytes, 6 for the name with its length, 1 for the address, 3 for the
  // escaped delay and 18 times 3 for the channels, which makes 100.
  b.resize(100, 0x00);
  return b;
}();

struct Project {
  std::unique_ptr<SceneTable> table = std::make_unique<SceneTable>();
  ChannelOptions options;
};

// The selections hold channel indexes from 0, so 2 is channel 3 and 3 is channel 4. They are
// filled in directly, so RebuildFlags has to come after them to bring the flags per channel into
// line.
Project WorkedExampleProject() {
  Project p;
  Scene& s = (*p.table)[0];
  s.Name = "Start";
  s.Address = 1;
  s.Delay = 10;
  s.Position[0] = 500;
  s.Speed[0] = 20;
  s.Position[3] = 1;
  s.Speed[3] = 1;
  p.options.InvertedSelections = {2};
  p.options.BinarySelections = {3};
  p.options.RebuildFlags();
  return p;
}

// Drops the warnings and keeps the project, so tests that care about warnings call DecodeProject
// themselves. A failed decode is recorded without stopping the caller.
Project Decode(const Bytes& disk) {
  Project p;
  const FileResult r = DecodeProject(disk.data(), disk.size(), *p.table, p.options);
  EXPECT_TRUE(r) << r.error;
  return p;
}

// Builds on-disk bytes by hand: header flags, then records of (name, address, delay, channels).
struct RawRecord {
  std::string name;
  std::uint8_t address = 0;
  std::uint16_t delay = 0;
  std::uint16_t position0 = 0;  // channel 1; the other channels are 0
  std::uint8_t speed0 = 0;
};

// Lays out the bytes before any line feed is escaped. Two-byte values go high byte first, and the
// 17 channels that RawRecord does not carry are filled with 51 zeros. A record therefore takes 58
// bytes plus its name, 59 for a name of one letter; the byte counts expected in the warnings below
// rest on that.
Bytes Logical(const std::vector<std::uint8_t>& header, const std::vector<RawRecord>& records) {
  Bytes b = header;
  for (const RawRecord& r : records) {
    b.push_back(static_cast<std::uint8_t>(r.name.size()));
    b.insert(b.end(), r.name.begin(), r.name.end());
    b.push_back(r.address);
    b.push_back(static_cast<std::uint8_t>(r.delay >> 8));
    b.push_back(static_cast<std::uint8_t>(r.delay & 0xFF));
    b.push_back(static_cast<std::uint8_t>(r.position0 >> 8));
    b.push_back(static_cast<std::uint8_t>(r.position0 & 0xFF));
    b.push_back(r.speed0);
    b.resize(b.size() + 3 * 17, 0);
  }
  return b;
}

// A 0x0D gets no escape of its own. It can still be told apart on reading, because a real CR LF
// pair becomes 0D 0D 0A.
Bytes ToDisk(const Bytes& logical) {
  Bytes disk;
  for (std::uint8_t b : logical) {
    if (b == 0x0A) disk.push_back(0x0D);
    disk.push_back(b);
  }
  return disk;
}

TEST(ProjectFormat, WorkedExampleEncodesByteForByte) {
  const Project p = WorkedExampleProject();
  EXPECT_EQ(EncodeProject(*p.table, p.options), kWorkedExample);
}

TEST(ProjectFormat, WorkedExampleDecodesToItsScene) {
  const Project expected = WorkedExampleProject();
  const Project p = Decode(kWorkedExample);
  EXPECT_EQ(p.options, expected.options);
  EXPECT_EQ(p.table->CountInUse(), 1);
  for (int i = 0; i < kSceneCapacity; ++i) ASSERT_EQ((*p.table)[i], (*expected.table)[i]) << i;
}

// Ties the fixture file to the array above, so a change to one without the other fails here.
TEST(ProjectFormat, WorkedExampleFixtureHoldsTheSameBytes) {
  std::ifstream in(std::string(PELKOR_FIXTURES) + "/worked_example.srv", std::ios::binary);
  const Bytes fixture((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(fixture, kWorkedExample);
}

TEST(ProjectFormat, RandomTablesRoundTrip) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937 rng(20240611);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 20; ++round) {
    Project p;
    // The first round fills the table completely, so the end of the list is also tested where no
    // empty slot follows it.
    const int count = round == 0 ? kSceneCapacity : pick(0, 300);
    for (int s = 0; s < count; ++s) {
      Scene& scene = (*p.table)[s];
      const int length = s % 3 == 0 ? pick(1, 255) : pick(1, 12);
      // Names start from at least one byte, since an empty name would end the list early and the
      // count below would not match.
      for (int i = 0; i < length; ++i) scene.Name += static_cast<char>(pick(1, 255));
      if (s % 7 == 0) scene.Name += "Zażółć gęślą jaźń";  // UTF-8 bytes are bytes too
      // The added text can push a name past what one length byte can express. The cut may fall
      // inside a UTF-8 character, which does no harm because names are compared as bytes.
      if (scene.Name.size() > kMaxNameBytes) scene.Name.resize(kMaxNameBytes);
      // Every value a scene may hold, also those the window never stores together (a channel
      // off at a speed, on at speed 0, a two-state channel at 999).
      scene.Address = static_cast<std::uint8_t>(pick(0, link::kMaxAddress));
      scene.Delay = pick(0, link::kMaxDelay);
      for (int j = 0; j < kChannelCount; ++j) {
        scene.Position[static_cast<std::size_t>(j)] =
            pick(0, 3) == 0 ? 0 : pick(0, channels::kMaxPosition);
        scene.Speed[static_cast<std::size_t>(j)] = pick(0, channels::kMaxSpeed);
      }
    }
    std::array<bool, kChannelCount> inverted{};
    std::array<bool, kChannelCount> binary{};
    for (int j = 0; j < kChannelCount; ++j) {
      inverted[static_cast<std::size_t>(j)] = pick(0, 1) == 1;
      binary[static_cast<std::size_t>(j)] = pick(0, 1) == 1;
    }
    p.options.SetFlags(inverted, binary);

    const Bytes disk = EncodeProject(*p.table, p.options);
    const Project back = Decode(disk);
    ASSERT_EQ(back.options, p.options) << "round " << round;
    ASSERT_EQ(back.table->CountInUse(), count) << "round " << round;
    for (int i = 0; i < kSceneCapacity; ++i) {
      ASSERT_EQ((*back.table)[i], (*p.table)[i]) << "round " << round << " scene " << i;
    }
    // Encoding the decoded project again must give the same bytes, so opening and saving an
    // unchanged project leaves its file as it was.
    ASSERT_EQ(EncodeProject(*back.table, back.options), disk);
  }
}

TEST(ProjectFormat, LineFeedBytesInValuesAreEscapedAndRestored) {
  // 266, 522 and 778 are 0x010A, 0x020A and 0x030A, with the line feed in the low byte; 0x0A0A has
  // it in both. 0x0D0A holds a genuine CR before the line feed, so it is stored as 0D 0D 0A and
  // must come back as two bytes.
  for (int value : {10, 266, 522, 778, 0x0A0A, 0x0D0A}) {
    Project p;
    Scene& s = (*p.table)[0];
    // The name ends in CR and the address that follows is 0x0A. Together they are stored as 0D 0D
    // 0A, so the pair crosses a field border and must not shrink to a single line feed.
    s.Name = "a\nb\r\nc\r";
    s.Address = 0x0A;
    s.Delay = value;
    // A position's high byte is 3 at most; the delay carries the larger values.
    for (int j = 0; j < kChannelCount; ++j) {
      s.Position[static_cast<std::size_t>(j)] = value > channels::kMaxPosition ? 0x30A : value;
      s.Speed[static_cast<std::size_t>(j)] = 0x0A;
    }
    p.options.SetFlags({}, {});
    const Bytes disk = EncodeProject(*p.table, p.options);
    for (std::size_t i = 0; i < disk.size(); ++i) {
      if (disk[i] == 0x0A) {
        ASSERT_TRUE(i > 0 && disk[i - 1] == 0x0D) << "bare 0x0A at " << i;
      }
    }
    const Project back = Decode(disk);
    EXPECT_EQ((*back.table)[0], s) << value;
  }
}

TEST(ProjectFormat, OnDiskTranslationCases) {
  struct Case {
    const char* what;
    Bytes tail;        // bytes of the name as stored on disk (after the length byte)
    std::string name;  // the name read back
  };
  const Case cases[] = {
      {"CR LF reads as LF", {0x0D, 0x0A, 'x'}, "\nx"},
      {"bare LF from another tool reads as LF", {0x0A, 'x'}, "\nx"},
      {"CR not followed by LF is itself", {0x0D, 'x'}, "\rx"},
      {"CR CR LF is CR then LF", {0x0D, 0x0D, 0x0A}, "\r\n"},
      {"CR LF LF is two LFs", {0x0D, 0x0A, 0x0A}, "\n\n"},
  };
  for (const Case& c : cases) {
    Bytes disk(36, 0);
    // The length counts the bytes after translation, not those on disk: in the first case three
    // stored bytes make a name of length 2. Counting the stored bytes would take the address into
    // the name.
    disk.push_back(static_cast<std::uint8_t>(c.name.size()));
    disk.insert(disk.end(), c.tail.begin(), c.tail.end());
    disk.resize(disk.size() + 57, 0);
    const Project p = Decode(disk);
    EXPECT_EQ((*p.table)[0].Name, c.name) << c.what;
    EXPECT_EQ(p.table->CountInUse(), 1) << c.what;
  }
  // A CR as the very last byte has nothing after it and stays a CR.
  Bytes disk = ToDisk(Logical(Bytes(36, 0), {{"n", 0, 0, 0, 0}}));
  // The last byte of a record is the speed of channel 18, hence index 17 below. Its value 13 is
  // within the speed range, so it is not clamped.
  disk.back() = 0x0D;
  EXPECT_EQ((*Decode(disk).table)[0].Speed[17], 0x0D);
}

TEST(ProjectFormat, HeaderFlagsOfAnyNonZeroValueReadAsTrueAndWriteAsOne) {
  Bytes header(36, 0);
  header[0] = 0xFF;   // channel 1 inverted
  header[3] = 0x02;   // channel 2 two-state
  header[34] = 0x80;  // channel 18 inverted
  header[35] = 0x0A;  // channel 18 two-state (stored as 0D 0A)
  const Project p = Decode(ToDisk(header));
  EXPECT_EQ(p.options.InvertedSelections, (std::vector<int>{0, 17}));
  EXPECT_EQ(p.options.BinarySelections, (std::vector<int>{1, 17}));
  EXPECT_TRUE(p.options.ChannelInverted[0] && p.options.ChannelBinary[1]);
  // No scene was read, so the output is the option block alone, 36 bytes with nothing after it.
  const Bytes again = EncodeProject(*p.table, p.options);
  Bytes expected(36, 0);
  expected[0] = expected[3] = expected[34] = expected[35] = 1;
  EXPECT_EQ(again, expected);
}

TEST(ProjectFormat, DamagedInputIsReadAsFarAsItIsSound) {
  const Bytes header(36, 0);
  Bytes flags(36, 0);
  flags[0] = 1;
  const RawRecord a{"A", 1, 2, 3, 4};
  const RawRecord b{"B", 5, 6, 7, 8};
  const RawRecord empty{"", 9, 9, 9, 9};
  auto cut = [](Bytes bytes, std::size_t drop) {
    bytes.resize(bytes.size() - drop);
    return bytes;
  };
  // The length byte promises 200 bytes but 10 follow. The warning counts what is left of the
  // record, the length byte included, which gives 11.
  Bytes name_past_end = Logical(header, {a});
  name_past_end.push_back(200);
  name_past_end.insert(name_past_end.end(), 10, 'x');
  const auto plus = [](Bytes bytes, const std::string& tail) {
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
  };
  // Index 0 holds a plain 1 and is not odd; the 2 and the 0xFF are, so the warning counts two.
  Bytes odd_flags = flags;
  odd_flags[5] = 2;
  odd_flags[7] = 0xFF;
  using P = ReadProblem;
  struct Case {
    const char* what;
    Bytes logical;
    std::vector<std::string> names;
    bool channel1_inverted;
    std::vector<ReadWarning> warnings;
  };
  // A warning gives the problem, the scene index from 0 or -1, and a count, then for values out of
  // range the channel index and the first value found. For cut or trailing data the count is in
  // bytes: record B takes 59, so dropping one leaves 58. An empty name ends the list and the rest
  // is counted from its length byte, 58 for that record plus 59 for the next, which makes 117. For
  // values it is how many were too high: positions 1000 and 5000 give 2, reported at scene 2 with
  // 1000.
  const Case cases[] = {
      {"empty data: one empty scene", {}, {kEmptySceneName}, false, {{P::kEmpty, -1, 0}}},
      {"header only: no scene", header, {}, false, {}},
      {"header cut short: missing flags are 0",
       Bytes{1, 0, 0},
       {},
       true,
       {{P::kShortOptions, -1, 3}}},
      {"header cut short by one byte", cut(flags, 1), {}, true, {{P::kShortOptions, -1, 35}}},
      {"record cut short in its channels is dropped",
       cut(Logical(header, {a, b}), 1),
       {"A"},
       false,
       {{P::kCutRecord, 1, 58}}},
      {"record cut short after its length byte",
       cut(Logical(header, {a, b}), 58),
       {"A"},
       false,
       {{P::kCutRecord, 1, 1}}},
      {"record whose name runs past the end",
       name_past_end,
       {"A"},
       false,
       {{P::kCutRecord, 1, 11}}},
      {"text after the last record reads as a record cut short",
       plus(Logical(header, {a}), "xyz"),
       {"A"},
       false,
       {{P::kCutRecord, 1, 3}}},
      {"zero bytes after the last record",
       plus(Logical(header, {a}), std::string(3, '\0')),
       {"A"},
       false,
       {{P::kBytesAfterList, 1, 3}}},
      {"zero-length name ends the list",
       Logical(header, {a, empty, b}),
       {"A"},
       false,
       {{P::kBytesAfterList, 1, 117}}},
      {"zero-length first name: empty list",
       Logical(flags, {empty, a}),
       {},
       true,
       {{P::kBytesAfterList, 0, 117}}},
      {"names with control bytes are kept",
       Logical(header, {a, {"A\tB", 1, 2, 3, 4}, {"\x1b[2J", 1, 2, 3, 4}}),
       {"A", "A\tB", "\x1b[2J"},
       false,
       {{P::kControlBytes, 1, 2}}},
      {"values above their range, each kind with its first",
       Logical(header, {a,
                        {"C", 255, 0, 0, 0},
                        {"D", 1, 0, 1000, 4},
                        b,
                        {"E", 1, 0, 3, 21},
                        {"F", 1, 0, 5000, 255}}),
       {"A", "C", "D", "B", "E", "F"},
       false,
       {{P::kAddressOutOfRange, 1, 1, -1, 255},
        {P::kPositionOutOfRange, 2, 2, 0, 1000},
        {P::kSpeedOutOfRange, 4, 2, 0, 21}}},
      {"option bytes other than 0 and 1",
       Logical(odd_flags, {a}),
       {"A"},
       true,
       {{P::kOddOptionBytes, -1, 2}}},
      {"every kind at once, in a fixed order",
       cut(Logical(odd_flags, {{"\x7f", 0, 0, 999, 20}, {"F", 254, 0, 999, 255}, a}), 2),
       {"\x7f", "F"},
       true,
       {{P::kOddOptionBytes, -1, 2},
        {P::kCutRecord, 2, 57},
        {P::kControlBytes, 0, 1},
        {P::kSpeedOutOfRange, 1, 1, 0, 255}}},
  };
  for (const Case& c : cases) {
    // Table and options start with leftovers: a name far down the table and channel 1 set as
    // two-state. No case sets that flag, so a decode that merged into the old state instead of
    // replacing it would fail the checks at the end of the loop.
    Project p;
    (*p.table)[1500].Name = "left over from before";
    p.options.SetFlags({}, {true});
    const Bytes disk = ToDisk(c.logical);
    const FileResult result = DecodeProject(disk.data(), disk.size(), *p.table, p.options);
    ASSERT_TRUE(result) << c.what;
    EXPECT_EQ(result.warnings, c.warnings) << c.what;
    const Project& r = p;
    const int n = r.table->CountInUse();
    ASSERT_EQ(n, static_cast<int>(c.names.size())) << c.what;
    for (int i = 0; i < n; ++i) EXPECT_EQ((*r.table)[i].Name, c.names[static_cast<std::size_t>(i)]);
    for (int i = n; i < kSceneCapacity; ++i) {
      ASSERT_EQ((*r.table)[i], Scene{}) << c.what << ": record " << i << " not cleared";
    }
    EXPECT_EQ(r.options.ChannelInverted[0], c.channel1_inverted) << c.what;
    EXPECT_FALSE(r.options.ChannelBinary[0]) << c.what;
  }
}

// Left as read, these would reach the line truncated (5000 as 904) or put a sync byte inside a
// move frame (speed 255): each is set to the highest its range holds, what the window shows.
TEST(ProjectFormat, ValuesAboveTheirRangeAreSetToTheHighest) {
  Project p;
  Scene& damaged = (*p.table)[0];
  damaged.Name = "x";
  damaged.Address = 255;
  damaged.Position = {5000, 999, 1000, 0};
  damaged.Position[17] = 65535;
  damaged.Speed = {255, 20, 21, 63};
  // The writer stores these values unclamped as long as they fit their bytes, which is how the
  // damaged values reach the decoder.
  const Bytes disk = EncodeProject(*p.table, p.options);
  Project back;
  const FileResult r = DecodeProject(disk.data(), disk.size(), *back.table, back.options);
  // Positions 5000, 1000 and 65535 are above 999, and speeds 255, 21 and 63 are above 20. Each
  // kind gives one warning with the count 3 and the first offender, on channel index 0; values
  // exactly at the limit are not counted.
  EXPECT_EQ(r.warnings, (std::vector<ReadWarning>{{ReadProblem::kAddressOutOfRange, 0, 1, -1, 255},
                                                  {ReadProblem::kPositionOutOfRange, 0, 3, 0, 5000},
                                                  {ReadProblem::kSpeedOutOfRange, 0, 3, 0, 255}}));
  Scene kept = damaged;
  kept.Address = 254;
  kept.Position = {999, 999, 999, 0};
  kept.Position[17] = 999;
  kept.Speed = {20, 20, 20, 20};
  EXPECT_EQ((*back.table)[0], kept);
}

TEST(ProjectFormat, RecordsPastTheTableAreIgnored) {
  // Five records more than the table holds. The last one has a longer name, so the ignored bytes
  // are four records of 59 and one of 62.
  std::vector<RawRecord> records(kSceneCapacity + 5, RawRecord{"s", 1, 2, 3, 4});
  records.back().name = "last";
  const Bytes disk = ToDisk(Logical(Bytes(36, 0), records));
  const Project p = Decode(disk);
  EXPECT_EQ(p.table->CountInUse(), kSceneCapacity);
  EXPECT_EQ((*p.table)[kSceneCapacity - 1].Name, "s");
  Project again;
  // A second decode, because Decode does not hand back the warnings.
  const FileResult r = DecodeProject(disk.data(), disk.size(), *again.table, again.options);
  EXPECT_EQ(r.warnings,
            (std::vector<ReadWarning>{{ReadProblem::kBeyondCapacity, -1, 4 * 59 + 62}}));
}

TEST(ProjectFormat, RandomBytesAlwaysGiveAWarning) {
  std::mt19937 rng(4099);
  for (int round = 0; round < 200; ++round) {
    Bytes disk(std::uniform_int_distribution<std::size_t>(1, 3000)(rng));
    // Data of fewer than 36 bytes lacks part of the option block, and longer data would need 36
    // option bytes that are all 0 or 1 to escape a warning there. With this fixed seed the outcome
    // is the same on each run.
    for (std::uint8_t& b : disk) b = static_cast<std::uint8_t>(rng());
    Project p;
    const FileResult r = DecodeProject(disk.data(), disk.size(), *p.table, p.options);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r.warnings.empty()) << "round " << round << ", " << disk.size() << " bytes";
  }
}

TEST(ProjectFormat, WhatTheWindowCanHoldReadsWithoutAWarning) {
  std::mt19937 rng(1213);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int round = 0; round < 12; ++round) {
    Project p;
    // Round 0 fills the table and round 1 leaves it empty, so both ends of the range are covered
    // whatever the generator gives.
    const int count = round == 0 ? kSceneCapacity : round == 1 ? 0 : pick(1, 200);
    for (int s = 0; s < count; ++s) {
      Scene& scene = (*p.table)[s];
      const int length = pick(1, s % 5 == 0 ? static_cast<int>(kMaxNameBytes) : 12);
      for (int i = 0; i < length; ++i) {
        // The range starts above the control bytes, and 0x7F is swapped for 0xFF because it counts
        // as a control byte too. Either kind in a name would bring a warning.
        const int b = pick(0x20, 0xFE);
        scene.Name += static_cast<char>(b == 0x7F ? 0xFF : b);
      }
      scene.Address = static_cast<std::uint8_t>(pick(0, link::kMaxAddress));
      scene.Delay = pick(0, link::kMaxDelay);
      for (std::size_t j = 0; j < scene.Position.size(); ++j) {
        // A channel here is either off with both values 0, or on with both at least at their
        // minimum, unlike the round trip above, which mixes them freely.
        const bool on = pick(0, 1) == 1;
        scene.Position[j] = on ? pick(channels::kMinPosition, channels::kMaxPosition) : 0;
        scene.Speed[j] = on ? pick(channels::kMinSpeed, channels::kMaxSpeed) : 0;
      }
    }
    std::array<bool, kChannelCount> inverted{};
    std::array<bool, kChannelCount> binary{};
    for (std::size_t j = 0; j < inverted.size(); ++j) {
      inverted[j] = pick(0, 1) == 1;
      binary[j] = pick(0, 1) == 1;
    }
    p.options.SetFlags(inverted, binary);
    const Bytes disk = EncodeProject(*p.table, p.options);
    Project back;
    const FileResult r = DecodeProject(disk.data(), disk.size(), *back.table, back.options);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r.warnings.empty()) << "round " << round << ": "
                                    << DescribeReadWarning(r.warnings.front());
  }
  Project none;
  // Empty data is no project the writer makes: it lacks even the option block.
  const FileResult empty = DecodeProject(nullptr, 0, *none.table, none.options);
  EXPECT_EQ(empty.warnings, (std::vector<ReadWarning>{{ReadProblem::kEmpty, -1, 0}}));
  EXPECT_FALSE(DescribeReadWarning(empty.warnings.front()).empty());
  EXPECT_TRUE(
      DecodeProject(kWorkedExample.data(), kWorkedExample.size(), *none.table, none.options)
          .warnings.empty());
}

TEST(ProjectFormat, EachWarningIsDescribedInOneLine) {
  for (const ReadWarning& w : {ReadWarning{ReadProblem::kShortOptions, -1, 3},
                               ReadWarning{ReadProblem::kOddOptionBytes, -1, 1},
                               ReadWarning{ReadProblem::kCutRecord, 4, 17},
                               ReadWarning{ReadProblem::kBytesAfterList, 2, 1},
                               ReadWarning{ReadProblem::kBeyondCapacity, -1, 60},
                               ReadWarning{ReadProblem::kControlBytes, 0, 2},
                               ReadWarning{ReadProblem::kAddressOutOfRange, 7, 1, -1, 255},
                               ReadWarning{ReadProblem::kPositionOutOfRange, 7, 3, 4, 5000},
                               ReadWarning{ReadProblem::kSpeedOutOfRange, 7, 2, 4, 63}}) {
    const std::string text = DescribeReadWarning(w);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    // The warnings carry different kinds of counts, of bytes or of values, but the text has to
    // give the number in each case.
    EXPECT_NE(text.find(std::to_string(w.count)), std::string::npos) << text;
    // A scene goes by its number in the list, from 1.
    if (w.scene >= 0) {
      EXPECT_NE(text.find("scene " + std::to_string(w.scene + 1)), std::string::npos) << text;
    }
  }
}

TEST(ProjectFormat, OversizedDataIsRefusedAndChangesNothing) {
  Project p = WorkedExampleProject();
  // A Project owns its table through a unique_ptr and cannot be copied, so the state to compare
  // with is built a second time.
  const Project before = WorkedExampleProject();
  // One byte over the limit. The size has to be checked before the table or options are touched,
  // or the comparisons below would fail.
  const Bytes huge(kMaxProjectFileBytes + 1, 0x20);
  const FileResult r = DecodeProject(huge.data(), huge.size(), *p.table, p.options);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("more than any project"), std::string::npos) << r.error;
  EXPECT_EQ(p.options, before.options);
  EXPECT_EQ((*p.table)[0], (*before.table)[0]);
}

TEST(ProjectFormat, LargestProjectFitsTheSizeLimit) {
  Project p;
  for (int s = 0; s < kSceneCapacity; ++s) {
    Scene& scene = (*p.table)[s];
    // A name of the greatest length made of line feeds is the worst case for size, since each of
    // its bytes takes two on disk. The values below are chosen for the same reason, even where
    // they lie outside their range.
    scene.Name.assign(kMaxNameBytes, '\n');
    scene.Address = 0x0A;
    scene.Delay = 0x0A0A;
    scene.Position.fill(0x0A0A);
    scene.Speed.fill(0x0A);
  }
  std::array<bool, kChannelCount> all{};
  all.fill(true);
  p.options.SetFlags(all, all);
  const Bytes disk = EncodeProject(*p.table, p.options);
  // Every byte but the 0x01 flags and the 0xFF length bytes is a line feed and doubles on disk.
  EXPECT_EQ(disk.size(), 36 + 2 * static_cast<std::size_t>(kSceneCapacity) * 312 + kSceneCapacity);
  // Each record has 312 bytes that double, 255 of name and 57 of values, and one length byte that
  // does not, so it takes 625 bytes on disk. If a record grows, the size limit has to grow with
  // it, or the reader would refuse a full project.
  EXPECT_LE(disk.size(), kMaxProjectFileBytes);
  // Just the count is compared, because positions of 0x0A0A are 2570 and come back clamped to 999.
  const Project back = Decode(disk);
  EXPECT_EQ(back.table->CountInUse(), kSceneCapacity);
}

TEST(ProjectFormat, WriterStoresLowBitsAndStopsAtTheFirstEmptyName) {
  Project p;
  (*p.table)[0].Name = "x";
  (*p.table)[0].Delay = 0x12345;
  (*p.table)[0].Position[0] = 0x10203;
  (*p.table)[0].Speed[0] = 0x10A;
  (*p.table)[2].Name = "beyond an empty name";
  // Delay and position keep their low 16 bits and speed its low 8, so 0x12345 becomes 0x2345 and
  // 0x10A becomes 0x0A. Slot 1 has no name, which ends the list, and slot 2 is not written
  // although it has one.
  const Project back = Decode(EncodeProject(*p.table, p.options));
  EXPECT_EQ((*back.table)[0].Delay, 0x2345);
  EXPECT_EQ((*back.table)[0].Position[0], 0x0203);
  EXPECT_EQ((*back.table)[0].Speed[0], 0x0A);
  EXPECT_EQ(back.table->CountInUse(), 1);
  EXPECT_EQ((*back.table)[2], Scene{});
}

// The two markers belong to the table but not to the file, so a caller that opens a project has to
// set them itself.
TEST(ProjectFormat, ReadingLeavesCurrentAndLastSceneAlone) {
  Project p;
  p.table->CurrentScene = 7;
  p.table->LastScene = 9;
  ASSERT_TRUE(DecodeProject(kWorkedExample.data(), kWorkedExample.size(), *p.table, p.options));
  EXPECT_EQ(p.table->CurrentScene, 7);
  EXPECT_EQ(p.table->LastScene, 9);
}

}  // namespace
}  // namespace pelkor::scenes
