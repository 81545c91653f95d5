#pragma once
// The controller's commands: the one table of every frame it understands. The frame builders
// (protocol.h) write frames from it, and the virtual controller reads them back and names them
// from it, so a command's code, length and argument layout are stated here and nowhere else.
//
// A frame is the sync byte 255, the command byte, then the command's arguments in the order of
// its layout. A move's command byte is its channel (1..18); every other command has one code.
//
// Arguments on the wire, each with the values it may carry (RangeOf):
//   address    1 byte: device address 0..kMaxAddress (255 would be read as a sync byte).
//   pair       2 bytes: position P 0..kMaxWirePosition and speed S 0..kMaxWireSpeed, as P >> 2,
//              then ((P & 3) << 6) | S.
//   k          1 byte the protocol leaves to the controller, 0..254 (the window always sends 1).
//   source     1 byte: the memory the push-button starts, 0 RAM, 1 ROM.
//   rate code  1 byte: the code of a line rate, 0..kBaudRateCodes - 1 (protocol.h:
//              BaudRateForCode).
//   count      2 bytes, high byte first, 1..kMaxCount. The only argument in which 255 is data
//              rather than the start of a new frame (a count of 65535 is ff ff).
//
// The one rule of every frame and program record the program builds: it is built only from
// values within their ranges, or not at all. Nothing is truncated, so the controller reads back
// exactly the values it was given, and no byte after a frame's sync byte is 255 except inside a
// count: the controller, which takes every other 255 as the start of a new frame, never finds one
// in the middle of a frame.
//
// Program records, which follow a begin frame until the end marker, carry no command byte and
// are described in protocol.h; their values obey the same ranges.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace pelkor::link {

constexpr int kSync = 255;
// The highest device address a controller can have, since kSync would start a new frame.
constexpr int kMaxAddress = kSync - 1;
// The largest count argument (16 bits). As a start's count it means "without end".
constexpr int kMaxCount = 65535;
constexpr int kEndlessCount = kMaxCount;
// The longest time one delay record carries, in 0.1 s units (16 bits); a scene's delay holds the
// same units and range.
constexpr int kMaxDelay = 65535;
// An inverted position is sent as kMirrorSum - position, so 1..999 stays 1..999.
constexpr int kMirrorSum = 1000;
// Move frames carry their channel, 1..kMoveChannels, as the command byte.
constexpr int kMoveChannels = 18;
// The largest position a pair carries: the "on" level of a two-state channel. 1..999 are servo
// positions, 0 the "off" level, 1000 an inverted channel stored at 0 in a recorded program.
constexpr int kMaxWirePosition = 1001;
// The largest speed a pair carries; 0 only where a recorded program switches a channel off.
constexpr int kMaxWireSpeed = 20;
// Rate codes are 0..kBaudRateCodes - 1.
constexpr int kBaudRateCodes = 7;

// Neither byte of a pair can be a sync byte.
static_assert((kMaxWirePosition >> 2) < kSync && ((3 << 6) | kMaxWireSpeed) < kSync);

// The values a frame or a program record carries, each with its own range.
enum class Field : std::uint8_t {
  kAddress,   // 0..kMaxAddress
  kChannel,   // 1..kMoveChannels: a move's command byte, a step record's first byte
  kPosition,  // 0..kMaxWirePosition: P as it goes on the wire, after any inversion
  kSpeed,     // 0..kMaxWireSpeed
  kK,         // 0..kSync - 1
  kSource,    // 0 RAM, 1 ROM
  kRateCode,  // 0..kBaudRateCodes - 1
  kCount,     // 1..kMaxCount
  kTime,      // 1..kMaxDelay: a delay record's time (0 would be the end marker)
};

// A range of values, both ends included.
struct Range {
  int min;
  int max;
  constexpr bool Holds(long long value) const { return value >= min && value <= max; }
};

constexpr Range RangeOf(Field field) {
  switch (field) {
    case Field::kAddress:
      return {0, kMaxAddress};
    case Field::kChannel:
      return {1, kMoveChannels};
    case Field::kPosition:
      return {0, kMaxWirePosition};
    case Field::kSpeed:
      return {0, kMaxWireSpeed};
    case Field::kK:
      return {0, kSync - 1};
    case Field::kSource:
      return {0, 1};
    case Field::kRateCode:
      return {0, kBaudRateCodes - 1};
    case Field::kCount:
      return {1, kMaxCount};
    case Field::kTime:
      return {1, kMaxDelay};
  }
  return {0, -1};
}

// Where a controller keeps a program: its RAM, or its EEPROM (called "ROM" in the window).
enum class ProgramMemory { kRam, kRom };

enum class CommandKind : std::uint8_t {
  kMove,        // a channel to a position at a speed
  kSetAddress,  // every controller on the line takes the new address
  kSetButton,   // what the push-button starts, and how often
  kSetBaud,     // every controller on the line changes its rate
  kBegin,       // program recording into a memory begins
  kPause,       // a running program pauses, or resumes
  kStop,        // a running program ends
  kStart,       // a stored program runs `count` times (65535: without end)
  kErase,       // a memory's program is erased (EEPROM: the controller is busy about 5 s)
};

enum class Arg : std::uint8_t { kAddress, kPair, kK, kSource, kRateCode, kCount };

