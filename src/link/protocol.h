#pragma once
// The servo controller's command protocol: every byte the program ever sends to a controller is
// produced by one of the functions below. The link is one-way; nothing is acknowledged.
//
// Frames, their command codes and argument layouts are listed in commands.h; the functions below
// write them from that table. Vocabulary of their arguments:
//   channel        1..18 on the wire.
//   position P     10 bits. 1..999 servo position; 0 "off" level; 1001 "on" level; 1000 only
//                  arises when an inverted channel stored at 0 is recorded into a program.
//   speed S        1..20 from the user interface (0 for channels off in a recorded program),
//                  carried in the low 6 bits.
//   time           16 bits, high byte first, in 0.1 s units.
//   inverted       when true, P = 1000 - position before encoding.
//
// Every argument is sent as its low 8 bits (16 for count and time): out-of-range values are
// truncated, never rejected, exactly as the controller has always received them.
//
// Program recording: after a begin-program frame the controller records step records
// (ProgramCommend: channel, pair; no sync, no address) and delay records (TimeCommend) until
// the end marker CloseProgram (255, 0, 0). A delay of 0 is therefore never recorded. Inside a
// program 255 may be data (a delay of 65535 is 255 255 255). Nothing else may be sent between a
// begin frame and its end marker.

#include "byte_sink.h"
#include "commands.h"

namespace pelkor::link {

// The position P that goes on the wire for `position`: mirrored when `inverted`.
constexpr int WirePosition(int position, bool inverted) {
  return inverted ? kMirrorSum - position : position;
}

// The move frame of `channel`: pair(P, speed), then the address only when 0 <= address <= 254 (an
// unsigned test: 255 and above, or negative, give the frame without its address byte).
// Example: (3, 5, 500, 20, false) -> ff 05 7d 14 03.
void MoveAddressCommend(ByteSink& out, int address, int channel, int position, int speed,
                        bool inverted);

// Eighteen moves: channel 1..18 at position 0, speed 20, not inverted (90 bytes at an address).
void StopAll(ByteSink& out, int address);

// A program step record: channel, pair(P, speed). No sync byte, no address.
void ProgramCommend(ByteSink& out, int channel, int position, int speed, bool inverted);

// The begin frame of a program recorded into RAM, at `address`.
void InitRAMProgram(ByteSink& out, int address);
// The begin frame of a program recorded into EEPROM ("ROM"), at `address`.
void InitROMProgram(ByteSink& out, int address);

// A delay record: 255, time high, time low. time 0 would be the end marker: callers never pass it.
void TimeCommend(ByteSink& out, int time);

// The end marker of a program: 255, 0, 0.
void CloseProgram(ByteSink& out);

// The start frame of the RAM program at `address`. count 65535 means "loop".
void StartRAMProgram(ByteSink& out, int k, int count, int address);
// The start frame of the EEPROM program at `address`.
void StartROMProgram(ByteSink& out, int k, int count, int address);

// The erase frame of the RAM program at `address`.
void RemoveRAMProgram(ByteSink& out, int k, int address);
// The erase frame of the EEPROM program at `address`. The controller then needs about 5 s to
// erase its EEPROM.
void RemoveROMProgram(ByteSink& out, int k, int address);

// Pause (or resume) the program running at `address`.
void PauseProgram(ByteSink& out, int address);
// Stop the program running at `address`.
void StopProgram(ByteSink& out, int address);

// Every controller changes to the rate of `code` (BaudRateForCode).
void SetBaudRate(ByteSink& out, int code);

// Every controller takes `address` as its new device address.
void SetAddres(ByteSink& out, int address);

// The push-button starts the program of `source` (0 RAM, 1 ROM) `count` times.
void SetButtonConfig(ByteSink& out, int count, int source);

// The baud-rate code for a rate in bit/s, or -1 for a rate the controller does not know.
int BaudRateCode(int baud);
// The rate in bit/s for a code 0..6 (2400, 4800, 9600, 19200, 38400, 57600, 115200), or -1.
int BaudRateForCode(int code);

}  // namespace pelkor::link
