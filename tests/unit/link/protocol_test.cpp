/*
 * Runs the frame builders against an in-memory ByteRecorder instead of a port and judges them by
 * the bytes it collects. One table holds calls with good values and the exact frame each must
 * give, run as a parameterised test with one test per row. A second table holds calls with a value
 * out of range, which must return false and leave the recorder empty. Expected frames open with
 * the sync byte 0xFF, except a program step, which opens with its channel number. The last test is
 * separate and checks that baud rates and their codes convert both ways.
 */
#include "link/protocol.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pelkor::link {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct FrameCase {
  // Becomes the last part of the test's name, so it must be unique in the table and hold only
  // letters, digits and underscores; GoogleTest rejects other names when it registers the tests.
  const char* name;
  // Returns nothing, so a row is judged by its bytes alone; the builders' bool result is read in
  // the FrameRule test.
  std::function<void(ByteSink&)> build;
  Bytes expected;
};

// Expected output of StopAll at address 0: one five-byte move for each of the channels 1 to 18, in
// rising order, 90 bytes in all. Each puts its channel at position 0 with speed 20 (0x14).
Bytes StopAllAtZero() {
  Bytes b;
  for (std::uint8_t c = 1; c <= 18; ++c) b.insert(b.end(), {0xFF, c, 0x00, 0x14, 0x00});
  return b;
}

const std::vector<FrameCase>& Cases() {
  // A move is sync, channel, position / 4, then the position's two low bits above six bits of
  // speed, then address. Position 333 at speed 13 gives 83 (0x53), remainder 1, so 0x40 + 0x0D =
  // 0x4D. Inverting sends 1000 minus the position: 999 goes out as 1, which at speed 7 is 0x00,
  // 0x47. Times and repeat counts take two bytes, high byte first: 300 is 0x01, 0x2C. In the start
  // and remove frames the address comes before the program number, the reverse of the argument
  // order.
  static const std::vector<FrameCase> cases = {
      {"move",
       [](ByteSink& s) { MoveAddressCommend(s, 3, 5, 500, 20, false); },
       {0xFF, 0x05, 0x7D, 0x14, 0x03}},
      {"move_inverted_999_is_1",
       [](ByteSink& s) { MoveAddressCommend(s, 0, 18, 999, 7, true); },
       {0xFF, 0x12, 0x00, 0x47, 0x00}},
      {"move_low_bits_in_second_byte",
       [](ByteSink& s) { MoveAddressCommend(s, 7, 12, 333, 13, false); },
       {0xFF, 0x0C, 0x53, 0x4D, 0x07}},
      {"move_on_level",
       [](ByteSink& s) { MoveAddressCommend(s, 0, 1, 1001, 20, false); },
       {0xFF, 0x01, 0xFA, 0x54, 0x00}},
      {"move_every_field_at_its_highest",
       [](ByteSink& s) { MoveAddressCommend(s, 254, 18, 1001, 20, false); },
       {0xFF, 0x12, 0xFA, 0x54, 0xFE}},
      {"move_inverted_zero_is_1000",
       [](ByteSink& s) { MoveAddressCommend(s, 0, 1, 0, 0, true); },
       {0xFF, 0x01, 0xFA, 0x00, 0x00}},
      {"stop_all", [](ByteSink& s) { StopAll(s, 0); }, StopAllAtZero()},
      {"program_step",
       [](ByteSink& s) { ProgramCommend(s, 2, 1001, 20, false); },
       {0x02, 0xFA, 0x54}},
      {"program_step_inverted_zero_is_1000",
       [](ByteSink& s) { ProgramCommend(s, 3, 0, 0, true); },
       {0x03, 0xFA, 0x00}},
      {"init_ram", [](ByteSink& s) { InitRAMProgram(s, 9); }, {0xFF, 0x64, 0x09}},
      {"init_rom", [](ByteSink& s) { InitROMProgram(s, 9); }, {0xFF, 0x65, 0x09}},
      {"time_300", [](ByteSink& s) { TimeCommend(s, 300); }, {0xFF, 0x01, 0x2C}},
      {"time_65535", [](ByteSink& s) { TimeCommend(s, 65535); }, {0xFF, 0xFF, 0xFF}},
      {"close", [](ByteSink& s) { CloseProgram(s); }, {0xFF, 0x00, 0x00}},
      {"start_ram",
       [](ByteSink& s) { StartRAMProgram(s, 1, 5, 3); },
       {0xFF, 0xC8, 0x03, 0x01, 0x00, 0x05}},
      {"start_ram_looping",
       [](ByteSink& s) { StartRAMProgram(s, 1, 65535, 3); },
       {0xFF, 0xC8, 0x03, 0x01, 0xFF, 0xFF}},
      {"start_rom",
       [](ByteSink& s) { StartROMProgram(s, 1, 300, 254); },
       {0xFF, 0xC9, 0xFE, 0x01, 0x01, 0x2C}},
      {"remove_ram", [](ByteSink& s) { RemoveRAMProgram(s, 1, 0); }, {0xFF, 0xFA, 0x00, 0x01}},
      {"remove_rom", [](ByteSink& s) { RemoveROMProgram(s, 1, 0); }, {0xFF, 0xFB, 0x00, 0x01}},
      {"pause", [](ByteSink& s) { PauseProgram(s, 4); }, {0xFF, 0x96, 0x04}},
      {"stop", [](ByteSink& s) { StopProgram(s, 4); }, {0xFF, 0x97, 0x04}},
      {"set_baud", [](ByteSink& s) { SetBaudRate(s, 4); }, {0xFF, 0x34, 0x04}},
      {"set_address", [](ByteSink& s) { SetAddres(s, 254); }, {0xFF, 0x32, 0xFE}},
      {"set_button", [](ByteSink& s) { SetButtonConfig(s, 1, 0); }, {0xFF, 0x33, 0x00, 0x00, 0x01}},
      {"set_button_rom_300",
       [](ByteSink& s) { SetButtonConfig(s, 300, 1); },
       {0xFF, 0x33, 0x01, 0x01, 0x2C}},
      {"start_every_field_at_its_highest",
       [](ByteSink& s) { StartROMProgram(s, 254, 65535, 254); },
       {0xFF, 0xC9, 0xFE, 0xFE, 0xFF, 0xFF}},
      {"set_baud_highest_code", [](ByteSink& s) { SetBaudRate(s, 6); }, {0xFF, 0x34, 0x06}},
  };
  return cases;
}

