#include "protocol.h"

#include <array>

namespace pelkor::link {
namespace {

constexpr int kSync = 255;
constexpr std::array<int, 7> kBaudRates = {2400, 4800, 9600, 19200, 38400, 57600, 115200};

void SendPair(ByteSink& out, int position, int speed, bool inverted) {
  const int p = inverted ? 1000 - position : position;
  out.SendByte(p >> 2);
  out.SendByte(((p & 3) << 6) | speed);
}

void SendWord(ByteSink& out, int value) {
  out.SendByte(value >> 8);
  out.SendByte(value);
}

void StartProgram(ByteSink& out, int code, int k, int count, int address) {
  out.SendByte(kSync);
  out.SendByte(code);
  out.SendByte(address);
  out.SendByte(k);
  SendWord(out, count);
}

void Command3(ByteSink& out, int code, int value) {
  const std::uint8_t frame[] = {kSync, static_cast<std::uint8_t>(code),
                                static_cast<std::uint8_t>(value)};
  out.SendFrame(frame, sizeof frame);
}

}  // namespace

void MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted) {
  // One frame, one call: a serial port then writes it in one go.
  const int p = inverted ? 1000 - position : position;
  const std::uint8_t frame[] = {kSync, static_cast<std::uint8_t>(channel),
                                static_cast<std::uint8_t>(p >> 2),
                                static_cast<std::uint8_t>(((p & 3) << 6) | speed),
                                static_cast<std::uint8_t>(address)};
  out.SendFrame(frame, static_cast<unsigned>(address) <= 254u ? 5 : 4);
}

void StopAll(ByteSink& out, int address) {
  for (int channel = 1; channel <= 18; ++channel) {
    MoveAddressCommend(out, address, channel, 0, 20, false);
  }
}

void ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted) {
  out.SendByte(channel);
  SendPair(out, position, speed, inverted);
}

void InitRAMProgram(ByteSink& out, int address) {
  Command3(out, 100, address);
}
void InitROMProgram(ByteSink& out, int address) {
  Command3(out, 101, address);
}

void TimeCommend(ByteSink& out, int time) {
  out.SendByte(kSync);
  SendWord(out, time);
}

void CloseProgram(ByteSink& out) {
  out.SendByte(kSync);
  out.SendByte(0);
  out.SendByte(0);
}

void StartRAMProgram(ByteSink& out, int k, int count, int address) {
  StartProgram(out, 200, k, count, address);
}

void StartROMProgram(ByteSink& out, int k, int count, int address) {
  StartProgram(out, 201, k, count, address);
}

void RemoveRAMProgram(ByteSink& out, int k, int address) {
  Command3(out, 250, address);
  out.SendByte(k);
}

void RemoveROMProgram(ByteSink& out, int k, int address) {
  Command3(out, 251, address);
  out.SendByte(k);
}

void PauseProgram(ByteSink& out, int address) {
  Command3(out, 150, address);
}
void StopProgram(ByteSink& out, int address) {
  Command3(out, 151, address);
}
void SetBaudRate(ByteSink& out, int code) {
  Command3(out, 52, code);
}
void SetAddres(ByteSink& out, int address) {
  Command3(out, 50, address);
}

void SetButtonConfig(ByteSink& out, int count, int source) {
  Command3(out, 51, source);
  SendWord(out, count);
}

int BaudRateCode(int baud) {
  for (std::size_t i = 0; i < kBaudRates.size(); ++i) {
    if (kBaudRates[i] == baud) return static_cast<int>(i);
  }
  return -1;
}

int BaudRateForCode(int code) {
  if (code < 0 || code >= static_cast<int>(kBaudRates.size())) return -1;
  return kBaudRates[static_cast<std::size_t>(code)];
}

}  // namespace pelkor::link
