/*
 * Turns command arguments into the bytes of controller frames and program records, and back,
 * following the argument layout in each kCommands row. Building always passes a range check first:
 * EncodeFrame asks FieldOutOfRange, while EncodeStep and EncodeDelay test their own values, and a
 * bad value yields no bytes. DecodeFrame walks the same layout the other way and checks nothing.
 * No state is kept between calls.
 */
#include "commands.h"

namespace pelkor::link {
namespace {

int Word(std::uint8_t high, std::uint8_t low) {
  return (high << 8) | low;
}

bool Holds(Field field, int value) {
  return RangeOf(field).Holds(value);
}

}  // namespace

const Command* FindCommand(int code) {
  const Command& move = kCommands[0];
  // Relies on the move being row 0, whose code 1 is the low end of the channel range: bytes 1 to
  // 18 all find that row, while 0 and 19 fall through to nullptr.
  if (code >= move.code && code <= kMoveChannels) return &move;
  for (const Command& command : kCommands) {
    if (command.kind != CommandKind::kMove && command.code == code) return &command;
  }
  return nullptr;
}

const Command& CommandOf(CommandKind kind, ProgramMemory memory) {
  for (const Command& command : kCommands) {
    // For kinds without a RAM and a ROM form the memory is ignored, so kPause with kRom still
    // gives code 150.
    if (command.kind == kind && (!command.per_memory || command.memory == memory)) return command;
  }
  return kCommands[0];  // unreachable: every kind has a row
}

// Position 1001 at speed 20 gives 250 and (1 << 6) | 20 = 84. Nothing is checked here: a speed
// above 63 would spill into the position's low bits.
std::array<std::uint8_t, 2> EncodePair(int position, int speed) {
  return {static_cast<std::uint8_t>(position >> 2),
          static_cast<std::uint8_t>(((position & 3) << 6) | speed)};
}

void DecodePair(std::uint8_t high, std::uint8_t low, int& position, int& speed) {
  position = (high << 2) | (low >> 6);
  speed = low & 63;
}

std::optional<Field> FieldOutOfRange(const Command& command, const CommandArgs& args) {
  // The channel travels as the command byte and is in no layout, so the loop below would miss it.
  if (command.kind == CommandKind::kMove && !Holds(Field::kChannel, args.channel)) {
    return Field::kChannel;
  }
  for (std::size_t i = 0; i < command.arg_count; ++i) {
    switch (command.args[i]) {
      case Arg::kAddress:
        if (!Holds(Field::kAddress, args.address)) return Field::kAddress;
        break;
      case Arg::kPair:
        if (!Holds(Field::kPosition, args.position)) return Field::kPosition;
        if (!Holds(Field::kSpeed, args.speed)) return Field::kSpeed;
        break;
      case Arg::kK:
        if (!Holds(Field::kK, args.k)) return Field::kK;
        break;
      case Arg::kSource:
        if (!Holds(Field::kSource, args.source)) return Field::kSource;
        break;
      case Arg::kRateCode:
        if (!Holds(Field::kRateCode, args.rate_code)) return Field::kRateCode;
        break;
      case Arg::kCount:
        if (!Holds(Field::kCount, args.count)) return Field::kCount;
        break;
    }
  }
  return std::nullopt;
}

std::optional<std::array<std::uint8_t, 8>> EncodeFrame(const Command& command,
                                                       const CommandArgs& args) {
  // Tests whether a field was returned, not which one: kAddress has the value 0 and still counts
  // as a failure.
  if (FieldOutOfRange(command, args)) return std::nullopt;
  // The longest frame, a start, takes 6 bytes; the rest stays zero and must not be sent.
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
        // The cast in put keeps the low 8 bits, so a count of 300 goes out as 1, 44.
        put(args.count);
        break;
    }
  }
  return frame;
}

// The record has no sync byte. Its first byte is a channel of at most 18, which keeps it distinct
// from the 255 that opens a delay or the end marker.
std::optional<std::array<std::uint8_t, 3>> EncodeStep(int channel, int position, int speed) {
  if (!Holds(Field::kChannel, channel) || !Holds(Field::kPosition, position) ||
      !Holds(Field::kSpeed, speed)) {
    return std::nullopt;
  }
  const auto pair = EncodePair(position, speed);
  return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(channel), pair[0], pair[1]};
}

std::optional<std::array<std::uint8_t, 3>> EncodeDelay(int time) {
  if (!Holds(Field::kTime, time)) return std::nullopt;
  return std::array<std::uint8_t, 3>{static_cast<std::uint8_t>(kSync),
                                     static_cast<std::uint8_t>(time >> 8),
                                     static_cast<std::uint8_t>(time & 0xFF)};
}

CommandArgs DecodeFrame(const Command& command, const std::uint8_t* frame) {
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
    // Steps by the argument's size so that b stays aligned with the layout; a new Arg wider than
    // one byte needs ArgSize updated too.
    b += ArgSize(command.args[i]);
  }
  return args;
}

}  // namespace pelkor::link