// Bytes an argument takes on the wire.
constexpr int ArgSize(Arg arg) {
  return arg == Arg::kPair || arg == Arg::kCount ? 2 : 1;
}

struct Command {
  CommandKind kind;
  std::uint8_t code;     // the command byte; a move's is its channel, code..kMoveChannels
  ProgramMemory memory;  // for the kinds that come in a RAM and a ROM form; kRam otherwise
  bool per_memory;       // true for those kinds
  const char* name;      // as the virtual controller reports it
  std::array<Arg, 3> args;
  std::uint8_t arg_count;

  // The frame's length: sync, command byte and arguments.
  constexpr int Length() const {
    int length = 2;
    for (std::size_t i = 0; i < arg_count; ++i) length += ArgSize(args[i]);
    return length;
  }
  // The argument byte `index` of the frame (counted from the sync byte) belongs to; only for
  // 2 <= index < Length().
  constexpr Arg ArgAt(std::size_t index) const {
    std::size_t at = 2;
    for (std::size_t i = 0; i + 1 < arg_count; ++i) {
      at += static_cast<std::size_t>(ArgSize(args[i]));
      if (index < at) return args[i];
    }
    return args[arg_count - 1];
  }
};

inline constexpr std::array<Command, 12> kCommands = {{
    {CommandKind::kMove, 1, ProgramMemory::kRam, false, "move", {Arg::kPair, Arg::kAddress}, 2},
    {CommandKind::kSetAddress, 50, ProgramMemory::kRam, false, "set_address", {Arg::kAddress}, 1},
    {CommandKind::kSetButton,
     51,
     ProgramMemory::kRam,
     false,
     "set_button",
     {Arg::kSource, Arg::kCount},
     2},
    {CommandKind::kSetBaud, 52, ProgramMemory::kRam, false, "set_baud", {Arg::kRateCode}, 1},
    {CommandKind::kBegin, 100, ProgramMemory::kRam, true, "begin", {Arg::kAddress}, 1},
    {CommandKind::kBegin, 101, ProgramMemory::kRom, true, "begin", {Arg::kAddress}, 1},
    {CommandKind::kPause, 150, ProgramMemory::kRam, false, "pause", {Arg::kAddress}, 1},
    {CommandKind::kStop, 151, ProgramMemory::kRam, false, "stop", {Arg::kAddress}, 1},
    {CommandKind::kStart,
     200,
     ProgramMemory::kRam,
     true,
     "start",
     {Arg::kAddress, Arg::kK, Arg::kCount},
     3},
    {CommandKind::kStart,
     201,
     ProgramMemory::kRom,
     true,
     "start",
     {Arg::kAddress, Arg::kK, Arg::kCount},
     3},
    {CommandKind::kErase, 250, ProgramMemory::kRam, true, "erase", {Arg::kAddress, Arg::kK}, 2},
    {CommandKind::kErase, 251, ProgramMemory::kRom, true, "erase", {Arg::kAddress, Arg::kK}, 2},
}};

// The command a command byte stands for, or nullptr for a byte no controller knows.
const Command* FindCommand(int code);
// The command of `kind`, in `memory`'s form for the kinds that have one.
const Command& CommandOf(CommandKind kind, ProgramMemory memory = ProgramMemory::kRam);

// A frame's arguments, by name. What each holds on the wire is said above; a frame holds only
// those of its command's layout, and a move's channel is its command byte.
struct CommandArgs {
  int address = 0;
  int channel = 0;
  int position = 0;
  int speed = 0;
  int k = 0;
  int source = 0;
  int rate_code = 0;
  int count = 0;
};

// The first value among those `command` carries (a move's channel, then its layout's arguments
// in order) that lies outside its range, or nothing when every one is within it. `args.position`
// is P as it goes on the wire.
std::optional<Field> FieldOutOfRange(const Command& command, const CommandArgs& args);

// The frame of `command` with `args`: sync, command byte, then the arguments of its layout; the
// first Length() bytes are the frame. Nothing when FieldOutOfRange finds a value outside its
// range: no frame is ever built from such a value.
std::optional<std::array<std::uint8_t, 8>> EncodeFrame(const Command& command,
                                                       const CommandArgs& args);
// The arguments of a whole frame of `command` (Length() bytes from the sync byte).
CommandArgs DecodeFrame(const Command& command, const std::uint8_t* frame);

// A program's records (protocol.h), under the same rule: a step record (channel, pair(P, S)),
// or nothing when the channel, P or S is outside its range; a delay record (255, time high,
// time low), or nothing for a time outside RangeOf(Field::kTime).
std::optional<std::array<std::uint8_t, 3>> EncodeStep(int channel, int position, int speed);
std::optional<std::array<std::uint8_t, 3>> EncodeDelay(int time);
// The end marker of a program: a delay record of time 0.
inline constexpr std::array<std::uint8_t, 3> kEndMarker = {kSync, 0, 0};

// The two bytes of pair(P, S), for P and S within their ranges (the frame builders see to it),
// and back.
std::array<std::uint8_t, 2> EncodePair(int position, int speed);
void DecodePair(std::uint8_t high, std::uint8_t low, int& position, int& speed);

}  // namespace pelkor::link
