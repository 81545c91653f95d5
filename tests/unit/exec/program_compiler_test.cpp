/*
 * Turns small scene lists into controller programs and compares the bytes with expected hex. A
 * list goes through MakeTable and CompileProgram, which yields one run of records per address: a
 * begin frame, steps and delays, then an end marker. Fixed lists pin down the exact bytes for RAM
 * and ROM, while random lists are checked record by record for order, ranges and total time. The
 * tests share no state, so they can run in any order.
 */
#include "exec/program_compiler.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "program_examples.h"
#include "scene_builder.h"

namespace pelkor::exec {
namespace {

using test::FromHex;
using test::MakeOptions;
using test::MakeTable;
using test::SceneRow;
using test::ToHex;

// Gives the programs of all addresses as one hex string, in sending order. An empty list gives an
// empty string.
std::string CompiledHex(const std::vector<SceneRow>& scenes,
                        const channels::ChannelOptions& options, ProgramMemory memory) {
  return ToHex(CompileProgram(MakeTable(scenes), options, memory).Bytes());
}

TEST(CompileProgram, RamExampleWithATwoStateChannel) {
  const CompiledProgram program =
      CompileProgram(MakeTable(test::kRamExample), MakeOptions({}, test::kRamExampleTwoState),
                     ProgramMemory::kRam);
  // The expected text goes through FromHex and back so that both sides are spaced alike; spacing
  // in the example then cannot fail the test.
  EXPECT_EQ(ToHex(program.Bytes()), ToHex(FromHex(test::kRamExampleBytes)));
  EXPECT_EQ(program.PauseCount(), 0u);
}

TEST(CompileProgram, RomExampleWithTwoControllers) {
  const CompiledProgram program =
      CompileProgram(MakeTable(test::kTwoControllers), MakeOptions({}, {}), ProgramMemory::kRom);
  EXPECT_EQ(ToHex(program.Bytes()), ToHex(FromHex(test::kTwoControllersRom)));
  // A pause follows each step and delay record, never the begin frame or the end marker.
  std::string pauses;
  // One character per record makes a misplaced pause visible by its position: the expected string
  // is two programs of five records, each with pauses after its middle three.
  for (const ProgramRecord& r : program.records) pauses += r.pause_after ? 'P' : '-';
  EXPECT_EQ(pauses, "-PPP--PPP-");
}

struct EdgeCase {
  const char* name;
  std::vector<int> inverted;
  std::vector<int> two_state;
  // Each row is address, delay, then {channel, position, speed} for the channels in use; a channel
  // left out is off.
  std::vector<SceneRow> scenes;
  const char* expected;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) {
  *os << c.name;
}

class CompileEdgeCase : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(CompileEdgeCase, Bytes) {
  const EdgeCase& c = GetParam();
  EXPECT_EQ(CompiledHex(c.scenes, MakeOptions(c.inverted, c.two_state), ProgramMemory::kRam),
            ToHex(FromHex(c.expected)));
}

// A step is the channel byte, then position * 64 + speed as two bytes, high byte first: 500 at 20
// is 32020, hence 017d14. A two-state channel is sent as 1001 or 0 at speed 20 (fa54 or 0014),
// whatever speed the scene gives. Waits for other addresses are summed before splitting: 65535 + 1
// becomes ffffff ff0001. A scene's own delays stay separate records, as in ff0005 ff0005.
INSTANTIATE_TEST_SUITE_P(
    Cases, CompileEdgeCase,
    ::testing::Values(
        EdgeCase{"empty_list_sends_nothing", {}, {}, {}, ""},
        EdgeCase{"addresses_in_increasing_order",
                 {},
                 {},
                 {{5, 1, {{1, 500, 20}}}, {2, 2, {{1, 600, 20}}}},
                 "ff6402 ff0001 019614 ff0002 ff0000  ff6405 017d14 ff0001 ff0002 ff0000"},
        EdgeCase{"inverted_channel_off_records_1000_at_speed_0",
                 {1},
                 {},
                 {{0, 0, {{1, 500, 20}}}, {0, 0, {}}},
                 "ff6400 017d14 01fa00 ff0000"},
        EdgeCase{"inverted_channel_position_1_records_999",
                 {3},
                 {},
                 {{0, 0, {{3, 1, 7}}}},
                 "ff6400 03f9c7 ff0000"},
        EdgeCase{"two_state_on_only_at_position_1",
                 {},
                 {2},
                 {{0, 0, {{2, 1, 1}}}, {0, 0, {{2, 2, 1}}}, {0, 0, {{2, 1, 1}}}},
                 "ff6400 02fa54 020014 02fa54 ff0000"},
        EdgeCase{"inverted_two_state_swaps_levels",
                 {2},
                 {2},
                 {{0, 0, {{2, 1, 1}}}, {0, 0, {}}},
                 "ff6400 020014 02fa54 ff0000"},
        EdgeCase{
            "own_delay_65535", {}, {}, {{0, 65535, {{1, 500, 20}}}}, "ff6400 017d14 ffffff ff0000"},
        EdgeCase{"wait_over_65535_is_split",
                 {},
                 {},
                 {{1, 65535, {}}, {1, 1, {}}, {0, 0, {{1, 500, 20}}}},
                 "ff6400 ffffff ff0001 017d14 ff0000  ff6401 ffffff ff0001 ff0000"},
        EdgeCase{"delay_0_between_scenes_of_one_address",
                 {},
                 {},
                 {{0, 0, {{1, 500, 20}}}, {0, 0, {{1, 600, 20}}}},
                 "ff6400 017d14 019614 ff0000"},
        EdgeCase{"speed_only_change_is_recorded",
                 {},
                 {},
                 {{0, 0, {{1, 500, 20}}}, {0, 0, {{1, 500, 10}}}},
                 "ff6400 017d14 017d0a ff0000"},
        EdgeCase{"unchanged_scene_records_only_its_delay",
                 {},
                 {},
                 {{0, 5, {{1, 500, 20}}}, {0, 5, {{1, 500, 20}}}},
                 "ff6400 017d14 ff0005 ff0005 ff0000"},
        EdgeCase{"address_255_has_no_program_but_its_delay_counts",
                 {},
                 {},
                 {{255, 7, {{1, 500, 20}}}, {0, 3, {{1, 600, 20}}}, {255, 4, {}}},
                 "ff6400 ff0007 019614 ff0003 ff0004 ff0000"},
        EdgeCase{"only_address_255_sends_nothing", {}, {}, {{255, 7, {{1, 500, 20}}}}, ""},
        EdgeCase{"own_delay_over_65535_is_split_like_a_wait",
                 {},
                 {},
                 {{0, 2 * 65535 + 2, {}}},
                 "ff6400 ffffff ffffff ff0002 ff0000"},
        EdgeCase{"negative_delay_records_nothing",
                 {},
                 {},
                 {{0, -5, {{18, 999, 20}}}},
                 "ff6400 12f9d4 ff0000"}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

TEST(CompileProgram, ReadsOnlyTheListUpToLastScene) {
  scenes::SceneTable table = MakeTable({{0, 1, {}}, {3, 1, {}}});
  // Cuts off the scene at address 3, so neither a program for it nor a wait of 1 in address 0's
  // program may appear.
  table.LastScene = 0;
  EXPECT_EQ(ToHex(CompileProgram(table, {}, ProgramMemory::kRam).Bytes()), "ff6400 ff0001 ff0000");
}

// Every program spans the whole list: its own delays and its waits for the other addresses add up
// to the sum of all the list's delays, whatever the addresses, the delays and the channels.
TEST(CompileProgram, EveryProgramSpansTheWholeList) {
  // The fixed seed makes a failing round repeatable with the same standard library; the
  // distribution below may draw differently in another one.
  std::mt19937 random(20240611);
  const std::vector<int> addresses = {0, 1, 2, 7, 254, 255};
  const std::vector<int> delays = {0, 1, 10, 65534, 65535};
  for (int round = 0; round < 300; ++round) {
    std::vector<SceneRow> rows(std::uniform_int_distribution<std::size_t>(0, 40)(random));
    long long list_total = 0;
    std::map<int, long long> expected;  // every address in use but 255 has a program
    for (SceneRow& s : rows) {
      s.address = addresses[random() % addresses.size()];
      if (s.address != 255) expected[s.address] = 0;
      // A third of the delays come from the boundary values, which uniform draws would seldom hit;
      // they make sums land on and around the 65535 split.
      s.delay =
          random() % 3 == 0 ? delays[random() % delays.size()] : static_cast<int>(random() % 65536);
      list_total += s.delay;
      for (int c = 1; c <= 18; ++c) {
        if (random() % 2)
          s.channels.push_back(
              {c, static_cast<int>(random() % 1002), static_cast<int>(random() % 21)});
      }
    }
    const CompiledProgram program = CompileProgram(MakeTable(rows), {}, ProgramMemory::kRom);

    std::map<int, long long> totals;  // per program
    // Starting at -1 lets address 0 pass the strictly increasing check, which also rules out two
    // programs for one address.
    int previous_address = -1;
    bool open = false;
    for (const ProgramRecord& r : program.records) {
      // The walk goes by kind because bytes alone are ambiguous: a delay of 25600 is ff6400, the
      // same as the begin frame of address 0.
      switch (r.kind) {
        case RecordKind::kBegin:
          ASSERT_FALSE(open);
          ASSERT_GT(r.address, previous_address);
          ASSERT_LT(r.address, 255);
          previous_address = r.address;
          open = true;
          totals[r.address] = 0;
          break;
        case RecordKind::kDelay: {
          const int delay = r.bytes[1] << 8 | r.bytes[2];
          ASSERT_EQ(r.bytes[0], 0xFF);
          // A zero delay would have the bytes ff0000, the same as the end marker, so it must not
          // be recorded.
          ASSERT_GT(delay, 0);
          totals[r.address] += delay;
          break;
        }
        case RecordKind::kStep:
          ASSERT_GE(r.bytes[0], 1);
          ASSERT_LE(r.bytes[0], 18);
          break;
        case RecordKind::kEnd:
          ASSERT_TRUE(open);
          open = false;
          break;
      }
      ASSERT_EQ(r.pause_after, r.kind == RecordKind::kStep || r.kind == RecordKind::kDelay);
    }
    ASSERT_FALSE(open);
    // The total is known only once all rows are drawn, so the values are filled in here. Comparing
    // whole maps also catches a missing or an extra program, not just a wrong sum.
    for (auto& entry : expected) entry.second = list_total;
    ASSERT_EQ(totals, expected) << "round " << round;
  }
}

TEST(EraseFrame, IsTheMenusEraseCommand) {
  // The command is four bytes, one more than a program record; RAM and ROM differ only in the
  // second.
  EXPECT_EQ(ToHex(EraseFrame(ProgramMemory::kRam)), "fffa00 01");
  EXPECT_EQ(ToHex(EraseFrame(ProgramMemory::kRom)), "fffb00 01");
}

}  // namespace
}  // namespace pelkor::exec
