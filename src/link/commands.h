#pragma once
// The controller's commands: the one table of every frame it understands. The frame builders
// (protocol.h) write frames from it, and the virtual controller reads them back and names them
// from it, so a command's code, length and argument layout are stated here and nowhere else.
//
// A frame is the sync byte 255, the command byte, then the command's arguments in the order of
// its layout. A move's command byte is its channel (1..18); every other command has one code.
//
// Arguments on the wire:
//   address    1 byte: device address 0..kMaxAddress (255 would be read as a sync byte).
//   pair       2 bytes: position P (10 bits) and speed S (6 bits) as P >> 2, then
//              ((P & 3) << 6) | S, each truncated to 8 bits.
//   k          1 byte the protocol leaves to the controller (the window always sends 1).
//   source     1 byte: the memory the push-button starts, 0 RAM, 1 ROM.
//   rate code  1 byte: the code of a line rate (protocol.h: BaudRateForCode).
//   count      2 bytes, high byte first. The only argument in which 255 is data rather than
//              the start of a new frame (a count of 65535 is ff ff).
//
// Program records, which follow a begin frame until the end marker, carry no command byte and
// are described in protocol.h.

#include <array>
#include <cstddef>
#include <cstdint>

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

// The frame of `command` with `args`: sync, command byte, then the arguments of its layout, each
// truncated to its bytes; the first Length() bytes are the frame.
std::array<std::uint8_t, 8> EncodeFrame(const Command& command, const CommandArgs& args);
// The arguments of a whole frame of `command` (Length() bytes from the sync byte).
CommandArgs DecodeFrame(const Command& command, const std::uint8_t* frame);

// The two bytes of pair(P, S), and back.
std::array<std::uint8_t, 2> EncodePair(int position, int speed);
void DecodePair(std::uint8_t high, std::uint8_t low, int& position, int& speed);

}  // namespace pelkor::link
