/*
 * Builds controller frames and program records and hands each to a ByteSink in one SendFrame call.
 * The command functions fill a CommandArgs and pick a kCommands row; Send and SendRecord return
 * false, with nothing written, when encoding refused a value. True means only that the bytes were
 * given to the sink. Nothing is remembered between calls, so the caller keeps the order of an
 * upload: begin frame, steps and delays, then CloseProgram.
 */
#include "protocol.h"

#include <array>
#include <optional>

namespace pelkor::link {
namespace {

// The index is the rate code sent on the wire (9600 is code 2), so reordering the entries changes
// what SetBaudRate asks for.
constexpr std::array<int, kBaudRateCodes> kBaudRates = {2400,  4800,  9600,  19200,
                                                        38400, 57600, 115200};

// One frame, one call: a serial port then writes it in one go. Every frame is built here.
bool Send(ByteSink& out, const Command& command, const CommandArgs& args) {
  const std::optional<std::array<std::uint8_t, 8>> frame = EncodeFrame(command, args);
  if (!frame) return false;
  // Only Length() bytes go out, 3 of the 8 for a pause; the zero padding would otherwise follow
  // the frame onto the line.
  out.SendFrame(frame->data(), static_cast<std::size_t>(command.Length()));
  return true;
}

bool SendRecord(ByteSink& out, const std::optional<std::array<std::uint8_t, 3>>& record) {
  if (!record) return false;
  out.SendFrame(record->data(), record->size());
  return true;
}

CommandArgs AtAddress(int address) {
  CommandArgs args;
  args.address = address;
  return args;
}

bool SendStart(ByteSink& out, ProgramMemory memory, int k, int count, int address) {
  CommandArgs args = AtAddress(address);
  args.k = k;
  args.count = count;
  return Send(out, CommandOf(CommandKind::kStart, memory), args);
}

bool SendErase(ByteSink& out, ProgramMemory memory, int k, int address) {
  CommandArgs args = AtAddress(address);
  args.k = k;
  return Send(out, CommandOf(CommandKind::kErase, memory), args);
}

}  // namespace

bool MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted) {
  CommandArgs args = AtAddress(address);
  args.channel = channel;
  // Inversion comes before the range check, so the value tested is the one that goes on the wire.
  args.position = WirePosition(position, inverted);
  args.speed = speed;
  return Send(out, CommandOf(CommandKind::kMove), args);
}

bool StopAll(ByteSink& out, int address) {
  bool sent = true;
  for (int channel = 1; channel <= kMoveChannels; ++channel) {
    // The call stands left of && so that a refused frame doesn't keep the remaining channels from
    // being sent.
    sent = MoveAddressCommend(out, address, channel, 0, 20, false) && sent;
  }
  return sent;
}

bool ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted) {
  return SendRecord(out, EncodeStep(channel, WirePosition(position, inverted), speed));
}

bool InitRAMProgram(ByteSink& out, int address) {
  return Send(out, CommandOf(CommandKind::kBegin, ProgramMemory::kRam), AtAddress(address));
}
bool InitROMProgram(ByteSink& out, int address) {
  return Send(out, CommandOf(CommandKind::kBegin, ProgramMemory::kRom), AtAddress(address));
}

bool TimeCommend(ByteSink& out, int time) {
  // A time of 0 is refused, so an empty delay can't end the program early.
  return SendRecord(out, EncodeDelay(time));
}

bool CloseProgram(ByteSink& out) {
  // Uses the constant because EncodeDelay rejects time 0.
  return SendRecord(out, kEndMarker);
}

bool StartRAMProgram(ByteSink& out, int k, int count, int address) {
  return SendStart(out, ProgramMemory::kRam, k, count, address);
}
bool StartROMProgram(ByteSink& out, int k, int count, int address) {
  return SendStart(out, ProgramMemory::kRom, k, count, address);
}

bool RemoveRAMProgram(ByteSink& out, int k, int address) {
  return SendErase(out, ProgramMemory::kRam, k, address);
}
bool RemoveROMProgram(ByteSink& out, int k, int address) {
  return SendErase(out, ProgramMemory::kRom, k, address);
}

bool PauseProgram(ByteSink& out, int address) {
  return Send(out, CommandOf(CommandKind::kPause), AtAddress(address));
}
bool StopProgram(ByteSink& out, int address) {
  return Send(out, CommandOf(CommandKind::kStop), AtAddress(address));
}

// Takes a code, not a bit rate: 9600 is refused, and so is the -1 that BaudRateCode returns for an
// unknown rate.
bool SetBaudRate(ByteSink& out, int code) {
  CommandArgs args;
  args.rate_code = code;
  return Send(out, CommandOf(CommandKind::kSetBaud), args);
}

bool SetAddres(ByteSink& out, int address) {
  return Send(out, CommandOf(CommandKind::kSetAddress), AtAddress(address));
}

// The layout, not the parameter order, decides the bytes: count 3 with source 1 gives 255, 51, 1,
// 0, 3.
bool SetButtonConfig(ByteSink& out, int count, int source) {
  CommandArgs args;
  args.source = source;
  args.count = count;
  return Send(out, CommandOf(CommandKind::kSetButton), args);
}

int BaudRateCode(int baud) {
  for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
    if (kBaudRates[i] == baud) return static_cast<int>(i);
  }
  return -1;
}

int BaudRateForCode(int code) {
  // Must come before the cast, which would turn a negative code into a huge index.
  if (code < 0 || code >= static_cast<int>(kBaudRates.size())) return -1;
  return kBaudRates[static_cast<std::size_t>(code)];
}

}  // namespace pelkor::link
