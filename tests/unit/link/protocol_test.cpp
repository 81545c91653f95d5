/*
 * Pins the exact bytes that the command builders write. Each row of a table pairs a builder call
 * with its expected frame, and one parameterized test runs the call against a recorder and
 * compares all that was recorded, so a missing, extra or misplaced byte fails. A separate test
 * maps baud rates to codes and back.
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
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  std::function<void(ByteSink&)> build;
  Bytes expected;
};

// One five-byte frame for each channel from 1 to 18, moving it to position 0 at speed 20 (0x14)
// with address 0, 90 bytes in all.
Bytes StopAllAtZero() {
  Bytes b;
  for (std::uint8_t c = 1; c <= 18; ++c) b.insert(b.end(), {0xFF, c, 0x00, 0x14, 0x00});
  return b;
}

// Argument order and byte order differ: StartROMProgram(s, 1, 300, 254) writes 254 first, then 1,
// then 300 as 0x01 0x2C, high byte first. SetButtonConfig likewise writes its second argument
// ahead of the 16-bit first one.
const std::vector<FrameCase>& Cases() {
  // A position is split over two bytes: position / 4 goes in one, and the remainder goes in the
  // top two bits of the speed byte. So 333 at speed 13 gives 83 (0x53) and 1 * 64 + 13 = 77
  // (0x4D). Inverting sends 1000 - position, which turns 999 into 1. Speed is not masked to six
  // bits: 0x41 at position 0 yields the same two bytes as position 1 at speed 1.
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
      {"move_address_255_has_no_address_byte",
       [](ByteSink& s) { MoveAddressCommend(s, 255, 4, 600, 10, false); },
       {0xFF, 0x04, 0x96, 0x0A}},
      {"move_negative_address_has_no_address_byte",
       [](ByteSink& s) { MoveAddressCommend(s, -1, 4, 600, 10, false); },
       {0xFF, 0x04, 0x96, 0x0A}},
      {"move_speed_spills_into_position_bits",
       [](ByteSink& s) { MoveAddressCommend(s, 1, 1, 0, 0x41, false); },
       {0xFF, 0x01, 0x00, 0x41, 0x01}},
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
      {"time_truncated_to_16_bits",
       [](ByteSink& s) { TimeCommend(s, 65536 + 10); },
       {0xFF, 0x00, 0x0A}},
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
  };
  return cases;
}

class FrameTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameTest, SendsExactlyTheseBytes) {
  // A fresh recorder for each case, so the comparison sees the bytes of one builder call alone.
  ByteRecorder recorder;
  GetParam().build(recorder);
  EXPECT_EQ(recorder.bytes, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Frames, FrameTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BaudRateCodes, MapBothWaysAndRejectUnknownRates) {
  // The index in this array is the code expected for the rate, so 9600 must give 2 and the order
  // matters.
  const int rates[] = {2400, 4800, 9600, 19200, 38400, 57600, 115200};
  for (int code = 0; code < 7; ++code) {
    EXPECT_EQ(BaudRateCode(rates[code]), code);
    EXPECT_EQ(BaudRateForCode(code), rates[code]);
  }
  // -1 marks an unknown value in both directions; 7 and -1 lie just outside the valid codes 0 to
  // 6.
  EXPECT_EQ(BaudRateCode(1200), -1);
  EXPECT_EQ(BaudRateForCode(7), -1);
  EXPECT_EQ(BaudRateForCode(-1), -1);
}

}  // namespace
}  // namespace pelkor::link