// Needs no state of its own: the row arrives through GetParam(), and every row gets a fresh
// fixture and recorder.
class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, SendsExactlyTheseBytes) {
  ByteRecorder recorder;
  GetParam().build(recorder);
  // Vector equality compares length as well as content, so a stray extra byte fails just as a
  // wrong or missing one does.
  EXPECT_EQ(recorder.bytes, GetParam().expected);
}

// The lambda names each test after its row, so a failure shows up as
// Frames/FrameTest.SendsExactlyTheseBytes/move and not under a bare index.
INSTANTIATE_TEST_SUITE_P(Frames, FrameTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// One value just outside its range, all others fine: the builder sends nothing at all and says
// so, where the controller would have read a truncated value, a frame cut short, or a sync byte
// in the middle of the frame.
TEST(FrameRule, AValueOutsideItsRangeSendsNothing) {
  // The labels tell what a careless encoding would produce. Position 5000 / 4 is 1250, which cut
  // to one byte is 226, and 226 * 4 reads back as 904. Position 999 leaves remainder 3, so with
  // speed 63 the fourth byte would be 0xC0 + 0x3F = 0xFF, a second sync byte. Inverting 1001 gives
  // 1000 - 1001 = -1, although 1001 is a legal position when not inverted.
  const struct {
    // Free text, printed only when a check fails, so unlike FrameCase::name it may hold spaces and
    // brackets.
    const char* what;
    std::function<bool(ByteSink&)> build;
  } cases[] = {
      {"move to address 255 (no address byte: read as cut short)",
       [](ByteSink& s) { return MoveAddressCommend(s, 255, 4, 600, 10, false); }},
      {"move to address -1",
       [](ByteSink& s) { return MoveAddressCommend(s, -1, 4, 600, 10, false); }},
      {"move of channel 0",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 0, 500, 20, false); }},
      {"move of channel 19",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 19, 500, 20, false); }},
      {"move to position 1002 (truncated)",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 1002, 20, false); }},
      {"move to position 5000 (read as 904)",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 5000, 20, false); }},
      {"move to position -1",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, -1, 20, false); }},
      {"inverted move of the high level (P = -1)",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 1001, 20, true); }},
      {"move at speed 21", [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 500, 21, false); }},
      {"move at speed 63 (ff after the sync byte)",
       [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 999, 63, false); }},
      {"move at speed -1", [](ByteSink& s) { return MoveAddressCommend(s, 0, 1, 500, -1, false); }},
      {"all channels off at address 255", [](ByteSink& s) { return StopAll(s, 255); }},
      {"step of channel 0", [](ByteSink& s) { return ProgramCommend(s, 0, 500, 20, false); }},
      {"step to position 1002", [](ByteSink& s) { return ProgramCommend(s, 1, 1002, 20, false); }},
      {"step at speed 255", [](ByteSink& s) { return ProgramCommend(s, 1, 500, 255, false); }},
      {"begin at address 255", [](ByteSink& s) { return InitRAMProgram(s, 255); }},
      {"begin in EEPROM at address 255", [](ByteSink& s) { return InitROMProgram(s, 255); }},
      {"delay of 0 (the end marker)", [](ByteSink& s) { return TimeCommend(s, 0); }},
      {"delay of 65536 (truncated)", [](ByteSink& s) { return TimeCommend(s, 65536 + 10); }},
      {"start with k 255", [](ByteSink& s) { return StartRAMProgram(s, 255, 1, 0); }},
      {"start 0 times", [](ByteSink& s) { return StartRAMProgram(s, 1, 0, 0); }},
      {"start 65536 times", [](ByteSink& s) { return StartROMProgram(s, 1, 65536, 0); }},
      {"start at address 255", [](ByteSink& s) { return StartROMProgram(s, 1, 1, 255); }},
      {"erase with k 255", [](ByteSink& s) { return RemoveRAMProgram(s, 255, 0); }},
      {"erase EEPROM at address 255", [](ByteSink& s) { return RemoveROMProgram(s, 1, 255); }},
      {"pause at address 255", [](ByteSink& s) { return PauseProgram(s, 255); }},
      {"stop at address 256", [](ByteSink& s) { return StopProgram(s, 256); }},
      {"rate code 7", [](ByteSink& s) { return SetBaudRate(s, 7); }},
      {"rate code -1", [](ByteSink& s) { return SetBaudRate(s, -1); }},
      {"new address 255", [](ByteSink& s) { return SetAddres(s, 255); }},
      {"push-button 0 times", [](ByteSink& s) { return SetButtonConfig(s, 0, 0); }},
      {"push-button source 2", [](ByteSink& s) { return SetButtonConfig(s, 1, 2); }},
  };
  for (const auto& c : cases) {
    // A new recorder for each row, so bytes let through by one case cannot make the following ones
    // fail too.
    ByteRecorder recorder;
    EXPECT_FALSE(c.build(recorder)) << c.what;
    // Checked apart from the result, because a builder could report failure after part of a frame
    // had already gone out. For StopAll this means that not even the first channel's move is sent.
    EXPECT_TRUE(recorder.bytes.empty()) << c.what;
  }
}

TEST(BaudRateCodes, MapBothWaysAndRejectUnknownRates) {
  // The position in this array is the code itself, 0 for 2400 up to 6 for 115200, so the order
  // matters.
  const int rates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (int code = 0; code < 7; ++code) {
    EXPECT_EQ(BaudRateCode(rates[code]), code);
    EXPECT_EQ(BaudRateForCode(code), rates[code]);
  }
  // Both directions answer -1 for something unknown. The codes 7 and -1 lie just outside the valid
  // 0 to 6, so a -1 from one function, passed on to the other, stays -1.
  EXPECT_EQ(BaudRateCode(1200), -1);
  EXPECT_EQ(BaudRateForCode(7), -1);
  EXPECT_EQ(BaudRateForCode(-1), -1);
}

}  // namespace
}  // namespace pelkor::link
