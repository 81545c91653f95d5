/*
 * Turns each controller action into bytes on a ByteSink. The frame functions fill a CommandArgs,
 * look up their Command and let Send encode it and write it in one SendFrame call, while the
 * records inside a program go out byte by byte. No state is kept between calls, so the order of a
 * recording rests with the caller.
 */
#include "protocol.h"

#include <array>

namespace pelkor::link {
namespace {

// The index is the code sent to the controller (9600 is code 2), and both lookups at the end rely
// on it, so reordering changes the protocol.
constexpr std::array<int, 7> kBaudRates = {2400, 4800, 9600, 19200, 38400, 57600, 115200};

// One frame, one call: a serial port then writes it in one go.
void Send(ByteSink& out, const Command& command, const CommandArgs& args, int length) {
  // The encoded array has eight bytes whatever the command; only the first `length` go out.
  const std::array<std::uint8_t, 8> frame = EncodeFrame(command, args);
  out.SendFrame(frame.data(), static_cast<std::size_t>(length));
}

void Send(ByteSink& out, const Command& command, const CommandArgs& args) {
  Send(out, command, args, command.Length());
}

CommandArgs AtAddress(int address) {
  CommandArgs args;
  args.address = address;
  return args;
}

void SendStart(ByteSink& out, ProgramMemory memory, int k, int count, int address) {
  CommandArgs args = AtAddress(address);
  args.k = k;
  args.count = count;
  Send(out, CommandOf(CommandKind::kStart, memory), args);
}

void SendErase(ByteSink& out, ProgramMemory memory, int k, int address) {
  CommandArgs args = AtAddress(address);
  args.k = k;
  Send(out, CommandOf(CommandKind::kErase, memory), args);
}

// High byte first: 300 goes out as 1, 44, since SendByte keeps the low 8 bits.
void SendWord(ByteSink& out, int value) {
  out.SendByte(value >> 8);
  out.SendByte(value);
}

}  // namespace

void MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted) {
  CommandArgs args = AtAddress(address);
  args.channel = channel;
  // Mirrored before encoding: an inverted 300 is sent as 700.
  args.position = WirePosition(position, inverted);
  args.speed = speed;
  // The address is the last byte of the frame, so sending one byte fewer drops it alone. As
  // unsigned, -1 becomes huge, so one comparison covers both ends.
  const Command& move = CommandOf(CommandKind::kMove);
  // An address the controller cannot be at is left off: the frame then reaches no one in
  // particular, as it always has.
  Send(out, move, args,
       static_cast<unsigned>(address) <= unsigned{kMaxAddress} ? move.Length() : move.Length() - 1);
}

void StopAll(ByteSink& out, int address) {
  for (int channel = 1; channel <= kMoveChannels; ++channel) {
    // An ordinary frame rather than a live move, so LiveLine never holds or replaces it.
    MoveAddressCommend(out, address, channel, 0, 20, false);
  }
}

// Mirrors the position just as a live move does, so a recorded step matches what the controls
// showed.
void ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted) {
  const auto pair = EncodePair(WirePosition(position, inverted), speed);
  out.SendByte(channel);
  out.SendByte(pair[0]);
  out.SendByte(pair[1]);
}

void InitRAMProgram(ByteSink& out, int address) {
  Send(out, CommandOf(CommandKind::kBegin, ProgramMemory::kRam), AtAddress(address));
}
void InitROMProgram(ByteSink& out, int address) {
  Send(out, CommandOf(CommandKind::kBegin, ProgramMemory::kRom), AtAddress(address));
}

void TimeCommend(ByteSink& out, int time) {
  out.SendByte(kSync);
  SendWord(out, time);
}

// The marker is simply a delay record of zero, which is why a real delay must not be 0.
void CloseProgram(ByteSink& out) {
  TimeCommend(out, 0);
}

void StartRAMProgram(ByteSink& out, int k, int count, int address) {
  SendStart(out, ProgramMemory::kRam, k, count, address);
}
void StartROMProgram(ByteSink& out, int k, int count, int address) {
  SendStart(out, ProgramMemory::kRom, k, count, address);
}

void RemoveRAMProgram(ByteSink& out, int k, int address) {
  SendErase(out, ProgramMemory::kRam, k, address);
}
void RemoveROMProgram(ByteSink& out, int k, int address) {
  SendErase(out, ProgramMemory::kRom, k, address);
}

void PauseProgram(ByteSink& out, int address) {
  Send(out, CommandOf(CommandKind::kPause), AtAddress(address));
}
void StopProgram(ByteSink& out, int address) {
  Send(out, CommandOf(CommandKind::kStop), AtAddress(address));
}

void SetBaudRate(ByteSink& out, int code) {
  CommandArgs args;
  args.rate_code = code;
  Send(out, CommandOf(CommandKind::kSetBaud), args);
}

// The address field carries the new address here, instead of choosing a receiver.
void SetAddres(ByteSink& out, int address) {
  Send(out, CommandOf(CommandKind::kSetAddress), AtAddress(address));
}

void SetButtonConfig(ByteSink& out, int count, int source) {
  CommandArgs args;
  args.source = source;
  args.count = count;
  Send(out, CommandOf(CommandKind::kSetButton), args);
}

// Only exact rates match: 14400 gives -1, not a neighbour's code.
int BaudRateCode(int baud) {
  for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
    if (kBaudRates[i] == baud) return static_cast<int>(i);
  }
  return -1;
}

int BaudRateForCode(int code) {
  // Tested while still signed, since the cast below would turn a negative code into a huge index.
  if (code < 0 || code >= static_cast<int>(kBaudRates.size())) return -1;
  return kBaudRates[static_cast<std::size_t>(code)];
}

}  // namespace pelkor::link
