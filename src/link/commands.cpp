/*
 * Turns named command arguments into frame bytes and back, driven by the rows of kCommands. A row
 * is found from a command byte or from a kind, and EncodeFrame and DecodeFrame then walk its
 * argument layout in the same order. No state is kept and no range is checked.
 */
#include "commands.h"

namespace pelkor::link {
namespace {

int Word(std::uint8_t high, std::uint8_t low) {
  return (high << 8) | low;
}

}  // namespace

const Command* FindCommand(int code) {
  const Command& move = kCommands[0];
  // A move has no single code: bytes 1 to 18 all give the first row, so kMove must stay at index
  // 0.
  if (code >= move.code && code <= kMoveChannels) return &move;
  for (const Command& command : kCommands) {
    if (command.kind != CommandKind::kMove && command.code == code) return &command;
  }
  return nullptr;
}

const Command& CommandOf(CommandKind kind, ProgramMemory memory) {
  for (const Command& command : kCommands) {
    // For a kind with one form the memory is ignored: kStop with kRom still finds its kRam row.
    if (command.kind == kind && (!command.per_memory || command.memory == memory)) return command;
  }
  return kCommands[0];  // unreachable: every kind has a row
}

std::array<std::uint8_t, 2> EncodePair(int position, int speed) {
  // Position 501 at speed 20 gives 125 and 84 (1 << 6 | 20). A speed above 63 would spill into the
  // position bits.
  return {static_cast<std::uint8_t>(position >> 2),
          static_cast<std::uint8_t>(((position & 3) << 6) | speed)};
}

void DecodePair(std::uint8_t high, std::uint8_t low, int& position, int& speed) {
  position = (high << 2) | (low >> 6);
  speed = low & 63;
}

std::array<std::uint8_t, 8> EncodeFrame(const Command& command, const CommandArgs& args) {
  std::array<std::uint8_t, 8> frame{};
  std::size_t at = 0;
  const auto put = [&](int value) { frame[at++] = static_cast<std::uint8_t>(value); };
  put(kSync);
  put(command.kind == CommandKind::kMove ? args.channel : command.code);
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    switch (command.args[i]) {
      case Arg::kAddress:
        put(args.address);
        break;
      case Arg::kPair: {
        const auto pair = EncodePair(args.position, args.speed);
        put(pair[0]);
        put(pair[1]);
        break;
      }
      case Arg::kK:
        put(args.k);
        break;
      case Arg::kSource:
        put(args.source);
        break;
      case Arg::kRateCode:
        put(args.rate_code);
        break;
      case Arg::kCount:
        put(args.count >> 8);
        // The cast in put keeps the low byte, so a count of 1000 goes out as 3, 232.
        put(args.count);
        break;
    }
  }
  return frame;
}

CommandArgs DecodeFrame(const Command& command, const std::uint8_t* frame) {
  // Arguments outside the command's layout stay 0.
  CommandArgs args;
  if (command.kind == CommandKind::kMove) args.channel = frame[1];
  const std::uint8_t* b = frame + 2;
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    switch (command.args[i]) {
      case Arg::kAddress:
        args.address = b[0];
        break;
      case Arg::kPair:
        DecodePair(b[0], b[1], args.position, args.speed);
        break;
      case Arg::kK:
        args.k = b[0];
        break;
      case Arg::kSource:
        args.source = b[0];
        break;
      case Arg::kRateCode:
        args.rate_code = b[0];
        break;
      case Arg::kCount:
        args.count = Word(b[0], b[1]);
        break;
    }
    // The step must match the bytes EncodeFrame puts for this argument, or every later one is
    // misread.
    b += ArgSize(command.args[i]);
  }
  return args;
}

}  // namespace pelkor::link
